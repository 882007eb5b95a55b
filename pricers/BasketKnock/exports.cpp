// BasketKnock exports: the value engine, the Greek family around it and the checking main entry.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "common/boundary.h"
#include "common/greeks.h"
#include "deal.h"
#include "notes/BasketKnock.h"

namespace {

using notes::basket_knock::Deal;
using notes::basket_knock::HostArgs;

// Delta, gamma, vega arrays and the cross-gamma matrix; 1 % bumps for all spot Greeks.
constexpr notes::greeks::Member kMember{0.01, 0.01, true};

// What an entry returns when its working storage cannot be had: no price (NaN) from the unchecked
// entries, code 0 (nothing written) from the main entry.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
constexpr int16_t kNoStorage = notes::WorkingMemoryUnavailable;

// One engine run of the deal on a (possibly bumped) market, restarting the generator with `seed`.
struct Run {
  int16_t seed;
  const Deal& deal;
  double operator()(const notes::greeks::Market& m) const { return notes::basket_knock::value(seed, deal.on(m)); }
};

// The unchecked entries: `body` gets the deal, or the entry returns 0 for arguments the engine
// cannot run on (see runnable).
template <class Body>
double unchecked(const HostArgs& args, Body body) {
  return notes::guarded(kNoValue, [&] {
    if (!notes::basket_knock::runnable(args)) return 0.0;
    return body(notes::basket_knock::viewOf(args));
  });
}

}  // namespace

// Arguments 2 to 23 of every entry, as the entries declare them and as the HostArgs they make.
// The static_asserts below hold each entry to its typedef in the public header.
#define KNOCK_INPUTS                                                                                 \
  const double *spots, const double *curveTenors, const double *driftRates,                          \
      const double *discountRates, int16_t nCurve, const double *volTenors, const double *vols,      \
      int16_t nVol, const double *correlation, const double *dividendYield, int16_t nAssets,         \
      double strike, double barrierLevel, double participation, double rebate, int16_t monitorDays,  \
      int16_t maturityDays, int16_t basketKind, const double *weights, int16_t optionType,           \
      int16_t barrierHit, double nPaths
#define KNOCK_HOST_ARGS                                                                              \
  HostArgs{spots,       curveTenors,   driftRates, discountRates, nCurve,       volTenors,           \
           vols,        nVol,          correlation, dividendYield, nAssets,     strike,              \
           barrierLevel, participation, rebate,     monitorDays,   maturityDays, basketKind,         \
           weights,     optionType,    barrierHit, nPaths}

NOTES_EXPORT double NOTES_CALL BasketKnock_Value(int16_t seed, KNOCK_INPUTS) {
  return unchecked(KNOCK_HOST_ARGS, [&](const Deal& deal) { return notes::basket_knock::value(seed, deal); });
}
static_assert(std::is_same_v<decltype(&BasketKnock_Value), BasketKnock_Value_fn>);

NOTES_EXPORT double NOTES_CALL BasketKnock_Delta(int16_t seed, int16_t asset, KNOCK_INPUTS) {
  return unchecked(KNOCK_HOST_ARGS, [&](const Deal& deal) {
    return notes::greeks::delta(Run{seed, deal}, deal.market(), asset, kMember.deltaBump);
  });
}
static_assert(std::is_same_v<decltype(&BasketKnock_Delta), BasketKnock_Delta_fn>);

NOTES_EXPORT double NOTES_CALL BasketKnock_Gamma(int16_t seed, int16_t asset, KNOCK_INPUTS, double price) {
  return unchecked(KNOCK_HOST_ARGS, [&](const Deal& deal) {
    return notes::greeks::gamma(Run{seed, deal}, deal.market(), asset, kMember.gammaBump, price);
  });
}
static_assert(std::is_same_v<decltype(&BasketKnock_Gamma), BasketKnock_Gamma_fn>);

NOTES_EXPORT double NOTES_CALL BasketKnock_Cross(int16_t seed, int16_t assetI, int16_t assetJ, KNOCK_INPUTS,
                                                 double gammaI) {
  return unchecked(KNOCK_HOST_ARGS, [&](const Deal& deal) {
    return notes::greeks::cross(Run{seed, deal}, deal.market(), assetI, assetJ, kMember.gammaBump, gammaI);
  });
}
static_assert(std::is_same_v<decltype(&BasketKnock_Cross), BasketKnock_Cross_fn>);

NOTES_EXPORT double NOTES_CALL BasketKnock_Vega(int16_t seed, int16_t asset, KNOCK_INPUTS) {
  return unchecked(KNOCK_HOST_ARGS,
                   [&](const Deal& deal) { return notes::greeks::vega(Run{seed, deal}, deal.market(), asset); });
}
static_assert(std::is_same_v<decltype(&BasketKnock_Vega), BasketKnock_Vega_fn>);

int16_t NOTES_CALL BasketKnock(int16_t seed, int16_t mode, KNOCK_INPUTS, double* price, double* delta,
                               double* gamma, double* vega, double* cross) {
  return notes::guarded(kNoStorage, [&]() -> int16_t {
    const HostArgs args = KNOCK_HOST_ARGS;
    const int16_t code = notes::basket_knock::checkInputs(args);
    if (code != notes::Success) return code;
    // Every result is gathered here first and reaches the host only once the whole call has run.
    const Deal deal = notes::basket_knock::viewOf(args);
    const std::size_t n = static_cast<std::size_t>(nAssets);
    double p = 0.0;
    std::vector<double> d(n), g(n), v(n), c(n * n);
    notes::greeks::mainEntry(kMember, mode, deal.market(), {&p, d.data(), g.data(), v.data(), c.data()},
                             [] { return notes::Success; }, Run{seed, deal});
    *price = p;
    if (mode != 1) {
      std::copy(d.begin(), d.end(), delta);
      std::copy(g.begin(), g.end(), gamma);
      std::copy(v.begin(), v.end(), vega);
      std::copy(c.begin(), c.end(), cross);
    }
    return notes::Success;
  });
}
static_assert(std::is_same_v<decltype(&BasketKnock), BasketKnock_fn>);
