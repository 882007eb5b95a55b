// TesselSwap exports: the valuation, the bump-and-revalue Greeks around it, and the checking main
// entry.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "common/boundary.h"
#include "common/greeks.h"
#include "common/result_codes.h"
#include "notes/TesselSwap.h"
#include "swap.h"

namespace {

using notes::greeks::Market;
using notes::tesselswap::FundingArgs;
using notes::tesselswap::SwapDeal;

// Delta on +-1 %, gamma and cross gamma on +-10 % of the level, a cross-gamma matrix.
constexpr notes::greeks::Member kMember{0.01, 0.1, true};

// Returned by the main entry when the daily paths do not fit in memory.
constexpr int16_t kOutOfMemory = notes::ObservationDaysOutOfRange;

// Non-positive counts from the host become 0, so every span built from them is empty rather than
// huge: -3 gives 0, 5 gives 5.
std::size_t sizeOf(long long n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

// Names, in order, the parameters that TESSELSWAP_NOTE_PARAMS declares after seed; RawDeal is
// brace-initialised from them by position, so the order must match its fields.
#define NOTE_ARGS                                                                                                \
  seed, S0, pastFixings, nAverage, nPastFixings, t, rf, rd, nt, t_vol, vol, n_vol, rho, div, nStock, X1, X2, X3, \
      upBarrier, downBarrier, lowAmount, midAmount, highAmount, periodCoupon, dates, pay_dates, nStrike,         \
      upBarrierFlag, downBarrierFlag, bUpHitted, bDownHitted, nTrials, max_loss, lossGearing, upsideFlag
#define FUNDING_ARGS \
  IR_t, IR_forecast, IR_discount, IR_nt, IR_Dates, IR_nDates, IR_TimePeriod, IR_Spread, IR_Prev_Date, IR_Prev_r

SwapDeal swapDeal(int16_t seed, TESSELSWAP_NOTE_PARAMS, TESSELSWAP_FUNDING_PARAMS) {
  // IR_nt sizes the three curve views and IR_nDates the payment-day view; both counts are also
  // kept as plain ints.
  const std::size_t points = sizeOf(IR_nt), periods = sizeOf(IR_nDates);
  return {notes::tessel::viewOf(notes::tessel::RawDeal{NOTE_ARGS}),
          FundingArgs{{IR_t, points}, {IR_forecast, points}, {IR_discount, points}, {IR_Dates, periods}, IR_nt,
                      IR_nDates, IR_TimePeriod, IR_Spread, IR_Prev_Date, IR_Prev_r}};
}

// One valuation of the swap on a (possibly bumped) market, with outputs nobody reads.
struct Run {
  // Held by reference, so a Run must not outlive the deal built inside the guarded lambda.
  const SwapDeal& deal;
  double operator()(const Market& m) const {
    // nStrike + 2 outcome slots: one per observation plus the good and knocked-in maturity
    // endings. They are filled and thrown away.
    std::vector<double> p(sizeOf(deal.note.nStrike + 2)), cf(p.size());
    // Every call draws from the thread's normal stream, so each bumped revaluation moves the
    // stream on; under seed 1 a later valuation depends on how many came before.
    return notes::tesselswap::value(deal.on(m), p, cf);
  }
};

}  // namespace

NOTES_EXPORT double NOTES_CALL TesselSwap_Value(int16_t seed, TESSELSWAP_NOTE_PARAMS, TESSELSWAP_FUNDING_PARAMS,
                                                double* p, double* cf) {
  // The first argument is what the guard returns in place of the lambda's result.
  return notes::guarded(0.0, [&] {
    const SwapDeal deal = swapDeal(NOTE_ARGS, FUNDING_ARGS);
    // The host's p and cf must each hold nStrike + 2 doubles; value writes all of them.
    const std::size_t outcomes = sizeOf(deal.note.nStrike + 2);
    // No input checks run here: a deal that cannot be simulated prices 0 with zeroed outputs.
    return notes::tesselswap::value(deal, {p, outcomes}, {cf, outcomes});
  });
}
// Ties the exported signature to the pointer type hosts load it by, so any mismatch fails to
// compile.
static_assert(std::is_same_v<decltype(&TesselSwap_Value), TesselSwap_Value_fn>);

NOTES_EXPORT double NOTES_CALL TesselSwap_Delta(int16_t seed, int16_t index, TESSELSWAP_NOTE_PARAMS,
                                                TESSELSWAP_FUNDING_PARAMS) {
  return notes::guarded(0.0, [&] {
    const SwapDeal deal = swapDeal(NOTE_ARGS, FUNDING_ARGS);
    // index counts underlyings from 1; an index outside 1 .. nStock values nothing.
    return notes::greeks::delta(Run{deal}, deal.market(), index, kMember.deltaBump);
  });
}
static_assert(std::is_same_v<decltype(&TesselSwap_Delta), TesselSwap_Delta_fn>);

NOTES_EXPORT double NOTES_CALL TesselSwap_Gamma(int16_t seed, int16_t index, TESSELSWAP_NOTE_PARAMS,
                                                TESSELSWAP_FUNDING_PARAMS, double V0) {
  return notes::guarded(0.0, [&] {
    const SwapDeal deal = swapDeal(NOTE_ARGS, FUNDING_ARGS);
    // V0 is the unbumped price the host already holds, saving a valuation.
    return notes::greeks::gamma(Run{deal}, deal.market(), index, kMember.gammaBump, V0);
  });
}
static_assert(std::is_same_v<decltype(&TesselSwap_Gamma), TesselSwap_Gamma_fn>);

NOTES_EXPORT double NOTES_CALL TesselSwap_Vega(int16_t seed, int16_t index, TESSELSWAP_NOTE_PARAMS,
                                               TESSELSWAP_FUNDING_PARAMS) {
  return notes::guarded(0.0, [&] {
    const SwapDeal deal = swapDeal(NOTE_ARGS, FUNDING_ARGS);
    return notes::greeks::vega(Run{deal}, deal.market(), index);
  });
}
static_assert(std::is_same_v<decltype(&TesselSwap_Vega), TesselSwap_Vega_fn>);

NOTES_EXPORT double NOTES_CALL TesselSwap_Cross(int16_t seed, int16_t i, int16_t j, TESSELSWAP_NOTE_PARAMS,
                                                TESSELSWAP_FUNDING_PARAMS, double gammaI) {
  return notes::guarded(0.0, [&] {
    const SwapDeal deal = swapDeal(NOTE_ARGS, FUNDING_ARGS);
    // gammaI is the gamma of underlying i; when i equals j it comes back unchanged.
    return notes::greeks::cross(Run{deal}, deal.market(), i, j, kMember.gammaBump, gammaI);
  });
}
static_assert(std::is_same_v<decltype(&TesselSwap_Cross), TesselSwap_Cross_fn>);

int16_t NOTES_CALL TesselSwap(int16_t seed, int16_t ResultType, TESSELSWAP_NOTE_PARAMS, TESSELSWAP_FUNDING_PARAMS,
                              double* p, double* cf, double* price, double* delta, double* gamma, double* vega,
                              double* crossGamma) {
  // kOutOfMemory is the code returned when the guarded work fails.
  return notes::guarded(kOutOfMemory, [&] {
    const SwapDeal deal = swapDeal(NOTE_ARGS, FUNDING_ARGS);
    // The price run writes the host's outcome arrays; the views are formed once the checks passed.
    const auto priceRun = [&](const Market& m) {
      const std::size_t outcomes = sizeOf(deal.note.nStrike + 2);
      return notes::tesselswap::value(deal.on(m), {p, outcomes}, {cf, outcomes});
    };
    // mainEntry runs checkSwap first and returns its code untouched by any valuation on failure.
    // Result type 1 writes the price, p and cf only; any other also fills the sensitivities, 31
    // valuations for three underlyings.
    return notes::greeks::mainEntry(kMember, ResultType, deal.market(), {price, delta, gamma, vega, crossGamma},
                                    [&] { return notes::tesselswap::checkSwap(deal); }, priceRun, Run{deal});
  });
}
static_assert(std::is_same_v<decltype(&TesselSwap), TesselSwap_fn>);
