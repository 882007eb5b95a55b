// The entry family of a cliquet pricer around its value engine: the value entry, delta, gamma,
// cross gamma and vega by bump and revaluation (common/greeks.h, 0.01 spot bumps and a cross
// matrix), and the checking main entry. Each export body runs through notes::guarded.
//
// A product supplies:
//   Product::Args                 the host's arguments after the seed, in one struct
//   Product::Deal                 the sized view, with `Market market` and `Deal on(const greeks::Market&)`
//   Product::viewOf(args)         the view; negative counts give empty arrays
//   Product::check(args)          the first failing check of the main entry, or Success
//   Product::value(seed, deal)    a Valuation, restarting the normal stream with the seed
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "common/boundary.h"
#include "common/greeks.h"
#include "common/result_codes.h"
#include "market.h"
#include "valuation.h"

namespace notes::cliquet {

inline constexpr greeks::Member kMember{0.01, 0.01, true};

// What the unchecked entries return when their working memory cannot be allocated: no number at
// all, rather than one a host could take for a price.
inline constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

template <class Product>
struct Family {
  using Args = typename Product::Args;
  using Deal = typename Product::Deal;

  // One engine run of the deal on a (possibly bumped) market.
  struct Run {
    int16_t seed;
    const Deal& deal;
    double operator()(const greeks::Market& m) const { return Product::value(seed, deal.on(m)).price; }
  };

  static double value(int16_t seed, const Args& a, double* probByDate, double* pvByDate) {
    return guarded(kNoValue, [&] {
      const Valuation v = Product::value(seed, Product::viewOf(a));
      std::copy(v.probByDate.begin(), v.probByDate.end(), probByDate);
      std::copy(v.pvByDate.begin(), v.pvByDate.end(), pvByDate);
      return v.price;
    });
  }

  static double delta(int16_t seed, int16_t asset, const Args& a) {
    return guarded(kNoValue, [&] {
      const Deal deal = Product::viewOf(a);
      return greeks::delta(Run{seed, deal}, deal.market.bumpable(), asset, kMember.deltaBump);
    });
  }

  static double gamma(int16_t seed, int16_t asset, const Args& a, double v0) {
    return guarded(kNoValue, [&] {
      const Deal deal = Product::viewOf(a);
      return greeks::gamma(Run{seed, deal}, deal.market.bumpable(), asset, kMember.gammaBump, v0);
    });
  }

  static double cross(int16_t seed, int16_t assetI, int16_t assetJ, const Args& a, double gammaI) {
    return guarded(kNoValue, [&] {
      const Deal deal = Product::viewOf(a);
      return greeks::cross(Run{seed, deal}, deal.market.bumpable(), assetI, assetJ, kMember.gammaBump, gammaI);
    });
  }

  static double vega(int16_t seed, int16_t asset, const Args& a) {
    return guarded(kNoValue, [&] {
      const Deal deal = Product::viewOf(a);
      return greeks::vega(Run{seed, deal}, deal.market.bumpable(), asset);
    });
  }

  // The checks, then the price and date arrays and, unless mode is 1, the Greeks of every asset.
  // Everything is computed into working storage first and written only on success, so a call that
  // fails (a refused input, or working memory that cannot be had) writes nothing.
  static int16_t main(int16_t seed, int16_t mode, const Args& a, double* probByDate, double* pvByDate, double* price,
                      double* delta, double* gamma, double* vega, double* cross) {
    return guarded<int16_t>(WorkingMemoryUnavailable, [&]() -> int16_t {
      const int16_t code = Product::check(a);
      if (code != Success) return code;
      const Deal deal = Product::viewOf(a);
      const std::size_t n = length(deal.market.nAssets);
      std::vector<double> d(n), g(n), v(n), x(n * n);
      double p = 0.0;
      Valuation priced;
      const auto priceRun = [&](const greeks::Market& m) {
        priced = Product::value(seed, deal.on(m));
        return priced.price;
      };
      greeks::mainEntry(
          kMember, mode, deal.market.bumpable(), {&p, d.data(), g.data(), v.data(), x.data()}, [] { return Success; },
          priceRun, Run{seed, deal});
      *price = p;
      std::copy(priced.probByDate.begin(), priced.probByDate.end(), probByDate);
      std::copy(priced.pvByDate.begin(), priced.pvByDate.end(), pvByDate);
      if (mode == 1) return Success;
      std::copy(d.begin(), d.end(), delta);
      std::copy(g.begin(), g.end(), gamma);
      std::copy(v.begin(), v.end(), vega);
      std::copy(x.begin(), x.end(), cross);
      return Success;
    });
  }
};

}  // namespace notes::cliquet
