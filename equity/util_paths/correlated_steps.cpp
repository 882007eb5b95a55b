#include "correlated_steps.h"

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

CorrelatedSteps::CorrelatedSteps(const BasketMarket& m, int days)
    : n_(m.nAssets),
      days_(days < 0 ? 0 : days),
      vol_(static_cast<std::size_t>(days_) * n_),
      rate_(static_cast<std::size_t>(days_) * n_),
      logDrift_(static_cast<std::size_t>(days_) * n_),
      factor_(static_cast<std::size_t>(n_) * n_, 0.0),
      growth_(static_cast<std::size_t>(n_)),
      pathNormals_(static_cast<std::size_t>(days_) * n_),
      pathGrowth_(static_cast<std::size_t>(days_) * n_) {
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
  std::vector<double> rho(m.correlation.begin(), m.correlation.end());
  std::vector<double*> rhoRows(n_), factorRows(n_);
  for (int i = 0; i < n_; ++i) {
    rhoRows[i] = rho.data() + static_cast<std::size_t>(i) * n_;
    factorRows[i] = factor_.data() + static_cast<std::size_t>(i) * n_;
  }
  UtilCholesky(rhoRows.data(), factorRows.data(), n_);
}

void CorrelatedSteps::step(int t, double* s, double* z) const {
  UtilNormals(z, n_);
  double* growth = growth_.data();
  exponents(t, z, growth);
  math::expArray(growth, growth, static_cast<std::size_t>(n_));
  for (int k = 0; k < n_; ++k) s[k] *= growth[k];
}

void CorrelatedSteps::path(const double* s0, double* levels) const {
  const std::size_t n = static_cast<std::size_t>(n_);
  for (std::size_t k = 0; k < n; ++k) levels[k] = s0[k];
  double* z = pathNormals_.data();
  double* growth = pathGrowth_.data();
  if (days_ > 0) UtilNormals(z, static_cast<int32_t>(days_ * n));
  for (int t = 0; t < days_; ++t) exponents(t, z + t * n, growth + t * n);
  math::expArray(growth, growth, static_cast<std::size_t>(days_) * n);
  for (std::size_t i = 0; i < static_cast<std::size_t>(days_) * n; ++i) levels[i + n] = levels[i] * growth[i];
}

// The log-steps of day t for the normals z: e_k sigma_k sqrt(1/365) + (r_k - q_k - sigma_k^2 / 2) / 365.
void CorrelatedSteps::exponents(int t, const double* z, double* out) const {
  const double* vol = vol_.data() + index(t, 0);
  const double* logDrift = logDrift_.data() + index(t, 0);
  for (int k = 0; k < n_; ++k) {
    const double* Lk = factor_.data() + static_cast<std::size_t>(k) * n_;
    double e = 0.0;
    for (int h = 0; h <= k; ++h) e += Lk[h] * z[h];
    out[k] = e * vol[k] * kSqrtDay + logDrift[k];
  }
}

}  // namespace notes::util_paths
