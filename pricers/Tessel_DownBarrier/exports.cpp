// Tessel_DownBarrier exports: the value engine, the Greek family around it and the checking main
// entry.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "common/boundary.h"
#include "common/greeks.h"
#include "deal.h"
#include "equity/util_paths/slots.h"
#include "notes/Tessel_DownBarrier.h"

namespace {

using notes::down_barrier::Deal;
using notes::down_barrier::HostArgs;
using notes::down_barrier::kAssets;

// Two assets: delta with a 1 % bump, gamma and cross gamma with a 10 % bump, a cross matrix.
constexpr notes::greeks::Member kMember{0.01, 0.1, true};

// What an entry returns when its working storage cannot be had: no price (NaN) from the unchecked
// entries, -400 (nothing written) from the main entry.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
constexpr int16_t kNoStorage = notes::WorkingMemoryUnavailable;

using notes::util_paths::SlotArrays;

// One engine run of the deal on a (possibly bumped) market, restarting the generator with `seed`;
// its slots go to scratch arrays.
notes::util_paths::ScratchRun<Deal, decltype(&notes::down_barrier::value)> run(int16_t seed, const Deal& deal) {
  return {seed, deal, notes::down_barrier::slotCount(deal), &notes::down_barrier::value};
}

// The unchecked entries: `body` gets the deal, or the entry returns 0 for arguments the engine
// cannot run on (see runnable).
template <class Body>
double unchecked(const HostArgs& args, Body body) {
  return notes::guarded(kNoValue, [&] {
    if (!notes::down_barrier::runnable(args)) return 0.0;
    return body(notes::down_barrier::viewOf(args));
  });
}

}  // namespace

// Arguments 2 to 25 of every entry, as the entries declare them and as the HostArgs they make.
// The static_asserts below hold each entry to its typedef in the public header.
#define DOWN_BARRIER_INPUTS                                                                          \
  const double *spots, const double *pastLevels, int16_t avgWindow, int16_t nPastLevels,             \
      const double *curveTenors, const double *driftRates, const double *discountRates,              \
      int16_t nCurve, const double *volTenors, const double *vols, int16_t nVol,                     \
      const double *correlation, const double *dividendYield, const double *autocallLevel,           \
      const double *dailyCallLevel, double kiBarrier, const double *redemptionAmount,                \
      const double *obsCoupon, const int16_t *obsDays, const int16_t *payDays, int16_t nObs,         \
      int16_t redeemedFlag, int16_t knockedIn, double nPaths
#define DOWN_BARRIER_HOST_ARGS                                                                       \
  HostArgs{spots,         pastLevels,       avgWindow,   nPastLevels,  curveTenors,   driftRates,    \
           discountRates, nCurve,           volTenors,   vols,         nVol,          correlation,   \
           dividendYield, autocallLevel,    dailyCallLevel, kiBarrier, redemptionAmount, obsCoupon,  \
           obsDays,       payDays,          nObs,        redeemedFlag, knockedIn,     nPaths}

NOTES_EXPORT double NOTES_CALL Tessel_DownBarrier_Value(int16_t seed, DOWN_BARRIER_INPUTS, double* probBySlot,
                                                        double* amountBySlot) {
  return unchecked(DOWN_BARRIER_HOST_ARGS, [&](const Deal& deal) {
    SlotArrays slots(notes::down_barrier::slotCount(deal));
    const double price = notes::down_barrier::value(seed, deal, slots.slots());
    slots.copyTo(probBySlot, amountBySlot);
    return price;
  });
}
static_assert(std::is_same_v<decltype(&Tessel_DownBarrier_Value), Tessel_DownBarrier_Value_fn>);

NOTES_EXPORT double NOTES_CALL Tessel_DownBarrier_Delta(int16_t seed, int16_t asset, DOWN_BARRIER_INPUTS) {
  return unchecked(DOWN_BARRIER_HOST_ARGS, [&](const Deal& deal) {
    return notes::greeks::delta(run(seed, deal), deal.market(), asset, kMember.deltaBump);
  });
}
static_assert(std::is_same_v<decltype(&Tessel_DownBarrier_Delta), Tessel_DownBarrier_Delta_fn>);

NOTES_EXPORT double NOTES_CALL Tessel_DownBarrier_Gamma(int16_t seed, int16_t asset, DOWN_BARRIER_INPUTS,
                                                        double price) {
  return unchecked(DOWN_BARRIER_HOST_ARGS, [&](const Deal& deal) {
    return notes::greeks::gamma(run(seed, deal), deal.market(), asset, kMember.gammaBump, price);
  });
}
static_assert(std::is_same_v<decltype(&Tessel_DownBarrier_Gamma), Tessel_DownBarrier_Gamma_fn>);

NOTES_EXPORT double NOTES_CALL Tessel_DownBarrier_Cross(int16_t seed, int16_t assetI, int16_t assetJ,
                                                        DOWN_BARRIER_INPUTS, double gammaI) {
  return unchecked(DOWN_BARRIER_HOST_ARGS, [&](const Deal& deal) {
    return notes::greeks::cross(run(seed, deal), deal.market(), assetI, assetJ, kMember.gammaBump, gammaI);
  });
}
static_assert(std::is_same_v<decltype(&Tessel_DownBarrier_Cross), Tessel_DownBarrier_Cross_fn>);

NOTES_EXPORT double NOTES_CALL Tessel_DownBarrier_Vega(int16_t seed, int16_t asset, DOWN_BARRIER_INPUTS) {
  return unchecked(DOWN_BARRIER_HOST_ARGS,
                   [&](const Deal& deal) { return notes::greeks::vega(run(seed, deal), deal.market(), asset); });
}
static_assert(std::is_same_v<decltype(&Tessel_DownBarrier_Vega), Tessel_DownBarrier_Vega_fn>);

int16_t NOTES_CALL Tessel_DownBarrier(int16_t seed, int16_t mode, DOWN_BARRIER_INPUTS, double* probBySlot,
                                      double* amountBySlot, double* price, double* delta, double* gamma,
                                      double* vega, double* cross) {
  return notes::guarded(kNoStorage, [&]() -> int16_t {
    const HostArgs args = DOWN_BARRIER_HOST_ARGS;
    const int16_t code = notes::down_barrier::checkInputs(args);
    if (code != notes::Success) return code;
    // Every result is gathered here first and reaches the host only once the whole call has run.
    // The slots come from the unbumped run; the bumped runs write theirs into scratch.
    const Deal deal = notes::down_barrier::viewOf(args);
    SlotArrays slots(notes::down_barrier::slotCount(deal));
    const auto priceRun = [&](const notes::greeks::Market& m) {
      return notes::down_barrier::value(seed, deal.on(m), slots.slots());
    };
    double p = 0.0, d[kAssets] = {}, g[kAssets] = {}, v[kAssets] = {}, c[kAssets * kAssets] = {};
    notes::greeks::mainEntry(kMember, mode, deal.market(), {&p, d, g, v, c}, [] { return notes::Success; },
                             priceRun, run(seed, deal));
    slots.copyTo(probBySlot, amountBySlot);
    *price = p;
    if (mode != 1) {
      std::copy(d, d + kAssets, delta);
      std::copy(g, g + kAssets, gamma);
      std::copy(v, v + kAssets, vega);
      std::copy(c, c + kAssets * kAssets, cross);
    }
    return notes::Success;
  });
}
static_assert(std::is_same_v<decltype(&Tessel_DownBarrier), Tessel_DownBarrier_fn>);
