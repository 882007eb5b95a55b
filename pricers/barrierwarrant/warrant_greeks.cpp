// Greeks of a warrant by revaluing the closed form with one input bumped. Each bump shrinks near a
// boundary of its input so that the bumped warrant stays the same kind of warrant: both bumped
// spots on the live side of the barrier, and vol, time and rate never pushed across zero.
#include <algorithm>

#include "pricers/barrierwarrant/warrant.h"

namespace notes::warrant {
namespace {

constexpr double kSpotBump = 0.01;    // relative
constexpr double kVolBump = 0.01;     // absolute
constexpr double kTimeBump = 0.004;   // years, about one trading day
constexpr double kRateBump = 0.001;   // absolute
constexpr double kTradingDays = 250.0;

// The bump, or half the input when the input is below the threshold.
double boundedBump(double bump, double threshold, double input) { return input < threshold ? input / 2.0 : bump; }

// Relative spot bump: for a live warrant at most half the relative distance to the barrier.
double spotBump(const Warrant& d) {
  if (d.knockedOut) return kSpotBump;
  const double distance = d.side == Side::Bull ? 1.0 - d.barrier / d.spot : d.barrier / d.spot - 1.0;
  return std::min(kSpotBump, distance / 2.0);
}

template <typename Change>
double valueWith(const Warrant& d, Change change) {
  Warrant bumped = d;
  change(bumped);
  return warrantValue(bumped);
}

void addSpotGreeks(const Warrant& d, WarrantResults& r) {
  const double v = spotBump(d);
  const double up = valueWith(d, [&](Warrant& b) { b.spot = d.spot * (1.0 + v); });
  const double down = valueWith(d, [&](Warrant& b) { b.spot = d.spot * (1.0 - v); });
  r.delta = (up - down) / (2.0 * v * d.spot * d.ratio);
  r.gamma = (up + down - 2.0 * r.price) / (v * v * d.spot * d.spot * d.ratio);
}

// Vega per volatility point.
void addVega(const Warrant& d, WarrantResults& r) {
  const double u = boundedBump(kVolBump, 2.0 * kVolBump, d.vol);
  const double up = valueWith(d, [&](Warrant& b) { b.vol = d.vol + u; });
  const double down = valueWith(d, [&](Warrant& b) { b.vol = d.vol - u; });
  r.vega = (up - down) / (200.0 * u);
}

// Theta per trading day: the live warrant ages towards expiry; a knocked-out one towards the
// payment of its residual value. With nothing left to pass (a lag of 0) theta is 0.
void addTheta(const Warrant& d, WarrantResults& r) {
  const double remaining = d.knockedOut ? d.residualLag : d.maturity;
  const double step = boundedBump(kTimeBump, kTimeBump, remaining);
  if (step == 0.0) return;
  const double later = valueWith(d, [&](Warrant& b) {
    (d.knockedOut ? b.residualLag : b.maturity) = remaining - step;
  });
  r.theta = (later - r.price) / (kTradingDays * step);
}

// Rho per rate point. At a rate of exactly 0 a centred bump has no room on the lower side; the
// difference is then taken forward over the full bump, so that the rate never turns negative.
void addRho(const Warrant& d, WarrantResults& r) {
  if (d.rate == 0.0) {
    const double up = valueWith(d, [&](Warrant& b) { b.rate = kRateBump; });
    r.rho = (up - r.price) / (100.0 * kRateBump);
    return;
  }
  const double dr = boundedBump(kRateBump, 2.0 * kRateBump, d.rate);
  const double up = valueWith(d, [&](Warrant& b) { b.rate = d.rate + dr; });
  const double down = valueWith(d, [&](Warrant& b) { b.rate = d.rate - dr; });
  r.rho = (up - down) / (200.0 * dr);
}

}  // namespace

WarrantResults warrantResults(const Warrant& d) {
  WarrantResults r;
  r.price = warrantValue(d);
  // A dead live-side warrant shows the -1 price and no sensitivity.
  if (!d.knockedOut && !spotIsLive(d)) return r;
  // A knocked-out warrant's value depends on neither spot nor volatility, and a live one at expiry
  // not on volatility: those Greeks stay 0, also with a zero volatility, which would leave no room
  // to bump.
  if (!d.knockedOut) addSpotGreeks(d, r);
  if (!d.knockedOut && d.maturity != 0.0) addVega(d, r);
  addTheta(d, r);
  addRho(d, r);
  return r;
}

}  // namespace notes::warrant
