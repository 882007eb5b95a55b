// Tessel_MC exports: the checks in their order, then the engine, then the host's result arrays.
#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "checks.h"
#include "common/result_codes.h"
#include "equity/step_down/deal.h"
#include "engine.h"
#include "notes/Tessel_MC.h"

using notes::tessel::RawDeal;

// Packs the host's arguments into a RawDeal and returns volatilityVega for the 1-based underlying
// `index`. It goes straight to the engine without checkDeal, so the checks and the zeroed outputs
// of Tessel_MC do not apply here.
NOTES_EXPORT double NOTES_CALL Tessel_MC_Vega(
    int16_t seed, int16_t index, const double* S0, const double* pastFixings, int16_t nAverage,
    int16_t nPastFixings, const double* t, const double* rf, const double* rd, int16_t nt, const double* t_vol,
    const double* vol, int16_t n_vol, const double* rho, const double* div, int16_t nStock, const double* X1,
    const double* X2, const double* X3, const double* upBarrier, double downBarrier, const double* lowAmount,
    const double* midAmount, const double* highAmount, const double* periodCoupon, const int16_t* dates,
    const int16_t* pay_dates, int16_t nStrike, int16_t upBarrierFlag, int16_t downBarrierFlag,
    const int16_t* bUpHitted, int16_t bDownHitted, double nTrials, double max_loss, double lossGearing,
    int16_t upsideFlag) {
  // The braces fill RawDeal in its member order, so the order of the names here has to stay in
  // step with that declaration.
  const RawDeal raw{seed, S0, pastFixings, nAverage, nPastFixings, t, rf, rd, nt, t_vol, vol, n_vol,
                    rho, div, nStock, X1, X2, X3, upBarrier, downBarrier, lowAmount, midAmount,
                    highAmount, periodCoupon, dates, pay_dates, nStrike, upBarrierFlag, downBarrierFlag,
                    bUpHitted, bDownHitted, nTrials, max_loss, lossGearing, upsideFlag};
  return notes::tessel::volatilityVega(notes::tessel::viewOf(raw), index);
}
// Ties the definition to the function-pointer type in the public header, so a changed parameter
// fails the build rather than the host's call.
static_assert(std::is_same_v<decltype(&Tessel_MC_Vega), Tessel_MC_Vega_fn>);

// ResultType 1 values price-only; any other accepted type also fills delta, gamma, crossGamma and
// vega.
int16_t NOTES_CALL Tessel_MC(int16_t seed, int16_t ResultType, const double* S0, const double* pastFixings,
                             int16_t nAverage, int16_t nPastFixings, const double* t, const double* rf,
                             const double* rd, int16_t nt, const double* t_vol, const double* vol, int16_t n_vol,
                             const double* rho, const double* div, int16_t nStock, const double* X1,
                             const double* X2, const double* X3, const double* upBarrier, double downBarrier,
                             const double* lowAmount, const double* midAmount, const double* highAmount,
                             const double* periodCoupon, const int16_t* dates, const int16_t* pay_dates,
                             int16_t nStrike, int16_t upBarrierFlag, int16_t downBarrierFlag,
                             const int16_t* bUpHitted, int16_t bDownHitted, double nTrials, double max_loss,
                             double lossGearing, int16_t upsideFlag, double* p, double* cf, double* price,
                             double* delta, double* gamma, double* vega, double* crossGamma) {
  if (nt < 1) return notes::CurveTooShort;
  const RawDeal raw{seed, S0, pastFixings, nAverage, nPastFixings, t, rf, rd, nt, t_vol, vol, n_vol,
                    rho, div, nStock, X1, X2, X3, upBarrier, downBarrier, lowAmount, midAmount,
                    highAmount, periodCoupon, dates, pay_dates, nStrike, upBarrierFlag, downBarrierFlag,
                    bUpHitted, bDownHitted, nTrials, max_loss, lossGearing, upsideFlag};
  const notes::tessel::Deal deal = notes::tessel::viewOf(raw);
  // The first failing check's code is returned before any output array is written.
  const int16_t code = notes::tessel::checkDeal(deal, ResultType);
  if (code != notes::Success) return code;

  // One outcome slot per observation for early redemption, then slot nStrike for maturity without
  // loss and nStrike + 1 for the loss branch; with nStrike 6 there are 8 slots.
  const std::size_t n = static_cast<std::size_t>(nStock), outcomes = static_cast<std::size_t>(nStrike) + 2;
  *price = 0.0;
  std::fill_n(delta, n, 0.0);
  std::fill_n(gamma, n, 0.0);
  std::fill_n(vega, n, 0.0);
  std::fill_n(crossGamma, n * n, 0.0);

  // The spans view the host's own arrays; crossGamma is n x n, row by row.
  const notes::tessel::Results results{{p, outcomes}, {cf, outcomes}, price, {delta, n}, {gamma, n},
                                       {crossGamma, n * n}};
  if (ResultType == 1) return notes::tessel::monteCarloEngine(deal, notes::tessel::Mode::PriceOnly, results);
  // Bumped-path mode, followed by two extra price-only revaluations per underlying for vega.
  const int16_t result = notes::tessel::monteCarloEngine(deal, notes::tessel::Mode::BumpedGreeks, results);
  // The vega of each underlying is the vega export's value on the same arguments.
  for (int16_t i = 1; i <= nStock; ++i) vega[i - 1] = notes::tessel::volatilityVega(deal, i);
  // Returns the engine's code; the vega loop does not change it.
  return result;
}
static_assert(std::is_same_v<decltype(&Tessel_MC), Tessel_MC_fn>);
