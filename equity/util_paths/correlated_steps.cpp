#include "correlated_steps.h"

#include <utility>

#include "common/notes_math.h"
#include "notes/notes_util.h"

namespace notes::util_paths {

void restartStream(int16_t seed) { UtilNormal(UTIL_SEED(seed)); }

DiscountCurve::DiscountCurve(std::span<const double> tenors, std::span<const double> rates)
    : tenors_(tenors), prepared_(rates.begin(), rates.end()) {
  UtilPrepareCurve(tenors_.data(), prepared_.data(), static_cast<int32_t>(tenors_.size()));
}

double DiscountCurve::at(int days) const {
  return UtilDiscountFactor(tenors_.data(), prepared_.data(), static_cast<int32_t>(tenors_.size()),
                            days * kDayFraction);
}

namespace {

// notes_util's lower Cholesky factor of the basket's correlation matrix, row-major with zeros above
// the diagonal.
std::vector<double> choleskyFactor(const BasketMarket& m) {
  const int n = m.nAssets;
  std::vector<double> factor(static_cast<std::size_t>(n) * n, 0.0);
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
      factor_(std::move(factor)) {
  std::vector<double> rates(days_), vols(days_), prepared;
  for (int k = 0; k < n_; ++k) {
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
      logDrift_[index(t, k)] = (rates[t] - q - sigma * sigma / 2.0) * kDayFraction;
    }
  }
}

void CorrelatedSteps::draw(double* z) const {
  for (int k = 0; k < n_; ++k) z[k] = UtilNormal(1);
}

double CorrelatedSteps::shock(int t, int k, const double* z) const {
  const double* Lk = factor_.data() + static_cast<std::size_t>(k) * n_;
  double e = 0.0;
  for (int h = 0; h <= k; ++h) e += Lk[h] * z[h];
  return e * vol_[index(t, k)] * kSqrtDay;
}

void CorrelatedSteps::step(int t, double* s, double* z) const {
  draw(z);
  for (int k = 0; k < n_; ++k) s[k] *= math::exp(shock(t, k, z) + logDrift_[index(t, k)]);
}

void CorrelatedSteps::stepPair(int t, double* plus, double* minus, double* z) const {
  draw(z);
  for (int k = 0; k < n_; ++k) {
    const double e = shock(t, k, z), drift = logDrift_[index(t, k)];
    plus[k] *= math::exp(e + drift);
    minus[k] *= math::exp(drift - e);
  }
}

}  // namespace notes::util_paths
