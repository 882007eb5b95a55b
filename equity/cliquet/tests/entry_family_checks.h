// Checks of the entry family every cliquet pricer shares, run through a product's exports.
//
// A product's test fixture F supplies: run(deal, seed, mode) -> Result through the main entry,
// value(deal, seed) -> Result through the value entry, shared(fn, deal, with(head...), tail...)
// calling an export with the deal's arguments, and the entries deltaEntry, gammaEntry, crossEntry
// and vegaEntry. A deal has the market fields of both pricers (spots, periodBase, vols, nAssets,
// nPaths, ...).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numeric>
#include <tuple>
#include <vector>

namespace notes::cliquet::test {

inline constexpr double kUntouched = -4242.0;

// The market arguments both pricers take (arguments 2 to 13), as a host holds them; counts follow
// the arrays unless a test overrides them.
struct MarketFields {
  std::vector<double> spots, periodBase, curveTenors, driftRates, discountRates, volTenors, vols, correlation,
      dividendYield;
  int16_t nCurve = 0, nVol = 0, nAssets = 0;

  // Assets at `levels`, each period starting at today's level, drifting at the given rates with no
  // dividend and one volatility, uncorrelated, discounted at `discount`; flat curves.
  void setFlat(std::vector<double> levels, std::vector<double> drift, double discount, double vol) {
    const std::size_t n = levels.size();
    spots = periodBase = levels;
    curveTenors = {0.5, 2.0};
    driftRates.clear();
    for (double r : drift) driftRates.insert(driftRates.end(), {r, r});
    discountRates = {discount, discount};
    volTenors = {0.25, 1.0, 3.0};
    vols.assign(3 * n, vol);
    correlation.assign(n * n, 0.0);
    for (std::size_t k = 0; k < n; ++k) correlation[k * n + k] = 1.0;
    dividendYield.assign(n, 0.0);
    setMarketCounts();
  }
  void setMarketCounts() {
    nCurve = static_cast<int16_t>(curveTenors.size());
    nVol = static_cast<int16_t>(volTenors.size());
    nAssets = static_cast<int16_t>(spots.size());
  }
  // Arguments 2 to 13 of every entry.
  auto marketArgs() const {
    return std::tuple(spots.data(), periodBase.data(), curveTenors.data(), driftRates.data(), discountRates.data(),
                      nCurve, volTenors.data(), vols.data(), nVol, correlation.data(), dividendYield.data(), nAssets);
  }
};

// What a call wrote; the arrays start as kUntouched.
struct Result {
  int16_t code = 0;
  double price = kUntouched;
  std::vector<double> prob, pv, delta, gamma, vega, cross;
};

// A result whose arrays hold `slots` date entries and the Greeks of `assets` assets, untouched.
inline Result untouched(std::size_t slots, std::size_t assets) {
  const auto blank = [](std::size_t size) { return std::vector<double>(size, kUntouched); };
  return {
      0, kUntouched, blank(slots), blank(slots), blank(assets), blank(assets), blank(assets), blank(assets * assets)};
}

// The leading arguments of an export, before the deal's.
inline auto with(auto... head) {
  return [=](auto call) { return call(head...); };
}

// One step of a check table: the code and a change that breaks its check. `masks` marks a change
// that hides the checks before it (no asset means no asset array is read).
template <class Deal>
struct CheckStep {
  int16_t code;
  std::function<void(Deal&)> change;
  bool masks = false;
};

// With steps k.. broken the main entry returns the code of step k and writes nothing; a masking
// step is broken only as step k. With no step broken it succeeds.
template <class F, class Deal>
void expectChecksInOrder(const F& f, const std::vector<CheckStep<Deal>>& steps, const Deal& valid) {
  for (std::size_t k = 0; k <= steps.size(); ++k) {
    Deal d = valid;
    for (std::size_t b = k; b < steps.size(); ++b)
      if (b == k || !steps[b].masks) steps[b].change(d);
    const Result r = f.run(d);
    const int16_t expected = k < steps.size() ? steps[k].code : 1;
    EXPECT_EQ(r.code, expected) << "step " << k;
    if (r.code == 1) continue;
    EXPECT_EQ(r.price, kUntouched) << "step " << k;
    EXPECT_EQ(r.prob, std::vector<double>(r.prob.size(), kUntouched)) << "step " << k;
    EXPECT_EQ(r.pv, std::vector<double>(r.pv.size(), kUntouched)) << "step " << k;
    EXPECT_EQ(r.delta, std::vector<double>(r.delta.size(), kUntouched)) << "step " << k;
    EXPECT_EQ(r.cross, std::vector<double>(r.cross.size(), kUntouched)) << "step " << k;
  }
}

// Mode 1 writes the price and the date arrays of the value entry and nothing else; any other mode
// writes Greeks equal to those of the separate entries, a symmetric cross matrix with gamma on
// its diagonal. The separate entries give 0 for asset numbers the deal does not have, and no
// entry changes the host's arrays.
template <class F, class Deal>
void expectMainEntryAgreesWithTheSeparateEntries(const F& f, const Deal& d) {
  const Deal before = d;
  const int16_t seed = 11;
  const std::size_t n = d.spots.size();
  const Result priceOnly = f.run(d, seed, 1);
  ASSERT_EQ(priceOnly.code, 1);
  const Result v = f.value(d, seed);
  EXPECT_EQ(priceOnly.price, v.price);
  EXPECT_EQ(priceOnly.prob, v.prob);
  EXPECT_EQ(priceOnly.pv, v.pv);
  EXPECT_EQ(priceOnly.delta, std::vector<double>(n, kUntouched));
  EXPECT_EQ(priceOnly.gamma, std::vector<double>(n, kUntouched));
  EXPECT_EQ(priceOnly.vega, std::vector<double>(n, kUntouched));
  EXPECT_EQ(priceOnly.cross, std::vector<double>(n * n, kUntouched));
  EXPECT_NEAR(std::accumulate(v.prob.begin(), v.prob.end(), 0.0), 1.0, 1e-12);
  EXPECT_NEAR(std::accumulate(v.pv.begin(), v.pv.end(), 0.0), v.price, 1e-9 * v.price);

  const Result r = f.run(d, seed, 0);
  ASSERT_EQ(r.code, 1);
  EXPECT_EQ(r.price, priceOnly.price);
  for (int16_t i = 1; i <= static_cast<int16_t>(n); ++i) {
    EXPECT_EQ(r.delta[i - 1], f.shared(f.deltaEntry, d, with(seed, i))) << i;
    EXPECT_EQ(r.gamma[i - 1], f.shared(f.gammaEntry, d, with(seed, i), r.price)) << i;
    EXPECT_EQ(r.vega[i - 1], f.shared(f.vegaEntry, d, with(seed, i))) << i;
    EXPECT_EQ(r.cross[(i - 1) * (n + 1)], r.gamma[i - 1]) << i;
    for (int16_t j = 1; j <= static_cast<int16_t>(n); ++j) {
      const double cross = r.cross[(i - 1) * n + (j - 1)];
      EXPECT_EQ(cross, f.shared(f.crossEntry, d, with(seed, i, j), r.gamma[i - 1])) << i << ", " << j;
      EXPECT_EQ(cross, r.cross[(j - 1) * n + (i - 1)]) << i << ", " << j;
    }
  }
  const auto outside = static_cast<int16_t>(n + 1);
  EXPECT_EQ(f.shared(f.deltaEntry, d, with(seed, int16_t{0})), 0.0);
  EXPECT_EQ(f.shared(f.gammaEntry, d, with(seed, outside), r.price), 0.0);
  EXPECT_EQ(f.shared(f.vegaEntry, d, with(seed, outside)), 0.0);
  EXPECT_EQ(f.shared(f.crossEntry, d, with(seed, int16_t{1}, outside), 5.0), 0.0);
  EXPECT_EQ(d.spots, before.spots);
  EXPECT_EQ(d.vols, before.vols);
}

// The same seed gives the same results bit for bit; other seeds (0, 1, -9 and 31000) move the
// price by sampling noise only: within 4 sqrt(2) of `stdErrorBound`, a bound of the standard error
// at the deal's path count.
template <class F, class Deal>
void expectSeedsReproduce(const F& f, const Deal& d, double stdErrorBound) {
  const double p0 = f.value(d, 0).price, p1 = f.value(d, 1).price, p9 = f.value(d, -9).price;
  EXPECT_EQ(f.value(d, 0).price, p0);
  EXPECT_EQ(f.value(d, 1).price, p1);
  EXPECT_NE(p0, p1);
  EXPECT_NE(p1, p9);
  for (double p : {p0, p1, f.value(d, 31000).price}) EXPECT_NEAR(p, p9, 4 * std::sqrt(2.0) * stdErrorBound);
  Deal few = d;
  few.nPaths = 100;
  const Result a = f.run(few, 5), b = f.run(few, 5);
  EXPECT_EQ(a.price, b.price);
  EXPECT_EQ(a.pv, b.pv);
  EXPECT_EQ(a.delta, b.delta);
  EXPECT_EQ(a.gamma, b.gamma);
  EXPECT_EQ(a.vega, b.vega);
  EXPECT_EQ(a.cross, b.cross);
}

// A periodBase of 0 counts the first period from today's level, exactly as a periodBase equal to
// the spot does. A spot of 0 prices as the limit of a vanishing spot, with delta and gamma 0 and
// every other number finite.
template <class F, class Deal>
void expectZeroLevelsGiveNumbers(const F& f, Deal d) {
  Deal today = d;
  today.periodBase[1] = today.spots[1];
  d.periodBase[1] = 0.0;
  EXPECT_EQ(f.value(d).price, f.value(today).price);
  d.spots[0] = 0.0;
  const Result r = f.run(d);
  ASSERT_EQ(r.code, 1);
  Deal tiny = d;
  tiny.spots[0] = 1e-12;
  EXPECT_NEAR(r.price, f.value(tiny).price, 1e-6);
  EXPECT_EQ(r.delta[0], 0.0);
  EXPECT_EQ(r.gamma[0], 0.0);
  for (const auto* values : {&r.pv, &r.delta, &r.gamma, &r.vega, &r.cross})
    for (double x : *values) EXPECT_TRUE(std::isfinite(x));
}

// Counts below 1 and path counts that cannot be run value nothing: the value entry returns 0 with
// zeroed date arrays and the Greek entries 0.
template <class F, class Deal>
void expectNothingValued(const F& f, const Deal& d) {
  const std::vector<std::function<void(Deal&)>> nothing = {
      [](Deal& x) { x.nAssets = -1; }, [](Deal& x) { x.nAssets = 0; },       [](Deal& x) { x.nFix = 0; },
      [](Deal& x) { x.nCurve = 0; },   [](Deal& x) { x.nVol = -3; },         [](Deal& x) { x.nPaths = 0.5; },
      [](Deal& x) { x.nPaths = NAN; }, [](Deal& x) { x.nPaths = INFINITY; },
  };
  for (std::size_t i = 0; i < nothing.size(); ++i) {
    Deal x = d;
    nothing[i](x);
    const Result r = f.value(x);
    EXPECT_EQ(r.price, 0.0) << i;
    EXPECT_EQ(r.prob, std::vector<double>(r.prob.size(), 0.0)) << i;
    EXPECT_EQ(r.pv, std::vector<double>(r.pv.size(), 0.0)) << i;
    EXPECT_EQ(f.shared(f.deltaEntry, x, with(int16_t{1}, int16_t{1})), 0.0) << i;
    EXPECT_EQ(f.shared(f.vegaEntry, x, with(int16_t{1}, int16_t{1})), 0.0) << i;
  }
}

}  // namespace notes::cliquet::test
