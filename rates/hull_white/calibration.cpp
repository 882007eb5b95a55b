/*
 * Prices quarterly caps two ways and solves one Hull-White volatility per cap maturity. The Black
 * way uses the curve's forwards. The model way uses bond puts. CapPricer fills its per-quarter
 * tables once, sized for the longest cap, so market and model only read them. calibrateToCaps
 * walks the caps in ascending order. For each cap it writes the trial volatility into that cap's
 * slice of quarterVols before every model call. Earlier slices keep their solved values, so a
 * later cap's solve depends on every earlier one.
 */
#include "rates/hull_white/calibration.h"

#include <algorithm>
#include <cmath>

#include "common/normal_cdf.h"
#include "common/notes_math.h"

namespace notes::hw {
namespace {

constexpr double kQuarter = 0.25;
constexpr double kForwardFloor = 1e-10;
constexpr double kStartVol = 0.01;
constexpr double kVolBump = 0.0001;
constexpr double kTolerance = 1e-11;
constexpr double kFlatSlope = 1e-13;
constexpr int kMaxSteps = 100;

double N(double x) { return polynomialNormalCdf(x); }

// Black's call on a forward F > 0 with `years` to expiry.
double blackCall(double F, double K, double vol, double years) {
  if (K <= 0.0) return F - K;  // a lognormal forward always ends above such a strike
  const double v = std::fabs(vol);
  const double spread = v * std::sqrt(years);
  // A zero spread would divide by zero in d1, so the option is worth its intrinsic value.
  if (spread == 0.0) return std::max(F - K, 0.0);
  const double d1 = (math::log(F / K) + 0.5 * v * v * years) / spread;
  const double d2 = d1 - spread;
  return F * N(d1) - K * N(d2);
}

// Number of quarters nint(4 x) held within 0 .. kMaxCaplets, as a count.
int quarterCount(double years) {
  const double n = nearestWhole(4.0 * years);
  // The negated test also sends a NaN count to 0.
  if (!(n > 0.0)) return 0;
  return n < kMaxCaplets ? static_cast<int>(n) : kMaxCaplets;
}

}  // namespace

int capletCount(double maturity) { return quarterCount(maturity); }

// The tables hold caplets + 1 entries so that discount_[i + 1] exists for the last caplet; a
// negative count leaves one entry.
CapPricer::CapPricer(const ZeroCurve& curve, double a, int caplets)
    : discount_(static_cast<std::size_t>(std::max(caplets, 0)) + 1),
      bondB_(discount_.size()),
      variance_(discount_.size()) {
  for (std::size_t i = 0; i < discount_.size(); ++i) {
    const double T = kQuarter * static_cast<double>(i);
    discount_[i] = curve.discountFactor(T);
    bondB_[i] = bondB(a, T, T + kQuarter);
    variance_[i] = factorVarianceFactor(a, T);
  }
}

double CapPricer::market(int caplets, double strike, double vol) const {
  if (caplets < 1) return 0.0;
  const double d1 = discount_[1];
  // The first forward runs from time 0, where the discount factor is 1, so only DF(0.25) enters.
  const double F0 = (1.0 - d1) / (kQuarter * d1);
  double price = kQuarter * d1 * std::max(F0 - strike, 0.0);
  for (int i = 1; i < caplets; ++i) {
    const double start = discount_[i], end = discount_[i + 1];
    // The floor keeps log(F / K) in blackCall finite when the curve's discount factor does not
    // fall over a quarter.
    const double F = std::max((start - end) / (kQuarter * end), kForwardFloor);
    // Caplet i fixes at 0.25 i, which is its Black expiry.
    price += kQuarter * end * blackCall(F, strike, vol, kQuarter * i);
  }
  return price;
}

double CapPricer::model(int caplets, double strike, std::span<const double> quarterVols) const {
  if (caplets < 1) return 0.0;
  const double m = 1.0 + kQuarter * strike;  // the put's notional; its strike is 1 / m
  double price = std::max(1.0 - discount_[1] * m, 0.0);
  for (int i = 1; i < caplets; ++i) {
    const double start = discount_[i], end = discount_[i + 1];
    // Caplet i reads quarterVols[i - 1], so the largest index is caplets - 2.
    const double sigma = quarterVols[static_cast<std::size_t>(i - 1)];
    const double B = bondB_[i];
    const double bondVol = std::sqrt(B * B * sigma * sigma * variance_[i]);
    const double forward = start - m * end;  // the caplet's payoff 1 - m P at the bond's forward
    if (m <= 0.0) {
      price += forward;  // the payoff never ends below 0
    } else if (bondVol == 0.0) {
      price += std::max(forward, 0.0);
    } else {
      // There are m puts struck at 1 / m on the bond, whose forward price is end / start; h is the
      // d of the bond leg.
      const double h = bondVol / 2.0 - math::log(m * end / start) / bondVol;
      price += start * N(h) - m * end * N(h - bondVol);
    }
  }
  return price;
}

std::vector<double> atTheMoneyStrikes(const ZeroCurve& curve, std::span<const double> maturities) {
  std::vector<double> strikes(maturities.size());
  double annuity = 0.0;
  for (std::size_t k = 0; k < maturities.size(); ++k) {
    if (k == 0) {
      double sum = 0.0;
      // This sums DF(0.25 i) over the first cap's quarters; a first maturity below 1/8 sums
      // nothing.
      for (int i = 1; i <= capletCount(maturities[0]); ++i) sum += curve.discountFactor(kQuarter * i);
      annuity = kQuarter * sum;
    } else {
      const double previous = maturities[k - 1];
      // The gap is rounded on its own. Maturities 1 and 1.1 give extra = 0, so both caps share one
      // annuity and differ only through DF(T_k).
      const int extra = quarterCount(maturities[k] - previous);
      for (int j = 1; j <= extra; ++j) annuity += kQuarter * curve.discountFactor(previous + kQuarter * j);
    }
    strikes[k] = (1.0 - curve.discountFactor(maturities[k])) / annuity;
  }
  return strikes;
}

std::vector<double> calibrateToCaps(const ZeroCurve& curve, std::span<const double> maturities,
                                    std::span<const double> capVols, double a) {
  // Maturities and volatilities of unequal length are both cut to the shorter.
  const std::size_t n = std::min(maturities.size(), capVols.size());
  maturities = maturities.first(n);
  std::vector<int> caplets(n);
  int most = 0;
  for (std::size_t k = 0; k < n; ++k) {
    caplets[k] = capletCount(maturities[k]);
    most = std::max(most, caplets[k]);
  }
  const CapPricer pricer(curve, a, most);
  const std::vector<double> strikes = atTheMoneyStrikes(curve, maturities);
  // The model price of the longest cap reads quarterVols[0 .. most - 2], so most - 1 entries
  // suffice.
  std::vector<double> quarterVols(static_cast<std::size_t>(std::max(most - 1, 0)), kStartVol);
  std::vector<double> sigmas(n, kStartVol);

  for (std::size_t k = 0; k < n; ++k) {
    const int c = caplets[k];
    if (c <= 1) continue;
    // The cap's own quarters: from the end of the previous cap's quarters to its last fixing.
    const int from = k == 0 ? 0 : std::max(caplets[k - 1] - 1, 0);
    const int to = c - 1;
    double& sigma = sigmas[k];
    const auto setBucket = [&] {
      for (int q = from; q < to; ++q) quarterVols[static_cast<std::size_t>(q)] = sigma;
    };
    // The target is fixed per cap, while each error call reprices with the current bucket.
    const double target = pricer.market(c, strikes[k], capVols[k]);
    const auto error = [&] { return pricer.model(c, strikes[k], quarterVols) - target; };

    setBucket();
    double err = error();
    for (int step = 0; std::fabs(err) >= kTolerance && step < kMaxSteps; ++step) {
      sigma += kVolBump;
      setBucket();
      // Multiplying by 10000 divides by kVolBump, giving a forward-difference slope.
      const double slope = (error() - err) * 10000.0;
      if (slope >= kFlatSlope) {
        sigma = sigma - err / slope - kVolBump;  // Newton step from the unbumped volatility
        setBucket();
        err = error();
      } else {
        // On a flat or falling slope the bump is undone and the magnitude kept, then the loop
        // stops without rechecking the error.
        sigma = std::fabs(sigma - kVolBump);
        setBucket();
        break;
      }
    }
  }
  return sigmas;
}

}  // namespace notes::hw
