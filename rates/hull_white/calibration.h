// Calibration of a factor's piecewise-constant volatility to at-the-money caps.
//
// Cap k matures at T_k years and holds c_k = nint(4 T_k) quarterly caplets; its strike is the
// at-the-money rate of a quarterly annuity on the factor's curve, and its market price the Black
// price at the quoted volatility. The model prices caplet i (fixing at 0.25 i) as 1 + 0.25 K puts
// on the zero bond P(0.25 i, 0.25 (i + 1)) with the volatility of quarter i - 1 held constant up to
// the fixing. Cap k sets the volatility of its own quarters, nint(4 T_(k-1)) - 1 to c_k - 2 (from
// quarter 0 for the first cap), so the caps are solved one after another in maturity order, each
// by Newton steps on a bumped slope while the earlier quarters keep their solved values.
//
// The normal distribution function is the polynomial one of the suite's short-rate calibrations
// (notes::polynomialNormalCdf): the calibrated volatilities depend on it.
#pragma once

#include <span>
#include <vector>

#include "rates/hull_white/model.h"

namespace notes::hw {

// Most quarterly caplets a cap is priced with (1000 years): larger maturities are read as that.
inline constexpr int kMaxCaplets = 4000;

// c = nint(4 T): 0 for T below 1/8 (or not a number), at most kMaxCaplets.
int capletCount(double maturity);

// Prices of the quarterly caps of one factor's curve and mean reversion.
class CapPricer {
 public:
  CapPricer(const ZeroCurve& curve, double meanReversion, int caplets);

  // Black price of a cap of `caplets` caplets at `strike` and volatility `vol`: the first caplet
  // (already fixed) at its intrinsic value 0.25 DF(0.25) max(F_0 - K, 0), each later one at
  // 0.25 DF(T_(i+1)) (F N(d1) - K N(d2)) with its forward floored at 1e-10. A volatility is read
  // by its magnitude (Black's price depends on the variance); a caplet with no time value left (a
  // volatility of 0) is worth max(F - K, 0), and one struck at or below 0 is worth F - K.
  double market(int caplets, double strike, double vol) const;

  // Hull-White price of the same cap; `quarterVols`[q] is the volatility of quarter q and must
  // hold caplets - 1 values. The first caplet is max(1 - DF(0.25) (1 + 0.25 K), 0), equal to its
  // Black value; a caplet whose bond put has no volatility is worth its intrinsic value.
  double model(int caplets, double strike, std::span<const double> quarterVols) const;

 private:
  std::vector<double> discount_;  // DF(0.25 i), i = 0 .. caplets
  std::vector<double> bondB_;     // B(0.25 i, 0.25 (i + 1))
  std::vector<double> variance_;  // (1 - e^(-2 a 0.25 i)) / (2 a), the factor variance per sigma^2
};

// At-the-money strikes of caps maturing at `maturities`: K_0 = (1 - DF(T_0)) / A with
// A = 0.25 sum DF(0.25 i), i = 1 .. c_0; each later cap extends A by 0.25 DF(T_(k-1) + 0.25 j),
// j = 1 .. nint(4 (T_k - T_(k-1))), and takes K_k = (1 - DF(T_k)) / A.
std::vector<double> atTheMoneyStrikes(const ZeroCurve& curve, std::span<const double> maturities);

// One volatility per cap maturity such that the model reprices every cap to 1e-11. Each cap
// starts at 0.01 and takes at most 100 Newton steps on the slope of a 0.0001 bump; when that
// slope falls below 1e-13 the volatility stays at the magnitude of its last value and the next
// cap is solved (so a cap whose quarters all belong to earlier caps keeps 0.01). No
// bound is imposed on the result. A cap of at most one caplet prices nothing that depends on the
// volatility and keeps 0.01. Mean reversion 0 uses the limits of the formulas (B = T - t, a
// factor variance of T per sigma^2).
std::vector<double> calibrateToCaps(const ZeroCurve& curve, std::span<const double> maturities,
                                    std::span<const double> capVols, double meanReversion);

}  // namespace notes::hw
