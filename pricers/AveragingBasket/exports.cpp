// AveragingBasket exports: the value engine, the Greek family around it and the checking main
// entry.
#include <cstdint>
#include <type_traits>

#include "common/greeks.h"
#include "deal.h"
#include "notes/AveragingBasket.h"

namespace {

using notes::basket::Deal;
using notes::basket::HostArgs;

// Delta, gamma and vega arrays, no cross matrix.
constexpr notes::greeks::Member kMember{0.01, 0.01, false};

// One engine run of the deal on a (possibly bumped) market, restarting the generator with `seed`.
struct Run {
  int16_t seed;
  const Deal& deal;
  double operator()(const notes::greeks::Market& m) const { return notes::basket::value(seed, deal.on(m)); }
};

}  // namespace

// Arguments 2 to 22 of every entry, as the entries declare them and as the HostArgs they make.
// The static_asserts below hold each entry to its typedef in the public header.
#define BASKET_INPUTS                                                                              \
  const double *spots, const double *curveTenors, const double *driftRates,                        \
      const double *discountRates, int16_t nCurve, const double *volTenors, const double *vols,    \
      int16_t nVol, const double *correlation, const double *dividendYield, int16_t nAssets,       \
      double strike, double participation, const int16_t *avgDays, int16_t nAvg,                   \
      int16_t maturityDays, const double *weights, const double *pastFixings, int16_t nPast,       \
      int16_t callPut, double nPaths
#define BASKET_HOST_ARGS                                                                           \
  HostArgs{spots,       curveTenors,  driftRates,    discountRates, nCurve,  volTenors,    vols,   \
           nVol,        correlation,  dividendYield, nAssets,       strike,  participation, avgDays, \
           nAvg,        maturityDays, weights,       pastFixings,   nPast,   callPut,      nPaths}

NOTES_EXPORT double NOTES_CALL AveragingBasket_Value(int16_t seed, BASKET_INPUTS) {
  const Deal deal = viewOf(BASKET_HOST_ARGS);
  return notes::basket::value(seed, deal);
}
static_assert(std::is_same_v<decltype(&AveragingBasket_Value), AveragingBasket_Value_fn>);

NOTES_EXPORT double NOTES_CALL AveragingBasket_Delta(int16_t seed, int16_t asset, BASKET_INPUTS) {
  const Deal deal = viewOf(BASKET_HOST_ARGS);
  return notes::greeks::delta(Run{seed, deal}, deal.market(), asset, kMember.deltaBump);
}
static_assert(std::is_same_v<decltype(&AveragingBasket_Delta), AveragingBasket_Delta_fn>);

NOTES_EXPORT double NOTES_CALL AveragingBasket_Gamma(int16_t seed, int16_t asset, BASKET_INPUTS, double price) {
  const Deal deal = viewOf(BASKET_HOST_ARGS);
  return notes::greeks::gamma(Run{seed, deal}, deal.market(), asset, kMember.gammaBump, price);
}
static_assert(std::is_same_v<decltype(&AveragingBasket_Gamma), AveragingBasket_Gamma_fn>);

NOTES_EXPORT double NOTES_CALL AveragingBasket_Vega(int16_t seed, int16_t asset, BASKET_INPUTS) {
  const Deal deal = viewOf(BASKET_HOST_ARGS);
  return notes::greeks::vega(Run{seed, deal}, deal.market(), asset);
}
static_assert(std::is_same_v<decltype(&AveragingBasket_Vega), AveragingBasket_Vega_fn>);

int16_t NOTES_CALL AveragingBasket(int16_t seed, int16_t mode, BASKET_INPUTS, double* price, double* delta,
                                   double* gamma, double* vega) {
  const HostArgs args = BASKET_HOST_ARGS;
  // The view is formed only once the checks have accepted the counts.
  const notes::greeks::Market market{spots, vols, nAssets, nVol};
  const auto run = [&](const notes::greeks::Market& m) {
    return notes::basket::value(seed, viewOf(args).on(m));
  };
  return notes::greeks::mainEntry(kMember, mode, market, {price, delta, gamma, vega, nullptr},
                                  [&] { return notes::basket::checkInputs(args); }, run);
}
static_assert(std::is_same_v<decltype(&AveragingBasket), AveragingBasket_fn>);
