// Coupon_Tessel_Swap exports: the dump log and the checks in their order, then the valuation.
#include <cstdint>
#include <filesystem>
#include <type_traits>
#include <vector>

#include "common/boundary.h"
#include "common/dump_log.h"
#include "common/par_curve.h"
#include "common/result_codes.h"
#include "entry.h"
#include "equity/coupon_note/host_deal.h"
#include "notes/Coupon_Tessel_Swap.h"

namespace {

using namespace notes::coupon_tessel_swap;
using notes::coupon_tessel::HostDeal;
using notes::coupon_tessel::sizeOf;
using notes::coupon_tessel::view;

// Returned by a checking or valuation entry that could not get its working memory.
constexpr int32_t kOutOfMemory = notes::ObservationDaysOutOfRange;

// The fixed log file: "Coupon_Tessel_Swap_" and the Korean word for input variables, named from
// UTF-8 text so that the name is the same whatever the host's code page.
notes::log::DumpLog fixedLog() {
  // The log is a product directory holding one file, and every call that turns logging on writes
  // to that same path, so the file collects the inputs of each such call.
  return notes::log::DumpLog::fixed(std::filesystem::path(u8"Coupon_Tessel_Swap"),
                                    std::filesystem::path(u8"Coupon_Tessel_Swap_\uC778\uD48B\uBCC0\uC218.txt"));
}

// The deal arguments and the funding arguments of the unpacked exports, in their declared order.
#define DEAL_ARGS                                                                                               \
  S0, t, rf, rd, nt, t_vol, vol, n_vol, rho, div, nStock, X1, X2, X3, X4, upBarrier, downBarrier, a1, a2, a3, a4, \
      b1, b2, b3, b4, dates, pay_dates, nStrike, upBarrierFlag, downBarrierFlag, bUpHitted, bDownHitted,           \
      coupon_Barrier, coupon_dates, coupon_pay_dates, coupon, n_coupon, coupon_downBarrierFlag,                   \
      coupon_bDownHitted, nTrials, max_loss, max_profit, SC, fixedFlag
// Both macros expand to the parameter names declared by COUPON_TESSEL_SWAP_DEAL_PARAMS and
// COUPON_TESSEL_SWAP_FUNDING_PARAMS, so they work only inside functions that declare those
// parameters, and their order must match HostDeal's fields and swapDeal's parameters.
#define FUNDING_ARGS \
  IR_t, IR_forecast, IR_discount, IR_nt, IR_Dates, IR_nDates, IR_TimePeriod, IR_Spread, IR_Prev_Date, IR_Prev_r

// Wraps the host's funding arrays as views beside the equity leg's and keeps IR_nt and IR_nDates
// exactly as passed, so the dump log can print the counts the host gave.
SwapDeal swapDeal(const HostDeal& note, const double* IR_t, const double* IR_forecast, const double* IR_discount,
                  int32_t IR_nt, const int32_t* IR_Dates, int32_t IR_nDates, int32_t IR_TimePeriod, double IR_Spread,
                  int32_t IR_Prev_Date, double IR_Prev_r) {
  // All three funding curves share the one point count IR_nt.
  const std::size_t points = sizeOf(IR_nt);
  return SwapDeal{notes::coupon_tessel::viewOf(note),
                  {view(IR_t, points), view(IR_forecast, points), view(IR_discount, points), view(IR_Dates, IR_nDates),
                   IR_TimePeriod, IR_Spread, IR_Prev_Date, IR_Prev_r},
                  IR_nt,
                  IR_nDates};
}

// Used by the separate exports, which run no input checks, write no log and take every curve as
// zero rates.
SwapDeal unpacked(COUPON_TESSEL_SWAP_DEAL_PARAMS, COUPON_TESSEL_SWAP_FUNDING_PARAMS) {
  return swapDeal(HostDeal{DEAL_ARGS}, FUNDING_ARGS);
}

// The funding outputs get one slot per funding payment day, IR_nDates in all; the equity outputs
// are sized by the coupon note's own resultsOf.
SwapResults resultsOf(const SwapDeal& d, double* p, double* cf, double* couponP, double* couponCf, double* fundingP,
                      double* fundingCf, double* price) {
  const std::size_t periods = d.funding.payDays.size();
  return {notes::coupon_tessel::resultsOf(d.note, p, cf, couponP, couponCf, price), {fundingP, periods},
          {fundingCf, periods}};
}

// Zero-rate copies of the host's par curves: the equity leg's and both funding curves.
struct ZeroCurves {
  // The equity leg's zero-rate curves, kept by the coupon note's own converter.
  notes::coupon_tessel::ZeroCurves note;
  // Sized to the host's curves before parToZero fills them.
  std::vector<double> forecast, discount;
  explicit ZeroCurves(const SwapDeal& d)
      : note(d.note), forecast(d.funding.forecast.size()), discount(d.funding.discount.size()) {
    using notes::curve::Bootstrap;
    // Both funding curves are bootstrapped on the same tenors. In the tests, a flat par rate of
    // 0.02 comes out as a flat zero rate of 4 ln(1.005) ≈ 0.01995.
    notes::curve::parToZero(d.funding.tenors, d.funding.forecast, forecast, Bootstrap::TenorGrid);
    notes::curve::parToZero(d.funding.tenors, d.funding.discount, discount, Bootstrap::TenorGrid);
  }
  // Returns a copy of d with the equity curves and both funding curves replaced by the zero rates
  // held here; in the main entry `zeros` stays in scope for as long as the returned deal is used.
  SwapDeal on(const SwapDeal& d) const {
    SwapDeal zero = d;
    zero.note = note.on(d.note);
    zero.funding.forecast = forecast;
    zero.funding.discount = discount;
    return zero;
  }
};

}  // namespace

int32_t NOTES_CALL Coupon_Tessel_Swap(
    int32_t seed, const double* S0, const double* r_structure, int32_t nt, const double* t_vol, const double* vol,
    int32_t n_vol, const double* rho, const double* div, int32_t nStock, const double* X1, const double* X2,
    const double* X3, const double* X4, const double* upBarrier, double downBarrier, const double* a1,
    const double* a2, const double* a3, const double* a4, const double* b1, const double* b2, const double* b3,
    const double* b4, const int32_t* dates, const int32_t* pay_dates, int32_t nStrike, const int32_t* bUpHitted,
    int32_t bDownHitted, const double* coupon_Barrier, const int32_t* coupon_dates, const int32_t* coupon_pay_dates,
    const double* coupon, int32_t n_coupon, int32_t coupon_bDownHitted, const int32_t* flag, const double* SC,
    double nTrials, const double* max_loss_profit, const double* IR_r_structure, int32_t IR_nt,
    const int32_t* IR_Dates, int32_t IR_nDates, int32_t IR_TimePeriod, double IR_Spread, int32_t IR_Prev_Date,
    double IR_Prev_r, double* p, double* cf, double* coupon_p, double* coupon_cf, double* IR_p, double* IR_cf,
    double* ResultPrice) {
  // Everything runs inside notes::guarded, with kOutOfMemory as its fallback code.
  return notes::guarded(kOutOfMemory, [&]() -> int32_t {
    // Unpack the curve blocks: tenors, discount rates, then a drift curve per underlying; funding
    // tenors, forecasting rates, funding discount rates.
    const std::size_t points = sizeOf(nt), fundingPoints = sizeOf(IR_nt);
    // The six flags in host order: up-barrier switch, knock-in type, coupon knock-in type,
    // fixedFlag, resultType (1 for price only, otherwise sensitivities) and textFlag (1 writes the
    // log).
    const int32_t upBarrierFlag = flag[0], downBarrierFlag = flag[1], coupon_downBarrierFlag = flag[2];
    const int32_t fixedFlag = flag[3], resultType = flag[4], textFlag = flag[5];
    // The r_structure offsets give the tenors at 0, the discount rates at nt and the drift curves
    // from 2 nt. For example, nt = 2 with one underlying reads t from 0, rd from 2 and rf from 4.
    // The funding block is likewise split at 0, IR_nt and 2 IR_nt.
    const SwapDeal received = swapDeal(
        HostDeal{S0, r_structure, r_structure + 2 * points, r_structure + points, nt, t_vol, vol, n_vol, rho, div,
                 nStock, X1, X2, X3, X4, upBarrier, downBarrier, a1, a2, a3, a4, b1, b2, b3, b4, dates, pay_dates,
                 nStrike, upBarrierFlag, downBarrierFlag, bUpHitted, bDownHitted, coupon_Barrier, coupon_dates,
                 coupon_pay_dates, coupon, n_coupon, coupon_downBarrierFlag, coupon_bDownHitted, nTrials,
                 max_loss_profit[0], max_loss_profit[1], SC, fixedFlag},
        IR_r_structure, IR_r_structure + fundingPoints, IR_r_structure + 2 * fundingPoints, IR_nt, IR_Dates,
        IR_nDates, IR_TimePeriod, IR_Spread, IR_Prev_Date, IR_Prev_r);

    // Any other textFlag gets a default DumpLog; in the tests, flag 0 creates no directory.
    const auto log = textFlag == 1 ? fixedLog() : notes::log::DumpLog();
    // nStock is widened to int64 before adding 2, so the count nt x (nStock + 2) is not computed
    // in int32.
    const PackedInputs packed{seed, view(r_structure, points * sizeOf(static_cast<int64_t>(nStock) + 2)),
                              view(flag, 6), view(max_loss_profit, 2), view(IR_r_structure, 3 * fundingPoints)};
    // Logging comes before the checks, so a refused call still records its inputs, just without a
    // ResultPrice line.
    logInputs(log, packed, received);

    // The checks read the par rates as received. A failing code returns before any output array is
    // touched.
    const int32_t failed = firstFailingCheck(received, resultType);
    if (failed != 0) return failed;

    // The par-to-zero bootstrap runs only on inputs that passed every check.
    const ZeroCurves zeros(received);
    const SwapDeal deal = zeros.on(received);
    const SwapResults out = resultsOf(deal, p, cf, coupon_p, coupon_cf, IR_p, IR_cf, ResultPrice);
    int32_t code;
    std::span<double> resultPrice;
    if (resultType == 1) {
      // ResultPrice[0] is also the price pointer given to resultsOf, so value writes the price
      // there.
      resultPrice = {ResultPrice, 1};
      ResultPrice[0] = 0.0;
      code = value(deal, seed, out);
    } else {
      // 5 nStock + 3 slots, widened to int64. With two underlyings that is 13 slots; the tests
      // read the price at 0, deltas at 1-2, gammas at 3-4, vegas at 5-6, theta at 7 and rho at 8.
      resultPrice = {ResultPrice, sizeOf(5 * static_cast<int64_t>(nStock) + 3)};
      code = valueWithSensitivities(deal, seed, out, resultPrice);
    }
    // Logs as many ResultPrice values as the branch sized, whatever code the valuation returned.
    log.reals("ResultPrice", resultPrice.data(), static_cast<int64_t>(resultPrice.size()));
    return code;
  });
}
// Fails the build if the definition drifts from the header's function type.
static_assert(std::is_same_v<decltype(&Coupon_Tessel_Swap), Coupon_Tessel_Swap_fn>);

// Values the deal as given, with no checks and no log. Per swap.h, a deal that cannot be simulated
// gets price and outputs 0 and returns kSimulated.
NOTES_EXPORT int32_t NOTES_CALL Coupon_Tessel_Swap_Value(int32_t seed, COUPON_TESSEL_SWAP_DEAL_PARAMS,
                                                         COUPON_TESSEL_SWAP_FUNDING_PARAMS, double* p, double* cf,
                                                         double* coupon_p, double* coupon_cf, double* IR_p,
                                                         double* IR_cf, double* price) {
  return notes::guarded(kOutOfMemory, [&] {
    const SwapDeal deal = unpacked(DEAL_ARGS, FUNDING_ARGS);
    return value(deal, seed, resultsOf(deal, p, cf, coupon_p, coupon_cf, IR_p, IR_cf, price));
  });
}
static_assert(std::is_same_v<decltype(&Coupon_Tessel_Swap_Value), Coupon_Tessel_Swap_Value_fn>);

NOTES_EXPORT double NOTES_CALL Coupon_Tessel_Swap_Delta(int32_t seed, int32_t i, COUPON_TESSEL_SWAP_DEAL_PARAMS,
                                                        COUPON_TESSEL_SWAP_FUNDING_PARAMS) {
  // The index is 1-based. On a failed allocation guarded falls back to 0.0, and in the tests an
  // index outside 1 .. nStock also returns 0.
  return notes::guarded(0.0, [&] { return delta(unpacked(DEAL_ARGS, FUNDING_ARGS), seed, i); });
}
static_assert(std::is_same_v<decltype(&Coupon_Tessel_Swap_Delta), Coupon_Tessel_Swap_Delta_fn>);

NOTES_EXPORT double NOTES_CALL Coupon_Tessel_Swap_Gamma(int32_t seed, int32_t i, COUPON_TESSEL_SWAP_DEAL_PARAMS,
                                                        COUPON_TESSEL_SWAP_FUNDING_PARAMS) {
  return notes::guarded(0.0, [&] { return gamma(unpacked(DEAL_ARGS, FUNDING_ARGS), seed, i); });
}
static_assert(std::is_same_v<decltype(&Coupon_Tessel_Swap_Gamma), Coupon_Tessel_Swap_Gamma_fn>);

NOTES_EXPORT double NOTES_CALL Coupon_Tessel_Swap_Vega(int32_t seed, int32_t i, COUPON_TESSEL_SWAP_DEAL_PARAMS,
                                                       COUPON_TESSEL_SWAP_FUNDING_PARAMS) {
  return notes::guarded(0.0, [&] { return vega(unpacked(DEAL_ARGS, FUNDING_ARGS), seed, i); });
}
static_assert(std::is_same_v<decltype(&Coupon_Tessel_Swap_Vega), Coupon_Tessel_Swap_Vega_fn>);

NOTES_EXPORT double NOTES_CALL Coupon_Tessel_Swap_Cross(int32_t seed, int32_t i, int32_t m,
                                                        COUPON_TESSEL_SWAP_DEAL_PARAMS,
                                                        COUPON_TESSEL_SWAP_FUNDING_PARAMS) {
  return notes::guarded(0.0, [&] { return crossGamma(unpacked(DEAL_ARGS, FUNDING_ARGS), seed, i, m); });
}
static_assert(std::is_same_v<decltype(&Coupon_Tessel_Swap_Cross), Coupon_Tessel_Swap_Cross_fn>);

NOTES_EXPORT double NOTES_CALL Coupon_Tessel_Swap_Theta(int32_t seed, COUPON_TESSEL_SWAP_DEAL_PARAMS,
                                                        COUPON_TESSEL_SWAP_FUNDING_PARAMS) {
  return notes::guarded(0.0, [&] { return theta(unpacked(DEAL_ARGS, FUNDING_ARGS), seed); });
}
static_assert(std::is_same_v<decltype(&Coupon_Tessel_Swap_Theta), Coupon_Tessel_Swap_Theta_fn>);

NOTES_EXPORT double NOTES_CALL Coupon_Tessel_Swap_Rho(int32_t seed, COUPON_TESSEL_SWAP_DEAL_PARAMS,
                                                      COUPON_TESSEL_SWAP_FUNDING_PARAMS) {
  // Qualified because the deal parameter `rho` from COUPON_TESSEL_SWAP_DEAL_PARAMS hides the
  // function name inside this lambda.
  return notes::guarded(0.0, [&] { return notes::coupon_tessel_swap::rho(unpacked(DEAL_ARGS, FUNDING_ARGS), seed); });
}
static_assert(std::is_same_v<decltype(&Coupon_Tessel_Swap_Rho), Coupon_Tessel_Swap_Rho_fn>);
