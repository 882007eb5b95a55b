/*
 * Builds the at-the-money caps and swaptions of the calibration and prices each twice. prepare
 * lays out the payment schedule and its curve discount factors, and setStrike sets the strike to
 * the schedule's forward swap rate. makeCap or makeSwaption then adds the Black price from the
 * quoted volatility as the market price. modelPrice later reprices the same schedule in the
 * short-rate model through zero-coupon bond puts, and bucketTimes turns the quoted maturities and
 * expiries into volatility bucket ends.
 */
#include "rates/short_rate/instruments.h"

#include <algorithm>
#include <cmath>

#include "common/black.h"
#include "common/normal_cdf.h"
#include "common/notes_math.h"

namespace notes::short_rate {
namespace {

// Market and model prices both go through this one distribution function, so both sides of the fit
// use the same approximation.
constexpr black::NormalCdf N = polynomialNormalCdf;

// Payment times from `start` every 1/frequency years, the last at `end`. A remainder below a
// millionth of a period is rounding, not a stub. False when no schedule can be built.
bool buildSchedule(CalibInstrument& inst, int frequency) {
  if (!std::isfinite(inst.start) || !std::isfinite(inst.end) || frequency < 1) return false;
  const double length = (inst.end - inst.start) * frequency;
  // An end before the start gives a negative length that passes here but yields no periods and a
  // single time, which the callers' size check turns away.
  if (!(length <= kMaxInstrumentPayments)) return false;
  // Example: 0 to 2.3 at frequency 2 gives length 4.6 and 5 periods, times 0, 0.5, 1, 1.5, 2, 2.3
  // with a short last period; a length of 5.0000004 still gives 5 periods, not 6.
  const int periods = length > 0.0 ? static_cast<int>(std::ceil(length - 1e-6)) : 0;
  inst.times.push_back(inst.start);
  for (int i = 1; i < periods; ++i) inst.times.push_back(inst.start + static_cast<double>(i) / frequency);
  if (periods > 0) inst.times.push_back(inst.end);
  return true;
}

// Forward swap rate (P(T_0) - P(T_n)) / sum tau_i P(T_i) and its annuity.
void setStrike(CalibInstrument& inst, double& annuity) {
  annuity = 0.0;
  for (std::size_t i = 1; i < inst.times.size(); ++i)
    annuity += (inst.times[i] - inst.times[i - 1]) * inst.discounts[i];
  // Only reached with at least two times, so the annuity sums at least one period.
  inst.strike = (inst.discounts.front() - inst.discounts.back()) / annuity;
}

CalibInstrument prepare(InstrumentKind kind, const ParCurve& curve, double start, double end, double vol,
                        int frequency) {
  CalibInstrument inst;
  inst.kind = kind;
  inst.start = start;
  inst.end = end;
  inst.marketVol = vol;
  inst.usable = buildSchedule(inst, frequency);
  for (double t : inst.times) inst.discounts.push_back(curve.discount(t));
  return inst;
}

// Put on the zero-coupon bond maturing at T paying 1, expiring at t, struck at X, with P(0, t) = pt,
// P(0, T) = pT and bond-price volatility sigma.
double bondPut(double pt, double pT, double X, double sigma) {
  // A zero, negative or NaN volatility leaves the intrinsic value of the put.
  if (!(sigma > 0.0)) return std::fmax(X * pt - pT, 0.0);
  const double h = math::log(pT / (pt * X)) / sigma + 0.5 * sigma;
  return X * pt * N(-h + sigma) - pT * N(-h);
}

double modelCap(const CalibInstrument& inst, const ShortRateModel& model) {
  double price = 0.0;
  for (std::size_t i = 2; i < inst.times.size(); ++i) {
    const double fixing = inst.times[i - 1], pay = inst.times[i];
    const double tau = pay - fixing;
    const double grossStrike = 1.0 + inst.strike * tau;
    // Bond-price volatility over the caplet's life: B(fixing, pay) times the standard deviation of
    // x at the fixing.
    const double sigma = model.B(fixing, pay) * std::sqrt(model.variance(0.0, fixing));
    price += grossStrike * bondPut(inst.discounts[i - 1], inst.discounts[i], 1.0 / grossStrike, sigma);
  }
  return price;
}

double modelSwaption(const CalibInstrument& inst, const ShortRateModel& model) {
  const std::size_t n = inst.times.size();
  if (n < 2) return 0.0;
  double weights = 0.0, weightedDuration = 0.0;
  for (std::size_t i = 1; i < n; ++i) {
    // Coupon bond weights K tau P(T_i) plus the principal at T_n; with the strike from setStrike
    // they sum to P(T_0), so forwardBond is 1 and d1 = H / 2 at the money.
    double w = inst.strike * (inst.times[i] - inst.times[i - 1]) * inst.discounts[i];
    if (i == n - 1) w += inst.discounts[i];
    weights += w;
    weightedDuration += w * model.B(inst.start, inst.times[i]);
  }
  const double pStart = inst.discounts[0];
  const double forwardBond = weights / pStart;
  const double H = weightedDuration / weights * std::sqrt(model.variance(0.0, inst.start));
  // No volatility, or a NaN one, gives the intrinsic value of the put on the forward bond.
  if (!(H > 0.0)) return pStart * std::fmax(1.0 - forwardBond, 0.0);
  const double d1 = math::log(forwardBond) / H + 0.5 * H;
  const double d2 = d1 - H;
  return pStart * (N(-d2) - forwardBond * N(-d1));
}

}  // namespace

bool CalibInstrument::takesPart() const { return usable && std::isfinite(marketPrice) && marketPrice != 0.0; }

CalibInstrument makeCap(const ParCurve& curve, double maturity, double vol, int frequency) {
  CalibInstrument inst = prepare(InstrumentKind::Cap, curve, 0.0, maturity, vol, frequency);
  if (!inst.usable || inst.times.size() < 2) return inst;
  double annuity;
  setStrike(inst, annuity);
  // The first period fixes today and is left out.
  for (std::size_t i = 2; i < inst.times.size(); ++i) {
    const double fixing = inst.times[i - 1], tau = inst.times[i] - fixing;
    // Simple forward rate of the period from the curve, from P(fixing) / P(pay) = 1 + F tau.
    const double forward = (inst.discounts[i - 1] / inst.discounts[i] - 1.0) / tau;
    inst.marketPrice += inst.discounts[i] * tau *
                        black::value(black::OptionType::Call, forward, inst.strike, vol, fixing, N);
  }
  return inst;
}

CalibInstrument makeSwaption(const ParCurve& curve, double expiry, double tenor, double vol, int frequency) {
  CalibInstrument inst = prepare(InstrumentKind::Swaption, curve, expiry, expiry + tenor, vol, frequency);
  if (!inst.usable || inst.times.size() < 2) return inst;
  double annuity;
  setStrike(inst, annuity);
  // At the money: annuity K (N(v/2) - N(-v/2)), v = vol sqrt(expiry).
  inst.marketPrice = annuity * black::value(black::OptionType::Call, inst.strike, inst.strike, vol, expiry, N);
  return inst;
}

double modelPrice(const CalibInstrument& instrument, const ShortRateModel& model) {
  return instrument.kind == InstrumentKind::Cap ? modelCap(instrument, model) : modelSwaption(instrument, model);
}

std::vector<double> bucketTimes(std::vector<double> capMaturities, std::vector<double> swaptionExpiries) {
  std::sort(capMaturities.begin(), capMaturities.end());
  std::sort(swaptionExpiries.begin(), swaptionExpiries.end());
  std::vector<double> merged(capMaturities.size() + swaptionExpiries.size());
  std::merge(capMaturities.begin(), capMaturities.end(), swaptionExpiries.begin(), swaptionExpiries.end(),
             merged.begin());
  std::vector<double> times;
  // Starting from 0 drops every time at or below 0 and every repeat: caps {1, 2} with expiries {0,
  // 1, 5} merge to 0, 1, 1, 2, 5 and keep 1, 2, 5.
  double last = 0.0;
  for (double t : merged) {
    if (t > last) {
      times.push_back(t);
      last = t;
    }
  }
  return times;
}

}  // namespace notes::short_rate
