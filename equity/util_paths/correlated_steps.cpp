/*
 * Builds daily per-asset grids of volatility, rate and log drift from notes_util's curve routines,
 * then moves a basket through correlated lognormal shocks drawn from the thread's notes_util
 * normal stream. step moves one day, stepPair moves an antithetic pair on shared normals, and path
 * draws a whole path's normals at once before exponentiating them in one batch. growth_,
 * pathNormals_ and pathGrowth_ are scratch written by the const methods, so calls on one instance
 * overwrite each other's buffers.
 */
#include "correlated_steps.h"

#include <utility>

#include "common/notes_math.h"
#include "notes/notes_util.h"

namespace notes::util_paths {

// The value UtilNormal returns here is discarded; only its effect on the stream is kept.
void restartStream(int16_t seed) { UtilNormal(UTIL_SEED(seed)); }

DiscountCurve::DiscountCurve(std::span<const double> tenors, std::span<const double> rates)
    : tenors_(tenors), prepared_(rates.begin(), rates.end()) {
  UtilPrepareCurve(tenors_.data(), prepared_.data(), static_cast<int32_t>(tenors_.size()));
}

double DiscountCurve::at(int days) const {
  // Days are turned into years with kDayFraction before the factor is read off the prepared curve.
  return UtilDiscountFactor(tenors_.data(), prepared_.data(), static_cast<int32_t>(tenors_.size()),
                            days * kDayFraction);
}

namespace {

// notes_util's lower Cholesky factor of the basket's correlation matrix, row-major with zeros above
// the diagonal.
std::vector<double> choleskyFactor(const BasketMarket& m) {
  const int n = m.nAssets;
  std::vector<double> factor(static_cast<std::size_t>(n) * n, 0.0);
  // UtilCholesky takes tables of row pointers, so the correlation is copied and both matrices get
  // pointer tables into their row-major storage.
  std::vector<double> rho(m.correlation.begin(), m.correlation.end());
  std::vector<double*> rhoRows(n), factorRows(n);
  for (int i = 0; i < n; ++i) {
    rhoRows[i] = rho.data() + static_cast<std::size_t>(i) * n;
    factorRows[i] = factor.data() + static_cast<std::size_t>(i) * n;
  }
  UtilCholesky(rhoRows.data(), factorRows.data(), n);
  return factor;
}

}  // namespace

CorrelatedSteps::CorrelatedSteps(const BasketMarket& m, int days) : CorrelatedSteps(m, days, choleskyFactor(m)) {}

CorrelatedSteps::CorrelatedSteps(const BasketMarket& m, int days, std::vector<double> factor)
    : n_(m.nAssets),
      days_(days < 0 ? 0 : days),
      vol_(static_cast<std::size_t>(days_) * n_),
      rate_(static_cast<std::size_t>(days_) * n_),
      logDrift_(static_cast<std::size_t>(days_) * n_),
      factor_(std::move(factor)),
      growth_(static_cast<std::size_t>(n_)),
      pathNormals_(static_cast<std::size_t>(days_) * n_),
      pathGrowth_(static_cast<std::size_t>(days_) * n_) {
  std::vector<double> rates(days_), vols(days_), prepared;
  for (int k = 0; k < n_; ++k) {
    // Row k of driftRates, nCurve entries long, is prepared on a fresh copy each time, so one
    // asset's preparation never leaks into the next.
    const auto drift = m.driftRates.subspan(static_cast<std::size_t>(k) * m.nCurve, m.nCurve);
    prepared.assign(drift.begin(), drift.end());
    UtilPrepareCurve(m.curveTenors.data(), prepared.data(), m.nCurve);
    UtilDailyRates(m.curveTenors.data(), prepared.data(), m.nCurve, rates.data(), days_);
    UtilDailyVols(m.volTenors.data(), m.vols.data() + static_cast<std::size_t>(k) * m.nVol, m.nVol, vols.data(),
                  days_);
    const double q = m.dividendYield[k];
    for (int t = 0; t < days_; ++t) {
      const double sigma = vols[t];
      vol_[index(t, k)] = sigma;
      rate_[index(t, k)] = rates[t];
      // Example: rate 0.05, q 0.02 and sigma 0.2 give (0.05 - 0.02 - 0.02) * kDayFraction, the
      // daily log drift that exponents adds to each shock.
      logDrift_[index(t, k)] = (rates[t] - q - sigma * sigma / 2.0) * kDayFraction;
    }
  }
}

// Draws `count` normals of the thread's notes_util stream, in order.
static void drawNormals(double* z, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) z[i] = UtilNormal(1);
}

double CorrelatedSteps::shock(int t, int k, const double* z) const {
  const double* Lk = factor_.data() + static_cast<std::size_t>(k) * n_;
  double e = 0.0;
  // Row k of the lower factor meets only z[0..k]; the zeros above the diagonal are skipped.
  for (int h = 0; h <= k; ++h) e += Lk[h] * z[h];
  return e * vol_[index(t, k)] * kSqrtDay;
}

void CorrelatedSteps::exponents(int t, const double* z, double* out) const {
  for (int k = 0; k < n_; ++k) out[k] = shock(t, k, z) + logDrift_[index(t, k)];
}

void CorrelatedSteps::step(int t, double* s, double* z) const {
  drawNormals(z, static_cast<std::size_t>(n_));
  double* growth = growth_.data();
  exponents(t, z, growth);
  // The exponents become growth factors in one batch call, in place, before any level moves.
  math::expArray(growth, growth, static_cast<std::size_t>(n_));
  for (int k = 0; k < n_; ++k) s[k] *= growth[k];
}

void CorrelatedSteps::stepPair(int t, double* plus, double* minus, double* z) const {
  drawNormals(z, static_cast<std::size_t>(n_));
  for (int k = 0; k < n_; ++k) {
    const double e = shock(t, k, z), drift = logDrift_[index(t, k)];
    plus[k] *= math::exp(e + drift);
    // The minus leg negates only the shock, so both legs share the drift and the same normals.
    minus[k] *= math::exp(drift - e);
  }
}

void CorrelatedSteps::path(const double* s0, double* levels) const {
  const std::size_t n = static_cast<std::size_t>(n_);
  for (std::size_t k = 0; k < n; ++k) levels[k] = s0[k];
  double* z = pathNormals_.data();
  double* growth = pathGrowth_.data();
  // All days x assets normals are drawn up front in day-major order, the same stream order as
  // calling step once per day.
  drawNormals(z, static_cast<std::size_t>(days_) * n);
  for (int t = 0; t < days_; ++t) exponents(t, z + t * n, growth + t * n);
  math::expArray(growth, growth, static_cast<std::size_t>(days_) * n);
  // levels holds days + 1 rows of n assets; each entry multiplies the entry one row earlier, so
  // the growth compounds along the path.
  for (std::size_t i = 0; i < static_cast<std::size_t>(days_) * n; ++i) levels[i + n] = levels[i] * growth[i];
}

}  // namespace notes::util_paths
