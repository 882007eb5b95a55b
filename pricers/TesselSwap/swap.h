// TesselSwap's terms and valuation: the step-down autocallable without its principal (the equity
// leg) against the funding leg.
#pragma once

#include <cstdint>
#include <span>

#include "common/greeks.h"
#include "equity/step_down/deal.h"

namespace notes::tesselswap {

using tessel::Deal;

// The funding leg as the host passes it: curves as par rates.
struct FundingArgs {
  std::span<const double> tenors, forecast, discount;  // IR_nt each
  std::span<const int16_t> payDays;                    // IR_nDates
  int IR_nt = 0, IR_nDates = 0;
  int16_t indexTenor = 0;
  double spread = 0.0;
  int16_t prevDays = 0;
  double prevRate = 0.0;
};

struct SwapDeal {
  Deal note;  // curves as par rates; `note.seed` is the valuation's seed
  FundingArgs funding;

  // The bump-and-revalue market of the sensitivities, and the swap on a bumped one.
  greeks::Market market() const {
    return {note.s0.data(), note.vol.data(), note.nStock, note.nVol};
  }
  SwapDeal on(const greeks::Market& m) const {
    SwapDeal bumped = *this;
    bumped.note.s0 = {m.spots, note.s0.size()};
    bumped.note.vol = {m.vols, note.vol.size()};
    return bumped;
  }
};

// Value per 10,000 of notional; fills p and cf (nStrike + 2 each). A deal that cannot be simulated
// (nt, n_vol, nStock or nStrike below 1, nTrials not positive and finite) values nothing: 0, outputs
// zeroed, no random number drawn.
double value(const SwapDeal& deal, std::span<double> p, std::span<double> cf);

// The code of the first failing input check of the main entry, in its order, or 1.
int16_t checkSwap(const SwapDeal& deal);

}  // namespace notes::tesselswap
