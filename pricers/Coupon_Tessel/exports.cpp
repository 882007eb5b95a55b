// Coupon_Tessel exports: the dump log and the checks in their order, then the valuation.
#include <cstdint>
#include <type_traits>

#include "common/dump_log.h"
#include "engine.h"
#include "entry.h"
#include "equity/coupon_note/host_deal.h"
#include "notes/Coupon_Tessel.h"

namespace {

using namespace notes::coupon_tessel;

// The deal arguments, passed on in their declared order.
#define DEAL_ARGS                                                                                               \
  S0, t, rf, rd, nt, t_vol, vol, n_vol, rho, div, nStock, X1, X2, X3, X4, upBarrier, downBarrier, a1, a2, a3, a4, \
      b1, b2, b3, b4, dates, pay_dates, nStrike, upBarrierFlag, downBarrierFlag, bUpHitted, bDownHitted,           \
      coupon_Barrier, coupon_dates, coupon_pay_dates, coupon, n_coupon, coupon_downBarrierFlag,                   \
      coupon_bDownHitted, nTrials, max_loss, max_profit, SC, fixedFlag

// Packs the host's arguments, in DEAL_ARGS order, into a HostDeal and returns the Deal view of it.
// Every export builds its deal this way, so an argument added to COUPON_TESSEL_DEAL_PARAMS must
// also go into DEAL_ARGS at the same position.
Deal makeDeal(COUPON_TESSEL_DEAL_PARAMS) { return viewOf(HostDeal{DEAL_ARGS}); }

}  // namespace

int32_t NOTES_CALL Coupon_Tessel(int32_t seed, int32_t ResultType, COUPON_TESSEL_DEAL_PARAMS, int32_t text_flag,
                                 double* p, double* cf, double* coupon_p, double* coupon_cf, double* ResultPrice) {
  const Deal received = makeDeal(DEAL_ARGS);
  // Only text_flag 1 opens a timestamped log; 0, 2 or -1 give a default log, which the log
  // functions skip at once.
  const auto log = text_flag == 1 ? notes::log::DumpLog::timestamped("Coupon_Tessel") : notes::log::DumpLog();
  // Inputs are logged before the checks run, so a rejected call still leaves its input lines in
  // the log.
  logInputs(log, seed, ResultType, received, text_flag);

  const int32_t failed = firstFailingCheck(received, ResultType);
  // A failed check returns before any output is touched, so p, cf and ResultPrice keep what the
  // host put there.
  if (failed != 0) return failed;

  // The host passes rf and rd as par rates; `zeros` holds the zero-rate curves built from them,
  // and `deal` is the received deal read on those curves, which the valuation expects.
  const ZeroCurves zeros(received);
  const Deal deal = zeros.on(received);
  const Results out = resultsOf(deal, p, cf, coupon_p, coupon_cf, ResultPrice);

  int32_t code;
  std::span<double> resultPrice;
  // The checks let only 1 and 2 through. Type 1 writes the price alone into ResultPrice[0].
  if (ResultType == 1) {
    resultPrice = {ResultPrice, 1};
    code = value(deal, seed, out);
  } else {
    // 5 nStock + 3 entries: price, then deltas, gammas, vegas, theta, rho, vannas and volgas. For
    // example, nStock 2 gives 13. The product is formed in 64 bits before sizeOf.
    resultPrice = {ResultPrice, sizeOf(5 * static_cast<int64_t>(nStock) + 3)};
    code = valueWithSensitivities(deal, seed, out, resultPrice);
  }
  // Results are logged only after a valuation, using the span length chosen for this result type.
  logResults(log, resultPrice, deal, p, cf, coupon_p, coupon_cf);
  return code;
}
// Each static_assert ties an export to the function type declared in the header, so a signature
// changed on one side alone fails to compile.
static_assert(std::is_same_v<decltype(&Coupon_Tessel), Coupon_Tessel_fn>);

// Runs no checks and writes no dump log, and reads rf and rd directly as zero rates.
NOTES_EXPORT int32_t NOTES_CALL Coupon_Tessel_Value(int32_t seed, COUPON_TESSEL_DEAL_PARAMS, double* p, double* cf,
                                                    double* coupon_p, double* coupon_cf, double* price) {
  const Deal deal = makeDeal(DEAL_ARGS);
  return value(deal, seed, resultsOf(deal, p, cf, coupon_p, coupon_cf, price));
}
static_assert(std::is_same_v<decltype(&Coupon_Tessel_Value), Coupon_Tessel_Value_fn>);

NOTES_EXPORT int32_t NOTES_CALL Coupon_Tessel_Continue(
    int32_t seed, const double* S0, const double* t, const double* rf, const double* rd, int32_t nt,
    const double* t_vol, const double* vol, int32_t n_vol, const double* rho, const double* div, int32_t nStock,
    const double* X1, const double* X2, const double* X3, const double* X4, const double* upBarrier,
    double downBarrier, const double* a1, const double* a2, const double* a3, const double* a4, const double* b1,
    const double* b2, const double* b3, const double* b4, const int32_t* dates, const int32_t* pay_dates,
    const int32_t* window, int32_t nStrike, int32_t upBarrierFlag, int32_t downBarrierFlag,
    const int32_t* bUpHitted, int32_t bDownHitted, const double* coupon_Barrier, const int32_t* coupon_dates,
    const int32_t* coupon_pay_dates, const double* coupon, int32_t n_coupon, int32_t coupon_downBarrierFlag,
    int32_t coupon_bDownHitted, double nTrials, double max_loss, double max_profit, double* p, double* cf,
    double* obs_df, double* coupon_p, double* coupon_cf, double* coupon_df, double* price) {
  const double* SC = nullptr;  // the simulation reads no fixings
  const int32_t fixedFlag = 0;
  // DEAL_ARGS names SC and fixedFlag, which this export does not take; the two locals above supply
  // them.
  Deal deal = makeDeal(DEAL_ARGS);
  // One window length per observation. The simulation treats a length below 1 as 1, so 0 and 1
  // observe the same single day.
  deal.window = view(window, nStrike);
  Results out = resultsOf(deal, p, cf, coupon_p, coupon_cf, price);
  // One slot per observation plus two maturity slots. The simulation fills only the slots its
  // paths reached, and the rest keep the host's values.
  out.obsDiscount = {obs_df, sizeOf(static_cast<int64_t>(nStrike) + 2)};
  out.couponDiscount = {coupon_df, sizeOf(n_coupon)};
  // Goes straight to the simulation, so no observation is settled from fixings.
  return simulate(deal, seed, out);
}
static_assert(std::is_same_v<decltype(&Coupon_Tessel_Continue), Coupon_Tessel_Continue_fn>);

// The sensitivity exports take rates as zero rates and run no checks. An index outside 1 .. nStock
// gives 0.
NOTES_EXPORT double NOTES_CALL Coupon_Tessel_Delta(int32_t seed, int32_t i, COUPON_TESSEL_DEAL_PARAMS) {
  return delta(makeDeal(DEAL_ARGS), seed, i);
}
static_assert(std::is_same_v<decltype(&Coupon_Tessel_Delta), Coupon_Tessel_Delta_fn>);

NOTES_EXPORT double NOTES_CALL Coupon_Tessel_Gamma(int32_t seed, int32_t i, COUPON_TESSEL_DEAL_PARAMS) {
  return gamma(makeDeal(DEAL_ARGS), seed, i);
}
static_assert(std::is_same_v<decltype(&Coupon_Tessel_Gamma), Coupon_Tessel_Gamma_fn>);

NOTES_EXPORT double NOTES_CALL Coupon_Tessel_Cross(int32_t seed, int32_t i, int32_t m, COUPON_TESSEL_DEAL_PARAMS) {
  return crossGamma(makeDeal(DEAL_ARGS), seed, i, m);
}
static_assert(std::is_same_v<decltype(&Coupon_Tessel_Cross), Coupon_Tessel_Cross_fn>);

NOTES_EXPORT double NOTES_CALL Coupon_Tessel_Vega(int32_t seed, int32_t i, COUPON_TESSEL_DEAL_PARAMS) {
  return vega(makeDeal(DEAL_ARGS), seed, i);
}
static_assert(std::is_same_v<decltype(&Coupon_Tessel_Vega), Coupon_Tessel_Vega_fn>);

NOTES_EXPORT double NOTES_CALL Coupon_Tessel_Theta(int32_t seed, COUPON_TESSEL_DEAL_PARAMS) {
  return theta(makeDeal(DEAL_ARGS), seed);
}
static_assert(std::is_same_v<decltype(&Coupon_Tessel_Theta), Coupon_Tessel_Theta_fn>);

NOTES_EXPORT double NOTES_CALL Coupon_Tessel_Rho(int32_t seed, COUPON_TESSEL_DEAL_PARAMS) {
  // Qualified because the parameter `rho` from COUPON_TESSEL_DEAL_PARAMS hides the function of
  // that name.
  return notes::coupon_tessel::rho(makeDeal(DEAL_ARGS), seed);
}
static_assert(std::is_same_v<decltype(&Coupon_Tessel_Rho), Coupon_Tessel_Rho_fn>);
