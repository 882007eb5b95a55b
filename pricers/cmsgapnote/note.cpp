/*
 * Values a callable note whose coupon depends on two swap indices by simulation on one shared
 * Hull-White factor, and derives its sensitivities by revaluation. readTerms copies the host's raw
 * arrays into owned Terms, each sized by the count the host passes. value bootstraps both par
 * curves to zero rates, calibrates the factor to the caps, builds a three-regime coupon and runs
 * the engine. The sensitivities only call value, on copies of Terms with one input moved and the
 * same seed.
 */
#include "pricers/cmsgapnote/note.h"

#include <cmath>
#include <span>

#include "common/par_curve.h"
#include "rates/hull_white/calibration.h"
#include "rates/hull_white/engine.h"
#include "rates/hull_white/host_arguments.h"
#include "rates/hull_white/random.h"
#include "rates/hull_white/schedule.h"

namespace notes::cmsgap {
namespace {

using hw::copyOf;
using hw::countOf;
using hw::dayCountOf;
using hw::shifted;

constexpr double kNotional = 10000.0;
constexpr std::size_t kPaths = 10000;
constexpr double kRateBump = 0.0001;
constexpr double kVolBump = 0.01;
constexpr double kLowerBound = 0.0;
constexpr double kUpperBound = 100.0;

// terms[0] is the tenor and terms[1] the period count, truncated: 2.7 becomes 2, anything below 1
// becomes 0, and counts above the int range are clamped before the cast.
CmsTerms cmsOf(const double* terms, double code) {
  const double periods = std::trunc(terms[1]);
  return {terms[0], periods >= 1.0 ? static_cast<int>(std::fmin(periods, 2147483647.0)) : 0, dayCountOf(code)};
}

// Zero periods give an empty index; otherwise the tenor is split evenly, so tenor 10 over 20
// periods gives 0.5 per period, and the guard keeps the division off zero.
hw::SwapIndex indexOf(const CmsTerms& cms) {
  if (cms.periods < 1) return {};
  return {cms.periods, cms.tenor / cms.periods, cms.dayCountCode};
}

std::vector<double> zeroRates(const std::vector<double>& tenors, const std::vector<double>& parRates) {
  std::vector<double> zeros(tenors.size());
  curve::parToZero(tenors, parRates, zeros, curve::Bootstrap::FixedGridStopTest);
  return zeros;
}

}  // namespace

// Day-count codes 0, 1 and 2 go to the first index, the second index and the coupon; every
// per-coupon array takes couponCount entries, and both cap arrays take capCount.
Terms readTerms(const HostTerms& h) {
  Terms t;
  t.accrualStartDate = h.accrualStartDate;
  t.maturityDate = h.maturityDate;
  t.valuationDate = h.valuationDate;
  t.correlation = h.correlation;
  t.meanReversion = h.meanReversion;
  t.seed = h.seed;
  t.cms1 = cmsOf(h.cms1Terms, h.dayCountCodes[0]);
  t.cms2 = cmsOf(h.cms2Terms, h.dayCountCodes[1]);
  t.couponDayCount = dayCountOf(h.dayCountCodes[2]);
  const std::size_t N = countOf(h.couponCount);
  t.couponDates = copyOf(h.couponDates, N);
  t.inRange = copyOf(h.inRangeCoupons, N);
  t.outRange = copyOf(h.outRangeCoupons, N);
  t.gearing1 = copyOf(h.gearing1, N);
  t.gearing2 = copyOf(h.gearing2, N);
  t.shift = copyOf(h.indexShift, N);
  const std::size_t n = countOf(h.capCount);
  t.capMaturities = copyOf(h.capMaturities, n);
  t.capVols = copyOf(h.capVols, n);
  const std::size_t ni = countOf(h.indexCount), nd = countOf(h.discountCount);
  t.indexTenors = copyOf(h.indexTenors, ni);
  t.indexRates = copyOf(h.indexRates, ni);
  t.discountTenors = copyOf(h.discountTenors, nd);
  t.discountRates = copyOf(h.discountRates, nd);
  const std::size_t K = countOf(h.callCount);
  t.callDates = copyOf(h.callDates, K);
  t.callPrices = copyOf(h.callPrices, K);
  return t;
}

Value value(const Terms& t) {
  // On or after maturity the note is worth its notional with no call value, and no curve is built.
  if (t.valuationDate >= t.maturityDate) return {kNotional, 0.0};
  const std::vector<double> indexZeros = zeroRates(t.indexTenors, t.indexRates);
  const std::vector<double> discountZeros = zeroRates(t.discountTenors, t.discountRates);
  const hw::ZeroCurve index{t.indexTenors, indexZeros}, discount{t.discountTenors, discountZeros};
  const std::size_t N = t.couponDates.size();
  if (N == 0) {
    // Nothing but the principal, paid at maturity.
    return {kNotional * discount.discountFactor((t.maturityDate - t.valuationDate) * hw::kDayFraction), 0.0};
  }

  // Both factors share the index curve, the cap volatilities and the mean reversion, so one
  // calibration serves both.
  const std::vector<double> sigmas = hw::calibrateToCaps(index, t.capMaturities, t.capVols, t.meanReversion);
  const hw::Factor factor{t.meanReversion, hw::Volatility(t.capMaturities, sigmas)};

  // The range coupon: out of range below 0 and above 100, in range between; no slopes.
  const std::vector<double> lower(N, kLowerBound), upper(N, kUpperBound), flat(N, 0.0);
  hw::RegimeCoupon coupon;
  coupon.gearing1 = t.gearing1;
  coupon.gearing2 = t.gearing2;
  coupon.shift = t.shift;
  coupon.lower = lower;
  coupon.upper = upper;
  coupon.slope = {flat, flat, flat};
  coupon.constant = {t.outRange, t.inRange, t.outRange};

  const std::vector<hw::Observation> observations =
      hw::subPeriodObservations(t.couponDates, t.valuationDate, t.couponDayCount);
  // current indexes inRange and outRange below, so it must fall inside the coupon schedule.
  const std::size_t current = hw::firstRemainingPeriod(t.couponDates, t.valuationDate);
  // The elapsed part of the current period is credited with zero days already known in range.
  constexpr double kDaysKnownInRange = 0.0;

  hw::EngineInputs in;
  in.valuationDate = t.valuationDate;
  in.couponDates = t.couponDates;
  in.observations = observations;
  in.coupon = &coupon;
  in.currentPeriodAccrued = hw::elapsedAccrual(t.couponDates, t.accrualStartDate, t.valuationDate, kDaysKnownInRange,
                                               t.inRange[current], t.outRange[current], t.couponDayCount);
  in.factors[0] = {factor, index, indexOf(t.cms1)};
  in.factors[1] = {factor, index, indexOf(t.cms2)};
  in.correlation = t.correlation;
  in.discountCurve = discount;
  in.callDates = t.callDates;
  in.callPrices = t.callPrices;
  in.seed = hw::seedOf(t.seed);
  in.paths = kPaths;
  const hw::EngineResult r = hw::runEngine(in);
  return {kNotional * r.straight, kNotional * r.call};
}

double callableValue(const Terms& t) {
  const Value v = value(t);
  return v.straight - v.call;
}

std::array<double, 4> curveSensitivities(const Terms& t) {
  const double P = callableValue(t);
  std::array<double, 4> out{};
  // A zero price would divide by zero below, so all four figures stay 0.
  if (P == 0.0) return out;
  // rates points at either par-rate vector; each side moves every rate by one basis point and
  // reprices. With P 10000, Pu 9990 and Pd 10010, the duration is 10 and the convexity 0.
  const auto durationAndConvexity = [&](std::vector<double> Terms::*rates, std::size_t at) {
    Terms up = t, down = t;
    up.*rates = shifted(t.*rates, kRateBump);
    down.*rates = shifted(t.*rates, -kRateBump);
    const double Pu = callableValue(up), Pd = callableValue(down);
    out[at] = -(Pu - Pd) / (2.0 * P * kRateBump);
    out[at + 1] = (Pu + Pd - 2.0 * P) / (P * kRateBump * kRateBump);
  };
  durationAndConvexity(&Terms::indexRates, 0);
  durationAndConvexity(&Terms::discountRates, 2);
  return out;
}

double vega(const Terms& t) {
  Terms up = t, down = t;
  up.capVols = shifted(t.capVols, kVolBump);
  down.capVols = shifted(t.capVols, -kVolBump);
  // The difference is halved but not divided by the bump, so this is the value change per 0.01 of
  // vol.
  return (callableValue(up) - callableValue(down)) * 0.5;
}

double theta(const Terms& t) {
  Terms later = t;
  // One day ahead with nothing else moved; if that reaches maturity, the later value is the
  // notional.
  later.valuationDate = t.valuationDate + 1.0;
  return callableValue(later) - callableValue(t);
}

}  // namespace notes::cmsgap
