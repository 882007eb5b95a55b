// TesselSpread export: the checks, the price and slots of one value run and the six Greeks of the
// bump-and-revalue family, in one entry.
#include <cstdint>
#include <type_traits>

#include "common/boundary.h"
#include "common/greeks.h"
#include "deal.h"
#include "equity/util_paths/slots.h"
#include "notes/TesselSpread.h"

namespace {

using notes::spread::Deal;
using notes::spread::kAssets;

// Delta and gamma with 1 % bumps, vega per asset, no cross term.
constexpr notes::greeks::Member kMember{0.01, 0.01, false};

}  // namespace

int16_t NOTES_CALL TesselSpread(int16_t seed, int16_t mode, double level1, double level2, const double* curveTenors,
                                const double* driftRates1, const double* driftRates2, const double* discountRates,
                                int16_t nCurve, const double* volTenors, const double* vols1, const double* vols2,
                                int16_t nVol, double correlation, double dividendYield1, double dividendYield2,
                                const double* autocallLevel, double kiBarrier, const double* redemptionAmount,
                                const double* obsCoupon, const int16_t* obsDays, const int16_t* payDays,
                                int16_t nObs, int16_t spreadType, int16_t knockedIn, double nPaths, double maxLoss,
                                double* probBySlot, double* amountBySlot, double* price, double* delta1,
                                double* delta2, double* gamma1, double* gamma2, double* vega1, double* vega2) {
  return notes::guarded<int16_t>(notes::WorkingMemoryUnavailable, [&]() -> int16_t {
    const notes::spread::HostArgs args{level1,         level2,         curveTenors,   driftRates1, driftRates2,
                                       discountRates,  nCurve,         volTenors,     vols1,       vols2,
                                       nVol,           correlation,    dividendYield1, dividendYield2,
                                       autocallLevel,  kiBarrier,      redemptionAmount, obsCoupon, obsDays,
                                       payDays,        nObs,           spreadType,    knockedIn,   nPaths,
                                       maxLoss};
    const int16_t code = notes::spread::checkInputs(args);
    if (code != notes::Success) return code;
    // Every result is gathered here first and reaches the host only once the whole call has run.
    // The slots come from the unbumped run; the bumped runs write theirs into scratch.
    const Deal deal = notes::spread::dealOf(args);
    const std::size_t slotCount = notes::spread::slotCount(deal);
    notes::util_paths::SlotArrays slots(slotCount);
    const auto priceRun = [&](const notes::greeks::Market& m) {
      return notes::spread::value(seed, deal.on(m), slots.slots());
    };
    double p = 0.0, d[kAssets] = {}, g[kAssets] = {}, v[kAssets] = {};
    notes::greeks::mainEntry(kMember, mode, deal.market(), {&p, d, g, v, nullptr}, [] { return notes::Success; },
                             priceRun,
                             notes::util_paths::ScratchRun{seed, deal, slotCount, &notes::spread::value});
    slots.copyTo(probBySlot, amountBySlot);
    *price = p;
    if (mode != 1) {
      *delta1 = d[0], *delta2 = d[1];
      *gamma1 = g[0], *gamma2 = g[1];
      *vega1 = v[0], *vega2 = v[1];
    }
    return notes::Success;
  });
}
static_assert(std::is_same_v<decltype(&TesselSpread), TesselSpread_fn>);
