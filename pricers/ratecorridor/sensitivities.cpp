// The sensitivity entries: full revaluations (checks, bootstrap, calibration, simulation) of
// bumped private copies of the inputs, the unbumped valuation last. Every revaluation starts its
// calibration from the caller's kappa and restarts the generator, so all of them draw the same
// normals. A revaluation refused by the checks (a par rate bumped below 0) has no value: the
// figures that need it read 0. One that values nothing (the valuation date moved past the end of
// a leg) is worth 0.
#include "sensitivities.h"

#include <optional>
#include <vector>

#include "valuation.h"

namespace notes::ratecorridor {
namespace {

constexpr double kBasisPoint = 0.0001;
constexpr double kVolBump = 0.01;

// Total value of one revaluation, none when its inputs fail a check.
std::optional<double> revalue(const SwapArgs& a) {
  if (check(a) != 0) return std::nullopt;
  const Valuation v = value(a);
  return v.valued ? v.result[0] : 0.0;
}

// (up - down) / 2, when both exist.
double centralDifference(std::optional<double> up, std::optional<double> down) {
  return up && down ? 0.5 * (*up - *down) : 0.0;
}

// (V2 - V0) / 2 - delta, when the doubly bumped run and the delta exist.
double gammaOf(std::optional<double> twice, double base, std::optional<double> up, std::optional<double> down) {
  return twice && up && down ? 0.5 * (*twice - base) - centralDifference(up, down) : 0.0;
}

// Private copies of both par curves, refilled for each bump.
struct CurveCopies {
  std::vector<double> r1, r2;
  SwapArgs args;

  explicit CurveCopies(const SwapArgs& a)
      : r1(view(a.ZR_Rate1, a.Num_ZR1).begin(), view(a.ZR_Rate1, a.Num_ZR1).end()),
        r2(view(a.ZR_Rate2, a.Num_ZR2).begin(), view(a.ZR_Rate2, a.Num_ZR2).end()),
        args(a) {
    args.ZR_Rate1 = r1.data();
    args.ZR_Rate2 = r2.data();
  }
  // Every point of both curves shifted by `shift`.
  const SwapArgs& parallel(const SwapArgs& a, double shift) {
    for (std::size_t i = 0; i < r1.size(); ++i) r1[i] = a.ZR_Rate1[i] + shift;
    for (std::size_t i = 0; i < r2.size(); ++i) r2[i] = a.ZR_Rate2[i] + shift;
    return args;
  }
  // Point `i` of curve `curve` (0 or 1) shifted by `shift`, everything else as quoted.
  const SwapArgs& point(const SwapArgs& a, int curve, std::size_t i, double shift) {
    parallel(a, 0.0);
    (curve == 0 ? r1 : r2)[i] += shift;
    return args;
  }
};

// Private copies of the calibration volatilities that are read.
struct VolCopies {
  std::vector<double> caps, swaptions;
  SwapArgs args;

  explicit VolCopies(const SwapArgs& a)
      : caps(view(a.Cap_Vol, a.capCount()).begin(), view(a.Cap_Vol, a.capCount()).end()),
        swaptions(view(a.Swpt_Vol, a.swaptionCount()).begin(), view(a.Swpt_Vol, a.swaptionCount()).end()),
        args(a) {
    if (a.capCount() > 0) args.Cap_Vol = caps.data();
    if (a.swaptionCount() > 0) args.Swpt_Vol = swaptions.data();
  }
  void reset(const SwapArgs& a) {
    for (std::size_t k = 0; k < caps.size(); ++k) caps[k] = a.Cap_Vol[k];
    for (std::size_t k = 0; k < swaptions.size(); ++k) swaptions[k] = a.Swpt_Vol[k];
  }
  const SwapArgs& all(const SwapArgs& a, double bump) {
    reset(a);
    for (double& v : caps) v += bump;
    for (double& v : swaptions) v += bump;
    return args;
  }
  // Instrument k of the caps, then of the swaptions, bumped.
  const SwapArgs& one(const SwapArgs& a, std::size_t k, double bump) {
    reset(a);
    (k < caps.size() ? caps[k] : swaptions[k - caps.size()]) += bump;
    return args;
  }
};

// The unbumped valuation, written as the valuation entry writes it; its total.
double baseValuation(const SwapArgs& a, bool couponAmounts, int32_t& result) {
  const Valuation v = value(a);
  write(a, v, couponAmounts);
  result = v.calibration;
  return v.valued ? v.result[0] : 0.0;
}

}  // namespace

int32_t greeksEntry(const SwapArgs& a) {
  if (const int32_t code = check(a); code != 0) return code;
  CurveCopies curves(a);
  const auto up = revalue(curves.parallel(a, kBasisPoint));
  const auto down = revalue(curves.parallel(a, -kBasisPoint));
  const auto twice = revalue(curves.parallel(a, 2.0 * kBasisPoint));
  VolCopies vols(a);
  const auto vega = revalue(vols.all(a, kVolBump));
  SwapArgs later = a;
  later.Calc_Date = a.Calc_Date + 1.0;
  const auto theta = revalue(later);

  int32_t result = 0;
  const double base = baseValuation(a, true, result);
  double* out = a.Exp_Cpn + a.coupons();
  out[0] = centralDifference(up, down);
  out[1] = gammaOf(twice, base, up, down);
  out[2] = vega ? *vega - base : 0.0;
  out[3] = theta ? *theta - base : 0.0;
  return result;
}

int32_t keyRateEntry(const SwapArgs& a) {
  if (const int32_t code = check(a); code != 0) return code;
  CurveCopies curves(a);
  const std::size_t n[2] = {curves.r1.size(), curves.r2.size()};
  std::vector<std::optional<double>> up, down, twice;
  for (int c = 0; c < 2; ++c)
    for (std::size_t i = 0; i < n[c]; ++i) {
      up.push_back(revalue(curves.point(a, c, i, kBasisPoint)));
      down.push_back(revalue(curves.point(a, c, i, -kBasisPoint)));
    }
  for (int c = 0; c < 2; ++c)
    for (std::size_t i = 0; i < n[c]; ++i) twice.push_back(revalue(curves.point(a, c, i, 2.0 * kBasisPoint)));

  int32_t result = 0;
  const double base = baseValuation(a, false, result);
  // Deltas of curve 1 then curve 2, then the gammas in the same order.
  const std::size_t points = up.size();
  for (std::size_t p = 0; p < points; ++p) {
    a.Exp_Cpn[p] = centralDifference(up[p], down[p]);
    a.Exp_Cpn[points + p] = gammaOf(twice[p], base, up[p], down[p]);
  }
  return result;
}

int32_t vegaEntry(const SwapArgs& a) {
  if (const int32_t code = check(a); code != 0) return code;
  VolCopies vols(a);
  const std::size_t instruments = vols.caps.size() + vols.swaptions.size();
  std::vector<std::optional<double>> bumped;
  for (std::size_t k = 0; k < instruments; ++k) bumped.push_back(revalue(vols.one(a, k, kVolBump)));

  int32_t result = 0;
  const double base = baseValuation(a, false, result);
  double weighted = 0.0;
  for (std::size_t k = 0; k < instruments; ++k) {
    const double vega = bumped[k] ? *bumped[k] - base : 0.0;
    const double vol = k < vols.caps.size() ? a.Cap_Vol[k] : a.Swpt_Vol[k - vols.caps.size()];
    a.Exp_Cpn[k] = vega;
    weighted += vega * vol;
  }
  a.Exp_Cpn[instruments] = 0.25 * weighted;
  return result;
}

}  // namespace notes::ratecorridor
