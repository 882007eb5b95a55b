// Coupon_Tessel exports: the dump log and the checks in their order, then the valuation.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "common/dump_log.h"
#include "common/par_curve.h"
#include "engine.h"
#include "entry.h"
#include "notes/Coupon_Tessel.h"

namespace {

using namespace notes::coupon_tessel;

// The deal arguments, passed on in their declared order.
#define DEAL_ARGS                                                                                               \
  S0, t, rf, rd, nt, t_vol, vol, n_vol, rho, div, nStock, X1, X2, X3, X4, upBarrier, downBarrier, a1, a2, a3, a4, \
      b1, b2, b3, b4, dates, pay_dates, nStrike, upBarrierFlag, downBarrierFlag, bUpHitted, bDownHitted,           \
      coupon_Barrier, coupon_dates, coupon_pay_dates, coupon, n_coupon, coupon_downBarrierFlag,                   \
      coupon_bDownHitted, nTrials, max_loss, max_profit, SC, fixedFlag

Deal makeDeal(COUPON_TESSEL_DEAL_PARAMS) {
  Deal d;
  const int64_t stocks = nStock, strikes = nStrike, coupons = n_coupon;
  d.S0 = view(S0, stocks);
  d.t = view(t, nt);
  d.rf = view(rf, stocks * nt);
  d.rd = view(rd, nt);
  d.t_vol = view(t_vol, n_vol);
  d.vol = view(vol, stocks * n_vol);
  d.rho = view(rho, stocks * stocks);
  d.div = view(div, stocks);
  d.nt = nt;
  d.n_vol = n_vol;
  d.nStock = nStock;
  d.X = {view(X1, strikes * stocks), view(X2, strikes * stocks), view(X3, strikes * stocks),
         view(X4, strikes * stocks)};
  d.a = {view(a1, strikes + 2), view(a2, strikes + 2), view(a3, strikes + 2), view(a4, strikes + 2)};
  d.b = {view(b1, strikes + 2), view(b2, strikes + 2), view(b3, strikes + 2), view(b4, strikes + 2)};
  d.upBarrier = view(upBarrier, strikes);
  d.dates = view(dates, strikes);
  d.pay_dates = view(pay_dates, strikes);
  d.nStrike = nStrike;
  d.downBarrier = downBarrier;
  d.upBarrierFlag = upBarrierFlag;
  d.downBarrierFlag = downBarrierFlag;
  d.bUpHitted = view(bUpHitted, stocks);
  d.bDownHitted = bDownHitted;
  d.coupon_Barrier = view(coupon_Barrier, coupons);
  d.coupon_dates = view(coupon_dates, coupons);
  d.coupon_pay_dates = view(coupon_pay_dates, coupons);
  d.coupon = view(coupon, coupons + 1);
  d.n_coupon = n_coupon;
  d.coupon_downBarrierFlag = coupon_downBarrierFlag;
  d.coupon_bDownHitted = coupon_bDownHitted;
  d.nTrials = nTrials;
  d.max_loss = max_loss;
  d.max_profit = max_profit;
  d.SC = view(SC, stocks);
  d.fixedFlag = fixedFlag;
  return d;
}

Results makeResults(const Deal& d, double* p, double* cf, double* couponP, double* couponCf, double* price) {
  const std::size_t slots = sizeOf(d.nStrike + 2), couponSlots = sizeOf(d.n_coupon + 1);
  return Results{{p, slots}, {cf, slots}, {}, {couponP, couponSlots}, {couponCf, couponSlots}, {}, price};
}

// Zero-rate copies of the host's par curves: the discount curve and each underlying's drift curve.
struct ZeroCurves {
  std::vector<double> rf, rd;
  explicit ZeroCurves(const Deal& d) : rf(d.rf.size()), rd(d.rd.size()) {
    using notes::curve::Bootstrap;
    notes::curve::parToZero(d.t, d.rd, rd, Bootstrap::TenorGrid);
    for (int k = 0; k < d.nStock; ++k)
      notes::curve::parToZero(d.t, d.driftRow(k), std::span<double>(rf).subspan(static_cast<std::size_t>(k) * d.nt, d.nt),
                              Bootstrap::TenorGrid);
  }
};

}  // namespace

int32_t NOTES_CALL Coupon_Tessel(int32_t seed, int32_t ResultType, COUPON_TESSEL_DEAL_PARAMS, int32_t text_flag,
                                 double* p, double* cf, double* coupon_p, double* coupon_cf, double* ResultPrice) {
  const Deal received = makeDeal(DEAL_ARGS);
  const auto log = text_flag == 1 ? notes::log::DumpLog::timestamped("Coupon_Tessel") : notes::log::DumpLog();
  logInputs(log, seed, ResultType, received, text_flag);

  const int32_t failed = firstFailingCheck(received, ResultType);
  if (failed != 0) return failed;

  const ZeroCurves zeros(received);
  Deal deal = received;
  deal.rf = zeros.rf;
  deal.rd = zeros.rd;
  const Results out = makeResults(deal, p, cf, coupon_p, coupon_cf, ResultPrice);

  int32_t code;
  std::span<double> resultPrice;
  if (ResultType == 1) {
    resultPrice = {ResultPrice, 1};
    code = value(deal, seed, out);
  } else {
    resultPrice = {ResultPrice, sizeOf(5 * static_cast<int64_t>(nStock) + 3)};
    code = valueWithSensitivities(deal, seed, out, resultPrice);
  }
  logResults(log, resultPrice, deal, p, cf, coupon_p, coupon_cf);
  return code;
}
static_assert(std::is_same_v<decltype(&Coupon_Tessel), Coupon_Tessel_fn>);

NOTES_EXPORT int32_t NOTES_CALL Coupon_Tessel_Value(int32_t seed, COUPON_TESSEL_DEAL_PARAMS, double* p, double* cf,
                                                    double* coupon_p, double* coupon_cf, double* price) {
  const Deal deal = makeDeal(DEAL_ARGS);
  return value(deal, seed, makeResults(deal, p, cf, coupon_p, coupon_cf, price));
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
  Deal deal = makeDeal(DEAL_ARGS);
  deal.window = view(window, nStrike);
  Results out = makeResults(deal, p, cf, coupon_p, coupon_cf, price);
  out.obsDiscount = {obs_df, sizeOf(static_cast<int64_t>(nStrike) + 2)};
  out.couponDiscount = {coupon_df, sizeOf(n_coupon)};
  return simulate(deal, seed, out);
}
static_assert(std::is_same_v<decltype(&Coupon_Tessel_Continue), Coupon_Tessel_Continue_fn>);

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
  return notes::coupon_tessel::rho(makeDeal(DEAL_ARGS), seed);
}
static_assert(std::is_same_v<decltype(&Coupon_Tessel_Rho), Coupon_Tessel_Rho_fn>);
