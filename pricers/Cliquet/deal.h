// The cliquet note's inputs: the host's arguments as passed, and the sized view the engine reads.
#pragma once

#include <cstdint>
#include <span>

#include "common/greeks.h"
#include "equity/cliquet/family.h"
#include "equity/cliquet/market.h"

namespace notes::cliquet_note {

// Arguments 2 to 29 of every entry, in export order, exactly as the host passed them.
struct HostArgs {
  cliquet::MarketArgs market;  // arguments 2 to 13
  const int16_t* fixingDays;
  int16_t nFix;
  const int16_t* blockEnd;
  const int16_t* payDays;
  int16_t nPay;
  double target;
  int16_t periodType;
  const double* periodTerms;
  double accruedStart;
  double lastPaidLevel;
  int16_t runningTotal;
  double redemptionBonus;
  int16_t bestOrWorst;
  int16_t principalFlag;
  int16_t payStyle;
  double nPaths;
};

// The six period terms, in the host's order.
struct PeriodTerms {
  double strike, termA, termB, termC, hitAlready, addOn;
};

struct Deal {
  cliquet::Market market;
  std::span<const int16_t> fixingDays;  // nFix end days of the fixing periods
  std::span<const int16_t> blockEnd;    // nPay: last fixing period counted at each payment date
  std::span<const int16_t> payDays;     // nPay
  double target;
  int16_t periodType;
  PeriodTerms terms;
  double accruedStart;
  double lastPaidLevel;
  int16_t runningTotal;
  double redemptionBonus;
  int16_t bestOrWorst;
  int16_t principalFlag;
  int16_t payStyle;
  double nPaths;

  Deal on(const greeks::Market& m) const {
    Deal d = *this;
    d.market = market.on(m);
    return d;
  }
};

// First failing check of the main entry, in its fixed order, or Success.
int16_t checkInputs(const HostArgs& a);

// Price per 10,000 of notional, with the fraction of paths ending at each payment date and the
// mean discounted amount paid there. Restarts the normal stream with `seed` first.
cliquet::Valuation value(int16_t seed, const Deal& deal);

// The view of the host's arguments; negative counts give empty arrays.
Deal viewOf(const HostArgs& a);

// The product as the entry family sees it.
struct Product {
  using Args = HostArgs;
  using Deal = cliquet_note::Deal;
  static Deal viewOf(const Args& a) { return cliquet_note::viewOf(a); }
  static int16_t check(const Args& a) { return checkInputs(a); }
  static cliquet::Valuation value(int16_t seed, const Deal& d) { return cliquet_note::value(seed, d); }
};

}  // namespace notes::cliquet_note
