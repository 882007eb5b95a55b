// SecondChanceOption exports: the value engine, the Greek family around it and the checking main
// entry.
#include <cstdint>
#include <limits>
#include <type_traits>

#include "common/boundary.h"
#include "common/greeks.h"
#include "deal.h"
#include "equity/util_paths/slots.h"
#include "notes/SecondChanceOption.h"

namespace {

using notes::second_chance::Deal;
using notes::second_chance::HostArgs;

// One asset: delta with a 1 % bump, gamma with a 10 % bump, no cross matrix.
constexpr notes::greeks::Member kMember{0.01, 0.1, false};

// What an entry returns when its working storage cannot be had: no price (NaN) from the unchecked
// entries, code 0 (nothing written) from the main entry.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
constexpr int16_t kNoStorage = notes::WorkingMemoryUnavailable;

using notes::util_paths::SlotArrays;

// One engine run of the deal on a (possibly bumped) market, restarting the generator with `seed`;
// its slots go to scratch arrays.
notes::util_paths::ScratchRun<Deal, decltype(&notes::second_chance::value)> run(int16_t seed, const Deal& deal) {
  return {seed, deal, notes::second_chance::slotCount(deal), &notes::second_chance::value};
}

// The unchecked entries: `body` gets the deal, or the entry returns 0 for arguments the engine
// cannot run on (see runnable).
template <class Body>
double unchecked(const HostArgs& args, Body body) {
  return notes::guarded(kNoValue, [&] {
    if (!notes::second_chance::runnable(args)) return 0.0;
    return body(notes::second_chance::viewOf(args));
  });
}

}  // namespace

// Arguments 2 to 20 of every entry, as the entries declare them and as the HostArgs they make.
// The static_asserts below hold each entry to its typedef in the public header.
#define SECOND_CHANCE_INPUTS                                                                         \
  double level, const double *pastLevels, int16_t avgWindow, int16_t nPastLevels,                    \
      const double *curveTenors, const double *driftRates, const double *discountRates,              \
      int16_t nCurve, const double *volTenors, const double *vols, int16_t nVol,                     \
      double dividendYield, double firstChanceLevel, double earlyCap, const int16_t *obsDays,        \
      const int16_t *payDays, int16_t nObs, const double *participations, double nPaths
#define SECOND_CHANCE_HOST_ARGS                                                                      \
  HostArgs{level,         pastLevels, avgWindow,     nPastLevels,      curveTenors, driftRates,      \
           discountRates, nCurve,     volTenors,     vols,             nVol,        dividendYield,   \
           firstChanceLevel, earlyCap, obsDays,      payDays,          nObs,        participations,  \
           nPaths}

NOTES_EXPORT double NOTES_CALL SecondChanceOption_Value(int16_t seed, SECOND_CHANCE_INPUTS, double* probBySlot,
                                                        double* amountBySlot) {
  return unchecked(SECOND_CHANCE_HOST_ARGS, [&](const Deal& deal) {
    SlotArrays slots(notes::second_chance::slotCount(deal));
    const double price = notes::second_chance::value(seed, deal, slots.slots());
    slots.copyTo(probBySlot, amountBySlot);
    return price;
  });
}
static_assert(std::is_same_v<decltype(&SecondChanceOption_Value), SecondChanceOption_Value_fn>);

NOTES_EXPORT double NOTES_CALL SecondChanceOption_Delta(int16_t seed, int16_t asset, SECOND_CHANCE_INPUTS) {
  return unchecked(SECOND_CHANCE_HOST_ARGS, [&](const Deal& deal) {
    return notes::greeks::delta(run(seed, deal), deal.market(), asset, kMember.deltaBump);
  });
}
static_assert(std::is_same_v<decltype(&SecondChanceOption_Delta), SecondChanceOption_Delta_fn>);

NOTES_EXPORT double NOTES_CALL SecondChanceOption_Gamma(int16_t seed, int16_t asset, SECOND_CHANCE_INPUTS,
                                                        double price) {
  return unchecked(SECOND_CHANCE_HOST_ARGS, [&](const Deal& deal) {
    return notes::greeks::gamma(run(seed, deal), deal.market(), asset, kMember.gammaBump, price);
  });
}
static_assert(std::is_same_v<decltype(&SecondChanceOption_Gamma), SecondChanceOption_Gamma_fn>);

NOTES_EXPORT double NOTES_CALL SecondChanceOption_Vega(int16_t seed, int16_t asset, SECOND_CHANCE_INPUTS) {
  return unchecked(SECOND_CHANCE_HOST_ARGS,
                   [&](const Deal& deal) { return notes::greeks::vega(run(seed, deal), deal.market(), asset); });
}
static_assert(std::is_same_v<decltype(&SecondChanceOption_Vega), SecondChanceOption_Vega_fn>);

int16_t NOTES_CALL SecondChanceOption(int16_t seed, int16_t mode, SECOND_CHANCE_INPUTS, double* probBySlot,
                                      double* amountBySlot, double* price, double* delta, double* gamma,
                                      double* vega) {
  return notes::guarded(kNoStorage, [&]() -> int16_t {
    const HostArgs args = SECOND_CHANCE_HOST_ARGS;
    const int16_t code = notes::second_chance::checkInputs(args);
    if (code != notes::Success) return code;
    // Every result is gathered here first and reaches the host only once the whole call has run.
    // The slots come from the unbumped run; the bumped runs write theirs into scratch.
    const Deal deal = notes::second_chance::viewOf(args);
    SlotArrays slots(notes::second_chance::slotCount(deal));
    const auto priceRun = [&](const notes::greeks::Market& m) {
      return notes::second_chance::value(seed, deal.on(m), slots.slots());
    };
    double p = 0.0, d = 0.0, g = 0.0, v = 0.0;
    notes::greeks::mainEntry(kMember, mode, deal.market(), {&p, &d, &g, &v, nullptr},
                             [] { return notes::Success; }, priceRun, run(seed, deal));
    slots.copyTo(probBySlot, amountBySlot);
    *price = p;
    if (mode != 1) *delta = d, *gamma = g, *vega = v;
    return notes::Success;
  });
}
static_assert(std::is_same_v<decltype(&SecondChanceOption), SecondChanceOption_fn>);
