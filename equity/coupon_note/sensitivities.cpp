/*
 * Computes finite-difference sensitivities by building one BumpedDeal per bumped revaluation. Each
 * BumpedDeal copies the inputs a bump can change into vectors it owns and repoints the Deal's
 * views at them. It then applies the chained bumps and passes that Deal to the product's
 * Revaluation. The caller's Deal is only read, and every view not bumped still points where the
 * caller's does. valueWithSensitivities fills the result array in a fixed order and calls the
 * product's own price run between rho and the vannas.
 */
#include "equity/coupon_note/sensitivities.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace notes::coupon_tessel::sensitivity {
namespace {

constexpr double kSpotStep = 0.01;   // delta and vanna: levels x 1.01 and x 0.99
constexpr double kGammaStep = 0.1;   // gamma and cross gamma: levels x 1.1 and x 0.9
constexpr double kVolShift = 0.01;   // absolute volatility shift
constexpr double kRateShift = 0.01;  // absolute zero-rate shift
constexpr int32_t kThetaDays = 4;

// Adding in int64_t keeps day + shift from overflowing. The sum is then clamped into the int32_t
// range, so INT32_MAX + 4 stays INT32_MAX.
int32_t shiftedDay(int32_t day, int32_t shift) {
  const int64_t moved = static_cast<int64_t>(day) + shift;
  return static_cast<int32_t>(std::clamp<int64_t>(moved, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// A deal whose bumped inputs live in copies owned here. Not copyable: the views point into it.
class BumpedDeal {
 public:
  // deal_ starts as a copy whose views still point at the source arrays. The body repoints the
  // eight bumpable views at the owned vectors, so bumps to those vectors show through deal_. The
  // vectors are never resized afterwards, so the views stay valid.
  explicit BumpedDeal(const Deal& deal)
      : deal_(deal),
        S0_(deal.S0.begin(), deal.S0.end()),
        vol_(deal.vol.begin(), deal.vol.end()),
        rf_(deal.rf.begin(), deal.rf.end()),
        rd_(deal.rd.begin(), deal.rd.end()),
        dates_(deal.dates.begin(), deal.dates.end()),
        payDates_(deal.pay_dates.begin(), deal.pay_dates.end()),
        couponDates_(deal.coupon_dates.begin(), deal.coupon_dates.end()),
        couponPayDates_(deal.coupon_pay_dates.begin(), deal.coupon_pay_dates.end()) {
    deal_.S0 = S0_;
    deal_.vol = vol_;
    deal_.rf = rf_;
    deal_.rd = rd_;
    deal_.dates = dates_;
    deal_.pay_dates = payDates_;
    deal_.coupon_dates = couponDates_;
    deal_.coupon_pay_dates = couponPayDates_;
  }
  // A copy would keep views into the source object's vectors, so copying is deleted.
  BumpedDeal(const BumpedDeal&) = delete;
  BumpedDeal& operator=(const BumpedDeal&) = delete;

  // Level of underlying k (0-based) times `factor`.
  BumpedDeal& spot(int k, double factor) {
    S0_[k] *= factor;
    return *this;
  }
  // Every volatility of underlying k (0-based) plus `shift`.
  BumpedDeal& volatility(int k, double shift) {
    // Each underlying holds n_vol consecutive volatilities, so underlying k spans [k n_vol, (k+1)
    // n_vol). Example: with n_vol 3, k = 1 shifts entries 3, 4 and 5.
    const std::size_t begin = static_cast<std::size_t>(k) * deal_.n_vol;
    for (std::size_t i = begin; i < begin + sizeOf(deal_.n_vol); ++i) vol_[i] += shift;
    return *this;
  }
  // Every drift and discount zero rate plus `shift`.
  BumpedDeal& rates(double shift) {
    // Both curves move by the same shift within one revaluation.
    for (double& r : rf_) r += shift;
    for (double& r : rd_) r += shift;
    return *this;
  }
  // Every observation, payment, coupon and coupon payment day moved by `shift` days.
  BumpedDeal& days(int32_t shift) {
    for (auto* schedule : {&dates_, &payDates_, &couponDates_, &couponPayDates_})
      for (int32_t& day : *schedule) day = shiftedDay(day, shift);
    return *this;
  }

  double price(const Revaluation& value) const { return value(deal_); }

 private:
  Deal deal_;
  std::vector<double> S0_, vol_, rf_, rd_;
  std::vector<int32_t> dates_, payDates_, couponDates_, couponPayDates_;
};

// Indices are 1-based, so 0 is rejected.
bool validIndex(const Deal& deal, int32_t i) { return i >= 1 && i <= deal.nStock; }

}  // namespace

double delta(const Deal& deal, const Revaluation& value, int32_t i) {
  if (!validIndex(deal, i)) return 0.0;
  const int k = i - 1;
  const double S = deal.S0[k];
  if (S == 0.0) return 0.0;  // no bump of a zero level moves the price
  const double up = BumpedDeal(deal).spot(k, 1.0 + kSpotStep).price(value);
  const double down = BumpedDeal(deal).spot(k, 1.0 - kSpotStep).price(value);
  // Example: S 100, up 10100 and down 9900 give 200 x 0.5 / (100 x 0.01 x 100) = 1.
  return (up - down) * 0.5 / (S * kSpotStep * 100.0);
}

double gamma(const Deal& deal, const Revaluation& value, int32_t i) {
  if (!validIndex(deal, i)) return 0.0;
  const int k = i - 1;
  const double S = deal.S0[k];
  if (S == 0.0) return 0.0;
  const double up = BumpedDeal(deal).spot(k, 1.0 + kGammaStep).price(value);
  const double down = BumpedDeal(deal).spot(k, 1.0 - kGammaStep).price(value);
  // The unbumped value is taken after the two bumped runs, in the order of the formula's terms.
  const double base = value(deal);
  return (up + down - 2.0 * base) / (S * S * kGammaStep * kGammaStep * 10000.0);
}

double crossGamma(const Deal& deal, const Revaluation& value, int32_t i, int32_t m) {
  // Equal indices go to gamma before any checks here; gamma validates the index itself.
  if (i == m) return gamma(deal, value, i);
  if (!validIndex(deal, i) || !validIndex(deal, m)) return 0.0;
  const int ki = i - 1, km = m - 1;
  const double Si = deal.S0[ki], Sm = deal.S0[km];
  if (Si == 0.0 || Sm == 0.0) return 0.0;
  const double up = 1.0 + kGammaStep, down = 1.0 - kGammaStep;
  const double upUp = BumpedDeal(deal).spot(ki, up).spot(km, up).price(value);
  const double downDown = BumpedDeal(deal).spot(ki, down).spot(km, down).price(value);
  const double downUp = BumpedDeal(deal).spot(ki, down).spot(km, up).price(value);
  const double upDown = BumpedDeal(deal).spot(ki, up).spot(km, down).price(value);
  return (upUp + downDown - downUp - upDown) * 0.25 / (Si * Sm * kGammaStep * kGammaStep * 10000.0);
}

double vega(const Deal& deal, const Revaluation& value, int32_t i) {
  if (!validIndex(deal, i)) return 0.0;
  const double up = BumpedDeal(deal).volatility(i - 1, kVolShift).price(value);
  const double down = BumpedDeal(deal).volatility(i - 1, -kVolShift).price(value);
  return (up - down) * 0.5;
}

double theta(const Deal& deal, const Revaluation& value) {
  // Four days closer to every date when the first observation stays ahead; otherwise the dates
  // move four days away and the difference is taken the other way round.
  const bool backward = !deal.dates.empty() && static_cast<int64_t>(deal.dates[0]) - kThetaDays > 0;
  if (backward) {
    const double later = BumpedDeal(deal).days(-kThetaDays).price(value);
    const double base = value(deal);
    // 0.25 turns the four-day change into a per-day figure.
    return (later - base) * 0.25;
  }
  const double base = value(deal);
  const double earlier = BumpedDeal(deal).days(kThetaDays).price(value);
  return (base - earlier) * 0.25;
}

double rho(const Deal& deal, const Revaluation& value) {
  const double up = BumpedDeal(deal).rates(kRateShift).price(value);
  const double down = BumpedDeal(deal).rates(-kRateShift).price(value);
  return (up - down) * 0.5;
}

double vanna(const Deal& deal, const Revaluation& value, int32_t i) {
  if (!validIndex(deal, i)) return 0.0;
  const int k = i - 1;
  const double S = deal.S0[k];
  if (S == 0.0) return 0.0;
  const double up = 1.0 + kSpotStep, down = 1.0 - kSpotStep;
  const double upUp = BumpedDeal(deal).spot(k, up).volatility(k, kVolShift).price(value);
  const double downDown = BumpedDeal(deal).spot(k, down).volatility(k, -kVolShift).price(value);
  const double upDown = BumpedDeal(deal).spot(k, up).volatility(k, -kVolShift).price(value);
  const double downUp = BumpedDeal(deal).spot(k, down).volatility(k, kVolShift).price(value);
  // Example: S 100 gives a denominator of 100 x 0.01 x 0.01 x 10000 = 100.
  return (upUp + downDown - upDown - downUp) * 0.25 / (S * kSpotStep * kVolShift * 10000.0);
}

double volga(const Deal& deal, const Revaluation& value, int32_t i) {
  if (!validIndex(deal, i)) return 0.0;
  const double up = BumpedDeal(deal).volatility(i - 1, kVolShift).price(value);
  const double down = BumpedDeal(deal).volatility(i - 1, -kVolShift).price(value);
  const double base = value(deal);
  // No scaling is applied: this is the raw second difference over a 0.01 shift.
  return up + down - 2.0 * base;
}

int32_t valueWithSensitivities(const Deal& deal, const Revaluation& value, const PriceRun& priceRun,
                               std::span<double> resultPrice) {
  const int n = deal.nStock;
  // resultPrice must hold at least 5 nStock + 3 entries. Zeroing first leaves slot 0 at 0 until
  // the price run and any slots past the last one at 0.
  std::fill(resultPrice.begin(), resultPrice.end(), 0.0);
  for (int i = 1; i <= n; ++i) {
    resultPrice[i] = delta(deal, value, i);
    resultPrice[n + i] = gamma(deal, value, i);
    resultPrice[2 * n + i] = vega(deal, value, i);
  }
  resultPrice[3 * n + 1] = theta(deal, value);
  resultPrice[3 * n + 2] = rho(deal, value);
  // Later runs only bump volatilities, which settle nothing: this run's code is theirs too.
  const int32_t code = priceRun(&resultPrice[0]);
  for (int i = 1; i <= n; ++i) {
    resultPrice[3 * n + 2 + i] = vanna(deal, value, i);
    resultPrice[4 * n + 2 + i] = volga(deal, value, i);
  }
  return code;
}

}  // namespace notes::coupon_tessel::sensitivity
