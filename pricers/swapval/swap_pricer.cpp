/*
 * Prices the swap held in a record: the constructor builds four zero curves and three FX curves
 * from it and points the two curve sets at them, and `calculate` drives every result. `calculate`
 * first runs one reported valuation that fills the tables, then a base valuation on the
 * sensitivity basis. Against that base it revalues on bumped copies of the curves: a parallel move
 * for swaps that are not FX forwards, key-rate moves per group of same-named zero curves, and, for
 * FX forwards, FX point moves. Bumps never touch `zero_` or `fx_`; each valuation receives a
 * pointer set in which only the bumped curves are replaced.
 */
#include "pricers/swapval/swap_pricer.h"

#include <cstring>

#include "common/notes_math.h"

namespace notes::swapval {
namespace {

// One basis point, used up and down; `duration` and `convexity` divide by the matching 2 bp
// (0.0002) and 1 bp squared.
constexpr double kBasisPoint = 0.0001;
// FX points are scaled by 1.01 and 0.99, so a rate x moves by dx = 0.02 x in all.
constexpr double kFxUp = 1.01;
constexpr double kFxDown = 0.99;
// Days are turned into years as actual/365 for the FX-forward delivery time.
constexpr double kDaysPerYear = 365.0;

// Any `type_` other than these four falls to the default branch of `value` and yields
// `kSwapTypeInvalid`.
enum SwapType { kSingleCurrency = 0, kCrossCurrency = 1, kFxForward = 2, kCrossCurrencyNoExchange = 3 };

// Groups of curves that share a name, in order of first appearance: group[i] is the index of the
// first curve of curve i's group.
template <std::size_t N>
std::array<int, N> groupsByName(const std::array<const char*, N>& names) {
  // Example: names {"USD", "EUR", "USD", "EUR"} give {0, 1, 0, 1}, so curves 0 and 2 are bumped
  // together, and so are curves 1 and 3. Comparison stops at `kNameBytes`.
  std::array<int, N> first{};
  for (std::size_t i = 0; i < N; ++i) {
    first[i] = static_cast<int>(i);
    for (std::size_t k = 0; k < i; ++k) {
      if (std::strncmp(names[i], names[k], kNameBytes) == 0) {
        first[i] = first[k];
        break;
      }
    }
  }
  return first;
}

// X2 / X1 converts leg 2 into leg 1's currency; a leg-1 spot of 0 leaves nothing to convert by.
double spotRatio(double x1, double x2) { return x1 != 0.0 ? x2 / x1 : 0.0; }

// Only the first `periods` rows are converted. Leg 1 is multiplied by its own spot X1 as well, so
// it shows unchanged when X1 is 1.
void convert(PeriodTable& table, int periods, double spot) {
  for (int i = 0; i < periods; ++i) {
    table.convertedCoupon[i] = table.coupon[i] * spot;
    table.convertedPresentValue[i] = table.presentValue[i] * spot;
  }
}

}  // namespace

// The order must match the host's outputs: 2 legs of 8 columns, then 4 key-rate blocks of 7, then
// 3 FX blocks of 3, which is 53 pointers, so `k` ends at `kResultTables`.
std::array<const Slots*, kResultTables> resultTables(const SwapResults& r) {
  std::array<const Slots*, kResultTables> out{};
  std::size_t k = 0;
  for (const PeriodTable& t : r.legs)
    for (const Slots* a : {&t.start, &t.end, &t.rate, &t.coupon, &t.discountFactor, &t.presentValue,
                           &t.convertedCoupon, &t.convertedPresentValue})
      out[k++] = a;
  for (const KeyRateBlock& b : r.keyRate)
    for (const Slots* a : {&b.tenors, &b.leg1Duration, &b.leg2Duration, &b.swapDuration, &b.leg1Convexity,
                           &b.leg2Convexity, &b.swapConvexity})
      out[k++] = a;
  for (const FxBlock& b : r.fx)
    for (const Slots* a : {&b.tenors, &b.delta, &b.gamma}) out[k++] = a;
  return out;
}

// Example: base 100, up 99.9, down 100.1 give -(-0.2) / 0.02 = 10. A base of 0 gives 0 rather than
// 0/0.
double duration(double base, double up, double down) {
  return base != 0.0 ? -(up - down) / (base * 0.0002) : 0.0;
}

double convexity(double base, double up, double down) {
  return base != 0.0 ? (up + down - 2.0 * base) / (base * 2e-08) : 0.0;
}

// The spot follows point 0 only when the source curve has points; any other index leaves the spot
// as it was.
void FxCurve::setScaled(const FxCurve& from, int i, double factor) {
  curve.setScaled(from.curve, i, factor);
  spot = i == 0 && from.curve.points() > 0 ? from.spot * factor : from.spot;
}

// `record_` is a reference, so the record must outlive the pricer. Curves are stored as leg-1
// discount, leg-1 forward, leg-2 discount, leg-2 forward, at index 2 * leg and 2 * leg + 1.
CSwapPricer::CSwapPricer(const SwapRecord& record)
    : record_(record),
      type_(swapTypeOf(record)),
      terms_(scheduleTerms(record)),
      fractions_{yearFractions(record.legs[0], terms_), yearFractions(record.legs[1], terms_)} {
  const double today = record.valuationDate;
  for (int leg = 0; leg < 2; ++leg) {
    zero_[2 * leg] = CZeroRate::of(record.legs[leg].discount, today);
    zero_[2 * leg + 1] = CZeroRate::of(record.legs[leg].forward, today);
  }
  for (int k = 0; k < kFxCurves; ++k) {
    const FxCurveData& data = record.fx[k];
    // The spot is always rate 0 of the FX data. Other swap types use only the spots, and their FX
    // curves stay default-built.
    fx_[k].spot = data.rates[0];
    // Only an FX forward reads its FX curves.
    if (type_ == kFxForward) fx_[k].curve = CZeroRate(data.tenors, data.rates, leadingPoints(data.tenors), true, today);
  }
  // These sets point at the unbumped curves; sensitivity runs copy them and replace only the
  // pointers of bumped curves.
  for (int i = 0; i < kCurves; ++i) zeroSet_[i] = &zero_[i];
  for (int k = 0; k < kFxCurves; ++k) fxSet_[k] = &fx_[k];
}

CSwapPricer::Valuation CSwapPricer::value(const ZeroCurveSet& zero, const FxCurveSet& fx, Basis basis,
                                          SwapResults* report) const {
  Valuation v;
  // On the sensitivity basis an FX forward returns only the closed-form value. Its leg values stay
  // 0, so its leg durations and leg key-rate figures are 0.
  if (type_ == kFxForward && basis == Basis::Sensitivity) {
    v.value = fxForwardClosedForm(zero, fx);
    return v;
  }
  // `terms` is a per-call copy, so the notional flag set here never leaks into the stored
  // `terms_`.
  ScheduleTerms terms = terms_;
  // Cross-currency type 1 always pays the notional with the last coupon, and single-currency swaps
  // only on the sensitivity basis. Type 3 and the FX forward never do.
  terms.notionalInLastCoupon =
      type_ == kCrossCurrency || (type_ == kSingleCurrency && basis == Basis::Sensitivity);
  for (int leg = 0; leg < 2; ++leg) {
    const auto pv = valueLeg(record_.legs[leg], terms, fractions_[leg], *zero[2 * leg], *zero[2 * leg + 1],
                             report ? &report->legs[leg] : nullptr);
    // A leg that cannot be valued stops the run before any later leg is valued, returning -2000.
    if (!pv) {
      v.code = kPeriodNotionalMissing;
      return v;
    }
    v.legs[leg] = *pv;
  }

  switch (type_) {
    case kSingleCurrency:
    case kCrossCurrency:
    case kCrossCurrencyNoExchange:
      // Extra payments count only when dated on or after the valuation date and switched on at
      // both levels. They are discounted on that leg's discount curve and added to the leg value
      // only, never to the tables.
      if (record_.extraPaymentsOff == 0) {
        for (int leg = 0; leg < 2; ++leg) {
          const LegData& l = record_.legs[leg];
          if (l.extraOff == 0 && terms.valuationDate <= l.extraDate)
            v.legs[leg] += l.extraAmount * zero[2 * leg]->discountFactor(l.extraDate);
        }
      }
      if (type_ == kSingleCurrency) {
        v.value = v.legs[0] - v.legs[1];
      } else {
        // Leg 2 is converted into leg 1's currency at X2 / X1.
        v.value = v.legs[0] - spotRatio(fx[0]->spot, fx[1]->spot) * v.legs[1];
        if (report) {
          convert(report->legs[0], terms.periods, fx[0]->spot);
          convert(report->legs[1], terms.periods, fx[1]->spot);
        }
      }
      break;
    case kFxForward:
      fxForward(zero, fx, v, report);
      break;
    default:
      v.code = kSwapTypeInvalid;
      return v;
  }
  if (report) {
    report->value = v.value;
    report->legValue[0] = v.legs[0];
    report->legValue[1] = v.legs[1];
  }
  return v;
}

// Both legs of an FX forward pay their notional on the delivery date T, tau = (T - today) / 365
// years away. Leg k (k = 1, 2) is discounted at r_k = z + ln((F3 / Fk) / (X3 / Xk)) / tau, z
// leg 1's discount zero rate at T, F the FX curves at T and X their spots; exp(-r_k tau) is
// formed as exp(-z tau - ln(...)) so that a delivery today needs no division by tau. FX data
// that leaves the quotient undefined (a rate or spot of 0 or below) discounts the leg to 0.
void CSwapPricer::fxForward(const ZeroCurveSet& zero, const FxCurveSet& fx, Valuation& v,
                            SwapResults* report) const {
  // A delivery date equal to the valuation date gives tau = 0, which the exp/log form below
  // tolerates.
  const double tau = (record_.forwardDate - terms_.valuationDate) / kDaysPerYear;
  const double z = zero[0]->rate(tau);
  const double f3 = fx[2]->curve.rate(tau), x3 = fx[2]->spot;
  for (int leg = 0; leg < 2; ++leg) {
    const double fk = fx[leg]->curve.rate(tau), xk = fx[leg]->spot;
    // The discount factor stays 0 unless both FX rates and both spots are positive, so the log is
    // never taken of a value of 0 or below.
    double df = 0.0;
    if (fk > 0.0 && f3 > 0.0 && xk > 0.0 && x3 > 0.0)
      df = notes::math::exp(-z * tau - notes::math::log((f3 / fk) / (x3 / xk)));
    const double notional = record_.legs[leg].notional;
    v.legs[leg] = df * notional;
    // Without periods the leg is still valued, but no table row is written. Otherwise only the
    // last row is set, with rate 0 and the notional as coupon.
    if (report && terms_.periods > 0) {
      const int last = terms_.periods - 1;
      PeriodTable& table = report->legs[leg];
      table.rate[last] = 0.0;
      table.coupon[last] = notional;
      table.discountFactor[last] = df;
      table.presentValue[last] = v.legs[leg];
    }
  }
  v.value = v.legs[0] - spotRatio(fx[0]->spot, fx[1]->spot) * v.legs[1];
  if (report) {
    convert(report->legs[0], terms_.periods, fx[0]->spot);
    convert(report->legs[1], terms_.periods, fx[1]->spot);
  }
}

// (F1 / F3 - (F2 / F3) N2 / N1) exp(-z tau) N1 (X3 / X1), written as
// (F1 N1 - F2 N2) / F3 x exp(-z tau) x X3 / X1 so that a leg-1 notional of 0 stays defined; 0 when
// F3 or X1 is 0 or below.
double CSwapPricer::fxForwardClosedForm(const ZeroCurveSet& zero, const FxCurveSet& fx) const {
  const double tau = (record_.forwardDate - terms_.valuationDate) / kDaysPerYear;
  const double f1 = fx[0]->curve.rate(tau), f2 = fx[1]->curve.rate(tau), f3 = fx[2]->curve.rate(tau);
  const double x1 = fx[0]->spot, x3 = fx[2]->spot;
  // With F3 or X1 at 0 or below the value is 0, and the sensitivities measured against it are then
  // skipped or come out as 0.
  if (!(f3 > 0.0 && x1 > 0.0)) return 0.0;
  const double n1 = record_.legs[0].notional, n2 = record_.legs[1].notional;
  return (f1 * n1 - f2 * n2) / f3 * notes::math::exp(-zero[0]->rate(tau) * tau) * (x3 / x1);
}

double CSwapPricer::calculate(SwapResults& results) const {
  // `memset` zeroes every figure, so blocks and slots never written later read 0. `resetTable`
  // then gives the two leg tables their starting contents.
  std::memset(&results, 0, sizeof results);
  resetTable(results.legs[0]);
  resetTable(results.legs[1]);
  const Valuation reported = value(zeroSet_, fxSet_, Basis::Reported, &results);
  // A failure returns before any sensitivity run.
  if (reported.code != 0.0) return reported.code;

  // The base uses the same basis as the bumped runs, so differences compare like with like rather
  // than against the reported value.
  const Valuation base = value(zeroSet_, fxSet_, Basis::Sensitivity, nullptr);
  if (type_ != kFxForward) parallel(base, results);
  keyRates(base, results);
  if (type_ == kFxForward) fxKeyRates(base, results);
  return 0.0;
}

// Every point of all four zero curves moves at once by ±1 bp, while the FX curves stay unbumped.
void CSwapPricer::parallel(const Valuation& base, SwapResults& results) const {
  std::array<CZeroRate, kCurves> up, down;
  ZeroCurveSet upSet, downSet;
  for (int i = 0; i < kCurves; ++i) {
    up[i].setShifted(zero_[i], CZeroRate::kEveryPoint, kBasisPoint);
    down[i].setShifted(zero_[i], CZeroRate::kEveryPoint, -kBasisPoint);
    upSet[i] = &up[i];
    downSet[i] = &down[i];
  }
  const Valuation vu = value(upSet, fxSet_, Basis::Sensitivity, nullptr);
  const Valuation vd = value(downSet, fxSet_, Basis::Sensitivity, nullptr);
  for (int leg = 0; leg < 2; ++leg) {
    results.legDuration[leg] = duration(base.legs[leg], vu.legs[leg], vd.legs[leg]);
    results.legConvexity[leg] = convexity(base.legs[leg], vu.legs[leg], vd.legs[leg]);
  }
}

void CSwapPricer::keyRates(const Valuation& base, SwapResults& results) const {
  const auto group = groupsByName<kCurves>({record_.legs[0].discount.name, record_.legs[0].forward.name,
                                            record_.legs[1].discount.name, record_.legs[1].forward.name});
  // Bumped copies of the curves of one group, refitted in place point by point.
  std::array<CZeroRate, kCurves> up, down;
  // Blocks are filled in order of group, so with one name only block 0 is written and blocks 1 to
  // 3 stay zero.
  int block = 0;
  for (int first = 0; first < kCurves; ++first) {
    if (group[first] != first) continue;
    KeyRateBlock& out = results.keyRate[block++];
    ZeroCurveSet upSet = zeroSet_, downSet = zeroSet_;
    for (int i = first; i < kCurves; ++i) {
      if (group[i] != first) continue;
      upSet[i] = &up[i];
      downSet[i] = &down[i];
    }
    const CZeroRate& lead = zero_[first];
    // Tenors and point indices come from the group's first curve, and index j is bumped on every
    // curve of the group together.
    for (int j = 0; j < lead.points(); ++j) {
      out.tenors[j] = lead.tenor(j);
      for (int i = first; i < kCurves; ++i) {
        if (group[i] != first) continue;
        up[i].setShifted(zero_[i], j, kBasisPoint);
        down[i].setShifted(zero_[i], j, -kBasisPoint);
      }
      const Valuation vu = value(upSet, fxSet_, Basis::Sensitivity, nullptr);
      const Valuation vd = value(downSet, fxSet_, Basis::Sensitivity, nullptr);
      // An FX forward's leg values are 0 on this basis, so only the swap figures are computed from
      // the total value.
      if (type_ == kFxForward) {
        out.swapDuration[j] = duration(base.value, vu.value, vd.value);
        out.swapConvexity[j] = convexity(base.value, vu.value, vd.value);
        continue;
      }
      out.leg1Duration[j] = duration(base.legs[0], vu.legs[0], vd.legs[0]);
      out.leg2Duration[j] = duration(base.legs[1], vu.legs[1], vd.legs[1]);
      out.leg1Convexity[j] = convexity(base.legs[0], vu.legs[0], vd.legs[0]);
      out.leg2Convexity[j] = convexity(base.legs[1], vu.legs[1], vd.legs[1]);
      // Swap figures are leg 1's minus leg 2's, not derived from the total value.
      out.swapDuration[j] = out.leg1Duration[j] - out.leg2Duration[j];
      out.swapConvexity[j] = out.leg1Convexity[j] - out.leg2Convexity[j];
    }
  }
}

void CSwapPricer::fxKeyRates(const Valuation& base, SwapResults& results) const {
  const auto group = groupsByName<kFxCurves>({record_.fx[0].name, record_.fx[1].name, record_.fx[2].name});
  std::array<FxCurve, kFxCurves> up, down;
  int block = 0;
  for (int first = 0; first < kFxCurves; ++first) {
    if (group[first] != first) continue;
    FxBlock& out = results.fx[block++];
    FxCurveSet upSet = fxSet_, downSet = fxSet_;
    for (int k = first; k < kFxCurves; ++k) {
      if (group[k] != first) continue;
      upSet[k] = &up[k];
      downSet[k] = &down[k];
    }
    const CZeroRate& lead = fx_[first].curve;
    // The won is quoted without FX sensitivities.
    const bool quotedWithout = std::strncmp(record_.fx[first].name, "KRW", kNameBytes) == 0;
    for (int j = 0; j < lead.points(); ++j) {
      out.tenors[j] = lead.tenor(j);
      // For j = 0 the rate is the spot, and `setScaled` scales the spot too.
      const double x = lead.rateAt(j);
      const double dx = x * kFxUp - x * kFxDown;
      // Skipped points keep 0 from the `memset`: a zero rate gives dx = 0, a group named KRW gets
      // no figures, and a zero base value would divide by 0.
      if (dx == 0.0 || quotedWithout || base.value == 0.0) continue;
      for (int k = first; k < kFxCurves; ++k) {
        if (group[k] != first) continue;
        up[k].setScaled(fx_[k], j, kFxUp);
        down[k].setScaled(fx_[k], j, kFxDown);
      }
      const double vu = value(zeroSet_, upSet, Basis::Sensitivity, nullptr).value;
      const double vd = value(zeroSet_, downSet, Basis::Sensitivity, nullptr).value;
      // Delta is the value's relative change per unit of rate. Example: V = 100, vu = 101, vd = 99
      // and x = 1 give dx = 0.02 and delta 2 / (100 x 0.02) = 1.
      out.delta[j] = (vu - vd) / (base.value * dx);
      out.gamma[j] = (vu + vd - 2.0 * base.value) / (2.0 * dx * dx * base.value);
    }
  }
}

}  // namespace notes::swapval
