// The at-the-money caps and swaptions a short-rate model is calibrated to, priced in Black's model
// (the market price, from the quoted volatility) and in the short-rate model. Both use the
// polynomial normal distribution function of the calibration (common/normal_cdf.h).
#pragma once

#include <span>
#include <vector>

#include "rates/short_rate/model.h"
#include "rates/short_rate/par_curve.h"

namespace notes::short_rate {

enum class InstrumentKind { Cap = 1, Swaption = 2 };

// The longest payment schedule an instrument may have; a longer one (or a time that is not a
// finite number) leaves the instrument out of the calibration.
inline constexpr int kMaxInstrumentPayments = 1200;

struct CalibInstrument {
  InstrumentKind kind = InstrumentKind::Cap;
  double start = 0.0;  // 0 for a cap, the expiry for a swaption
  double end = 0.0;    // cap maturity, or expiry + tenor
  double marketVol = 0.0;
  // Payment schedule T_0 = start < T_1 < ... < T_n = end every 1/frequency years from the start,
  // the last period ending at `end` (shorter when end - start is not a whole number of periods),
  // with the discount factors P(0, T_i) on the calibration curve.
  std::vector<double> times, discounts;
  double strike = 0.0;  // forward swap rate of the schedule
  double marketPrice = 0.0;
  double modelPrice = 0.0;
  bool usable = false;  // a schedule could be built

  // Whether the instrument takes part in the fit: its market price is a finite nonzero number. A
  // volatility, tenor or expiry of 0 gives a market price of 0, whose relative error means nothing.
  bool takesPart() const;
};

// A cap of `maturity` years at the forward swap rate: the caplets of every period but the first.
CalibInstrument makeCap(const ParCurve& curve, double maturity, double vol, int frequency);

// A swaption into a swap of `tenor` years starting at `expiry`, struck at its forward swap rate.
CalibInstrument makeSwaption(const ParCurve& curve, double expiry, double tenor, double vol, int frequency);

// The instrument's price in the model: a cap as the sum of its caplets, each (1 + K tau) puts on
// the zero-coupon bond struck at 1 / (1 + K tau); a swaption as a put with strike 1 on the forward
// coupon bond, with the bond's duration-weighted volatility.
double modelPrice(const CalibInstrument& instrument, const ShortRateModel& model);

// Volatility bucket ends: the cap maturities and the swaption expiries, each sorted, merged into
// one ascending list that keeps a time only when it is strictly later than the one kept before it
// (starting from 0, so no bucket ends at 0 or before).
std::vector<double> bucketTimes(std::vector<double> capMaturities, std::vector<double> swaptionExpiries);

}  // namespace notes::short_rate
