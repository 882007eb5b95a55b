// Each calibration is that of the short-rate layer; the caps and swaptions pay at their own
// frequency, truncated to whole payments per year.
#include "calibration.h"

#include <cmath>
#include <vector>

#include "rates/short_rate/calibration.h"
#include "rates/short_rate/instruments.h"
#include "rates/short_rate/par_curve.h"

namespace notes::spreadcorridor {
namespace {

using namespace notes::short_rate;

constexpr double kStartVol = 0.01;
// A frequency this high already gives more payments than an instrument may have.
constexpr double kMaxFrequency = 1e6;

// Payments per year truncated to an integer; below 1 (or not a number) gives 0, which no schedule
// can be built from.
int paymentsPerYear(double f) {
  if (!(f >= 1.0)) return 0;
  return static_cast<int>(std::trunc(std::fmin(f, kMaxFrequency)));
}

}  // namespace

int lenderOf(const std::array<int32_t, kRates>& curveIdx, int rate) {
  const int32_t named = curveIdx[rate];
  if (rate == 0 || named < 1 || named > rate) return rate;
  return lenderOf(curveIdx, named - 1);
}

RateModels calibrateRates(const Deal& d) {
  RateModels out;
  const bool calibrateKappa = d.flag[kCalibrateKappa] == 1;
  const bool useCaps = d.flag[kCalibrationSet] != 2, useSwaptions = d.flag[kCalibrationSet] != 1;
  for (int k = 0; k < kRates; ++k) {
    const int lender = lenderOf(d.curveIdx, k);
    out.lender[k] = lender;
    if (lender != k) {
      out.model[k] = out.model[lender];
      out.kappa[k] = out.kappa[lender];
      continue;
    }
    const ParCurve curve(d.zr[k].row(0), d.zr[k].row(1));
    std::vector<CalibInstrument> instruments;
    std::vector<double> maturities, expiries;
    const Record& caps = d.caps[k];
    for (std::size_t i = 0; useCaps && i < caps.n; ++i) {
      instruments.push_back(makeCap(curve, caps.at(0, i), caps.at(1, i), paymentsPerYear(caps.at(2, i))));
      if (instruments.back().usable) maturities.push_back(caps.at(0, i));
    }
    const Record& swaptions = d.swaptions[k];
    for (std::size_t i = 0; useSwaptions && i < swaptions.n; ++i) {
      instruments.push_back(makeSwaption(curve, swaptions.at(0, i), swaptions.at(1, i), swaptions.at(2, i),
                                         paymentsPerYear(swaptions.at(3, i))));
      if (instruments.back().usable) expiries.push_back(swaptions.at(0, i));
    }
    const double start = std::isfinite(d.kappaStart[k]) ? d.kappaStart[k] : 0.0;
    ShortRateModel model = ShortRateModel::fromBuckets(start, bucketTimes(maturities, expiries), kStartVol);
    out.result = calibrate(model, instruments, calibrateKappa);
    out.kappa[k] = calibrateKappa ? model.kappa() : d.kappaStart[k];
    out.model[k] = std::move(model);
  }
  return out;
}

}  // namespace notes::spreadcorridor
