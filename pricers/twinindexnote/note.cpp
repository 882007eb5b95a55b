#include "pricers/twinindexnote/note.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "rates/hull_white/calibration.h"
#include "rates/hull_white/host_arguments.h"
#include "rates/hull_white/random.h"
#include "rates/hull_white/schedule.h"

namespace notes::twinindex {
namespace {

using hw::copyOf;
using hw::countOf;
using hw::dayCountOf;
using hw::shifted;

constexpr double kNotional = 10000.0;
constexpr double kRateBump = 0.0001;
constexpr double kVolBump = 0.01;
// Inside the simulation both factors revert at this speed, whatever their calibration used.
constexpr double kEngineMeanReversion = 1.0;

// Period p's rate g1 R1 + g2 R2 + s, floored then capped: below the floor it is the floor, any
// other rate is capped.
struct FlooredCappedCoupon final : hw::CouponRule {
  std::span<const double> gearing1, gearing2, spread, floors, caps;

  double rate(std::size_t p, double rate1, double rate2) const override {
    const double rate = gearing1[p] * rate1 + gearing2[p] * rate2 + spread[p];
    if (rate < floors[p]) return floors[p];
    return rate > caps[p] ? caps[p] : rate;
  }
};

Curve curveOf(const double* tenors, const double* rates, double count) {
  const std::size_t n = countOf(count);
  return {copyOf(tenors, n), copyOf(rates, n)};
}

hw::ZeroCurve zeroCurve(const Curve& c) { return {c.tenors, c.zeroRates}; }

// What the current period has fixed already: fixing in advance, a period whose own fixing is not
// simulated (it lay on or before the valuation date) pays the coupon fixed then over its whole
// length. Fixing at the end, or with the period's fixing still ahead, nothing.
double fixedCurrentCoupon(const Terms& t, std::span<const hw::Observation> observations) {
  if (!t.fixingInAdvance) return 0.0;
  const std::size_t current = hw::firstRemainingPeriod(t.couponDates, t.valuationDate);
  const bool simulated = std::any_of(observations.begin(), observations.end(),
                                     [&](const hw::Observation& o) { return o.period == current; });
  if (simulated) return 0.0;
  const double start = current == 0 ? t.accrualStartDate : t.couponDates[current - 1];
  const double length = (t.couponDates[current] - start) * hw::kDayFraction;
  return t.currentCoupon * hw::dayCountAdjusted(length, t.couponDayCount);
}

// Writes `x` as printf's "%f" would in the C locale, whatever locale the host has set.
void appendFixed(std::string& text, double x) {
  char buffer[400];  // the longest double in fixed notation with 6 decimals fits
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 6);
  text.append(buffer, r.ptr);
}

}  // namespace

Terms readTerms(const HostTerms& h) {
  Terms t;
  t.accrualStartDate = h.accrualStartDate;
  t.maturityDate = h.maturityDate;
  t.valuationDate = h.valuationDate;
  t.correlation = h.correlation;
  t.meanReversion1 = h.meanReversion1;
  t.meanReversion2 = h.meanReversion2;
  t.seed = h.seed;
  t.fixingInAdvance = std::trunc(h.fixingInAdvance) == 1.0;
  t.currentCoupon = h.currentCoupon;
  t.index1 = hw::swapIndexOf(h.index1Terms[0], h.index1Terms[1], dayCountOf(h.dayCountCodes[0]));
  t.index2 = hw::swapIndexOf(h.index2Terms[0], h.index2Terms[1], dayCountOf(h.dayCountCodes[1]));
  t.couponDayCount = dayCountOf(h.dayCountCodes[2]);
  const std::size_t N = countOf(h.couponCount);
  t.couponDates = copyOf(h.couponDates, N);
  t.caps = copyOf(h.caps, N);
  t.floors = copyOf(h.floors, N);
  t.gearing1 = copyOf(h.gearing1, N);
  t.gearing2 = copyOf(h.gearing2, N);
  t.spread = copyOf(h.spread, N);
  const std::size_t n = countOf(h.capCount);
  t.capMaturities = copyOf(h.capMaturities, n);
  t.capVols1 = copyOf(h.capVols1, n);
  t.capVols2 = copyOf(h.capVols2, n);
  t.curves[0] = curveOf(h.curve1Tenors, h.curve1Rates, h.curve1Count);
  t.curves[1] = curveOf(h.curve2Tenors, h.curve2Rates, h.curve2Count);
  t.curves[2] = curveOf(h.curve3Tenors, h.curve3Rates, h.curve3Count);
  const std::size_t K = countOf(h.callCount);
  t.callDates = copyOf(h.callDates, K);
  t.callPrices = copyOf(h.callPrices, K);
  return t;
}

bool gone(const Terms& t) { return t.valuationDate > t.maturityDate; }

std::string exerciseReportText(const hw::ExerciseMatrix& m, double callValue) {
  std::string text = "Stopping rule's matrix\n";
  text.reserve(text.size() + m.paths() * (4 * m.callDates + 1) + 64);
  for (std::size_t p = 0; p < m.paths(); ++p) {
    for (std::size_t q = 0; q < m.callDates; ++q) text += m.exercised(p, q) ? "   1" : "   0";
    text += '\n';
  }
  text += "value of call option  ";
  appendFixed(text, callValue);
  text += " \n";
  return text;
}

namespace {

// S and C per unit notional.
hw::EngineResult perUnit(const Terms& t, std::size_t paths, const ExerciseReport& report) {
  if (gone(t)) return {};
  const hw::ZeroCurve curve1 = zeroCurve(t.curves[0]), curve2 = zeroCurve(t.curves[1]);
  const hw::ZeroCurve discount = zeroCurve(t.curves[2]);
  if (t.couponDates.empty()) {
    // Nothing but the principal, paid at maturity.
    return {discount.discountFactor((t.maturityDate - t.valuationDate) * hw::kDayFraction), 0.0};
  }

  // Each factor is calibrated on its own curve, volatilities and mean reversion; the simulation
  // then runs both at the engine's own mean reversion.
  const std::vector<double> sigmas1 = hw::calibrateToCaps(curve1, t.capMaturities, t.capVols1, t.meanReversion1);
  const std::vector<double> sigmas2 = hw::calibrateToCaps(curve2, t.capMaturities, t.capVols2, t.meanReversion2);
  const hw::Factor factor1{kEngineMeanReversion, hw::Volatility(t.capMaturities, sigmas1)};
  const hw::Factor factor2{kEngineMeanReversion, hw::Volatility(t.capMaturities, sigmas2)};

  FlooredCappedCoupon coupon;
  coupon.gearing1 = t.gearing1;
  coupon.gearing2 = t.gearing2;
  coupon.spread = t.spread;
  coupon.floors = t.floors;
  coupon.caps = t.caps;

  const std::vector<hw::Observation> observations = hw::periodObservations(
      t.couponDates, t.accrualStartDate, t.valuationDate, t.fixingInAdvance, t.couponDayCount);

  hw::EngineInputs in;
  in.valuationDate = t.valuationDate;
  in.couponDates = t.couponDates;
  in.observations = observations;
  in.coupon = &coupon;
  in.accrual = hw::Accrual::Replace;  // one fixing sets the whole period's coupon
  in.currentPeriodAccrued = fixedCurrentCoupon(t, observations);
  in.factors[0] = {factor1, curve1, t.index1};
  in.factors[1] = {factor2, curve2, t.index2};
  in.correlation = t.correlation;
  in.discountCurve = discount;
  in.callDates = t.callDates;
  in.callPrices = t.callPrices;
  in.seed = hw::seedOf(t.seed);
  in.paths = paths;
  if (report) {
    in.exerciseSink = [&report](const hw::ExerciseMatrix& m, double callValue) {
      report(exerciseReportText(m, callValue));
    };
  }
  return hw::runEngine(in);
}

}  // namespace

Value value(const Terms& t, std::size_t paths, const ExerciseReport& report) {
  const hw::EngineResult r = perUnit(t, paths, report);
  return {kNotional * r.straight, kNotional * r.call, kNotional * (r.straight - r.call)};
}

double callableValue(const Terms& t) { return value(t, kPricingPaths).callable; }

std::array<double, 6> curveSensitivities(const Terms& t) {
  const double P = callableValue(t);
  std::array<double, 6> out{};
  if (P == 0.0) return out;
  for (std::size_t k = 0; k < t.curves.size(); ++k) {
    Terms up = t, down = t;
    up.curves[k].zeroRates = shifted(t.curves[k].zeroRates, kRateBump);
    down.curves[k].zeroRates = shifted(t.curves[k].zeroRates, -kRateBump);
    const double Pu = callableValue(up), Pd = callableValue(down);
    out[2 * k] = -(Pu - Pd) / (2.0 * P * kRateBump);
    out[2 * k + 1] = (Pu + Pd - 2.0 * P) / (P * kRateBump * kRateBump);
  }
  return out;
}

double vega(const Terms& t) {
  Terms up = t, down = t;
  up.capVols1 = shifted(t.capVols1, kVolBump);
  up.capVols2 = shifted(t.capVols2, kVolBump);
  down.capVols1 = shifted(t.capVols1, -kVolBump);
  down.capVols2 = shifted(t.capVols2, -kVolBump);
  return (callableValue(up) - callableValue(down)) * 0.5;
}

double theta(const Terms& t) {
  Terms later = t;
  later.valuationDate = t.valuationDate + 1.0;
  return callableValue(later) - callableValue(t);
}

}  // namespace notes::twinindex
