// One valuation: the two par curves bootstrapped, the model calibrated to the caps and swaptions
// on curve 1, the swap simulated with rates read off curve 1 and amounts discounted on curve 2.
#include "valuation.h"

#include <algorithm>
#include <cmath>

#include "equity/mc_core/random.h"
#include "rates/short_rate/calibration.h"
#include "rates/short_rate/instruments.h"
#include "rates/short_rate/range_accrual.h"

namespace notes::ratecorridor {
namespace {

using namespace notes::short_rate;

// Accruals count actual days over 365: a 91-day period accrues 91/365, about 0.2493 years.
constexpr double kDayFraction = 0.0027397260273972603;  // 1/365
constexpr int kPaymentsPerYear = 4;
// Volatility every bucket starts from before calibration.
constexpr double kStartVol = 0.01;

// The generator outlives a call, one per thread; every valuation restarts it before its first path.
thread_local mc::PolarNormal normals;

// Reads rate `which` as the triple (period length, period count, day-count code) at info[3*which].
// The count is truncated, so 1.9 gives 1, and it is set to 0 when `counted` is false.
RateDefinition rateAt(const double* info, int which, bool counted) {
  const double* r = info + 3 * which;
  return {r[0], counted ? static_cast<int32_t>(std::trunc(r[1])) : 0, dayBasisOf(r[2])};
}

// A leg's periods: each starts where the one before it ended, the first on the issue date.
LegSchedule legOf(double issue, const double* ends, const double* fixing1, const double* fixing2, int32_t count) {
  LegSchedule leg;
  double start = issue;
  for (int32_t c = 0; c < count; ++c) {
    leg.start.push_back(start);
    leg.end.push_back(ends[c]);
    // Accrual in years from the previous end: 1000 to 1091 gives 91/365.
    leg.accrual.push_back((ends[c] - start) * kDayFraction);
    leg.fixing1.push_back(fixing1[c]);
    // Without a second fixing array, both observations fall on the first fixing date.
    leg.fixing2.push_back(fixing2 != nullptr ? fixing2[c] : fixing1[c]);
    start = ends[c];
  }
  return leg;
}

}  // namespace

Valuation value(const SwapArgs& a) {
  Valuation v;
  const ParCurve forecast(view(a.ZR_Tenor1, a.Num_ZR1), view(a.ZR_Rate1, a.Num_ZR1));
  const ParCurve discount(view(a.ZR_Tenor2, a.Num_ZR2), view(a.ZR_Rate2, a.Num_ZR2));

  // Calibration on curve 1.
  std::vector<CalibInstrument> instruments;
  std::vector<double> maturities, expiries;
  const auto caps = view(a.Cap_Mat, a.capCount());
  for (std::size_t k = 0; k < caps.size(); ++k) {
    instruments.push_back(makeCap(forecast, caps[k], a.Cap_Vol[k], kPaymentsPerYear));
    // Only usable instruments place bucket times, but every instrument still goes to the
    // calibration list.
    if (instruments.back().usable) maturities.push_back(caps[k]);
  }
  const auto expiry = view(a.Swpt_Expiry, a.swaptionCount());
  for (std::size_t k = 0; k < expiry.size(); ++k) {
    instruments.push_back(makeSwaption(forecast, expiry[k], a.Swpt_Tenor[k], a.Swpt_Vol[k], kPaymentsPerYear));
    if (instruments.back().usable) expiries.push_back(expiry[k]);
  }
  v.bucketTimes = bucketTimes(maturities, expiries);
  // A start kappa that is NaN or infinite starts at 0; any finite value, negative too, passes as
  // it is.
  const double kappaStart = std::isfinite(*a.kappa) ? *a.kappa : 0.0;
  ShortRateModel model = ShortRateModel::fromBuckets(kappaStart, v.bucketTimes, kStartVol);
  // kappa is free only when Kappa_Calib is exactly 1.
  v.calibration = calibrate(model, instruments, a.Kappa_Calib == 1);
  v.kappa = model.kappa();
  v.bucketVols.assign(model.vols().begin(), model.vols().end());

  // The deal, with rate 2 taken out of the coupon.
  RangeAccrualDeal deal;
  deal.valuationDate = a.Calc_Date;
  // Path pairs are truncated toward zero: 1.9 gives 1.
  deal.pathPairs = static_cast<int64_t>(std::trunc(a.N_trial_));
  deal.notional = a.Notional;
  deal.principal = a.Principal_Flag == 1;
  deal.receiveOnly = a.Receive_Only;
  // Any nonzero Cpn_Flag[2] selects range mode; the current-fixing flags count only when exactly
  // 1.
  deal.rangeMode = a.Cpn_Flag[2] != 0;
  deal.currentStructuredFixed = a.Cpn_Flag[3] == 1;
  deal.currentFloatingFixed = a.Cpn_Flag[5] == 1;
  deal.currentStructuredRate = a.Cur_Rate[0];
  deal.currentFloatingRate = a.Cur_Rate[1];
  deal.structured = legOf(a.Issue_Date, a.Cpn_Date_FX, a.Fix1_Date_FX, a.Fix2_Date_FX, a.Num_Cpn_FX);
  deal.floating = legOf(a.Issue_Date, a.Cpn_Date_FL, a.Fix_Date_FL, nullptr, a.Num_Cpn_FL);
  deal.rates = {rateAt(a.Ref_Rate_Info, 0, true), rateAt(a.Ref_Rate_Info, 1, false), rateAt(a.Ref_Rate_Info, 2, true)};
  const std::size_t nx = static_cast<std::size_t>(a.Num_Cpn_FX);
  // A copy of the structured weights, kStructuredRows rows of Num_Cpn_FX each. Its second row,
  // rate 2's weights (entries 8 to 15 with 8 coupons), is zeroed in the copy, so the host array
  // stays unchanged until write.
  std::vector<double> coef(view(a.Ref_Coef_FX, static_cast<int64_t>(kStructuredRows) * a.Num_Cpn_FX).begin(),
                           view(a.Ref_Coef_FX, static_cast<int64_t>(kStructuredRows) * a.Num_Cpn_FX).end());
  std::fill(coef.begin() + static_cast<std::ptrdiff_t>(nx), coef.begin() + static_cast<std::ptrdiff_t>(2 * nx), 0.0);
  deal.structuredCoef = coef;
  deal.floatingCoef = view(a.Ref_Coef_FL, 2 * static_cast<int64_t>(a.Num_Cpn_FL));
  const int64_t resets = a.Num_Reset;
  // Past fixings are three blocks of Num_Reset entries: dates, then rate 1, then rate 2. With 3
  // resets these are entries 0-2, 3-5 and 6-8.
  const auto history = view(a.Reset_Hist_Info, 3 * resets);
  deal.historyDates = history.subspan(0, static_cast<std::size_t>(resets));
  deal.history1 = history.subspan(static_cast<std::size_t>(resets), static_cast<std::size_t>(resets));
  deal.history2 = history.subspan(2 * static_cast<std::size_t>(resets), static_cast<std::size_t>(resets));
  // Only the second entry of Reset_Hist_Info_FL is read here, as the current floating fixing.
  deal.floatingFixing = a.Reset_Hist_Info_FL[1];
  deal.exerciseDates = view(a.Call_Date, a.Num_Call);
  deal.exerciseTypes = view(a.Call_Type, a.Num_Call);

  const RangeAccrualValue swap = valueRangeAccrual(deal, model, forecast, discount, normals);
  v.valued = swap.valued;
  // When nothing was valued, result stays zero and expectedAmounts stays empty.
  if (swap.valued) {
    v.result[0] = swap.total;
    v.result[1] = swap.option;
    v.result[2] = swap.structuredLeg;
    v.result[3] = swap.floatingLeg;
    v.expectedAmounts = swap.expectedAmounts;
  }
  return v;
}

void write(const SwapArgs& a, const Valuation& v, bool couponAmounts) {
  // Rate 2 takes no part in the coupon: its period count and its weights read 0 after a valuation.
  a.Ref_Rate_Info[4] = 0.0;
  // The second row of Ref_Coef_FX starts Num_Cpn_FX entries in.
  for (double& w : view(a.Ref_Coef_FX + a.Num_Cpn_FX, a.Num_Cpn_FX)) w = 0.0;
  if (a.Kappa_Calib == 1) *a.kappa = v.kappa;
  *a.Num_Vol_Bucket = static_cast<int32_t>(v.bucketTimes.size());
  std::copy(v.bucketTimes.begin(), v.bucketTimes.end(), a.Vol_Bucket_Time);
  std::copy(v.bucketVols.begin(), v.bucketVols.end(), a.Vol_Bucket);
  // When nothing was valued, Result and Exp_Cpn keep what the host put there.
  if (!v.valued) return;
  std::copy(std::begin(v.result), std::end(v.result), a.Result);
  if (couponAmounts) std::copy(v.expectedAmounts.begin(), v.expectedAmounts.end(), a.Exp_Cpn);
}

int32_t valuationEntry(const SwapArgs& a) {
  // A failed check returns before value and write, so no host array changes.
  if (const int32_t code = check(a); code != 0) return code;
  const Valuation v = value(a);
  write(a, v, true);
  return v.calibration;
}

}  // namespace notes::ratecorridor
