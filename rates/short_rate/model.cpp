/*
 * Evaluates the model's closed forms bucket by bucket: each integral is clipped to the part of a
 * volatility bucket inside the interval, with the shift added to that bucket's volatility.
 * accumulated(t) gathers the two sums behind forwardDrift and bondVarianceTerm; bond turns the
 * latter and the curve into A and B, which bondPrice and RateReader use, RateReader computing them
 * once per rate period.
 */
#include "rates/short_rate/model.h"

#include <algorithm>
#include <utility>

#include "common/notes_math.h"

namespace notes::short_rate {
namespace {

// (1 - e^{-k s}) / k, and s when k = 0.
double decayIntegral(double k, double s) { return k == 0.0 ? s : -math::expm1(-k * s) / k; }

}  // namespace

ShortRateModel::ShortRateModel(double kappa, std::vector<double> breakpoints, std::vector<double> vols,
                               double volShift)
    : kappa_(kappa), breakpoints_(std::move(breakpoints)), vols_(std::move(vols)), volShift_(volShift) {}

ShortRateModel ShortRateModel::fromBuckets(double kappa, std::span<const double> bucketTimes, double startVol) {
  const std::size_t m = bucketTimes.size();
  // No buckets means no volatilities, so every variance and drift is 0.
  if (m == 0) return ShortRateModel(kappa, {0.0}, {});
  std::vector<double> breakpoints{0.0};
  for (std::size_t j = 0; j + 1 < m; ++j) breakpoints.push_back(bucketTimes[j]);
  // Example: bucket times 1, 5, 10 give breakpoints 0, 1, 5, 105 and three volatilities; one
  // bucket at 2 gives 0, 100.
  breakpoints.push_back(breakpoints.back() + 100.0);
  return ShortRateModel(kappa, std::move(breakpoints), std::vector<double>(m, startVol));
}

double ShortRateModel::B(double t, double T) const { return decayIntegral(kappa_, T - t); }

double ShortRateModel::variance(double s, double t) const {
  double v = 0.0;
  for (std::size_t j = 0; j < vols_.size(); ++j) {
    // Bucket j clipped to [s, t]; a bucket wholly outside adds nothing.
    const double a = std::max(s, breakpoints_[j]);
    const double b = std::min(t, breakpoints_[j + 1]);
    if (!(b > a)) continue;
    const double sigma = vols_[j] + volShift_;
    // int_a^b e^{-2k(t-u)} du = e^{-2k(t-b)} (1 - e^{-2k(b-a)}) / 2k
    v += sigma * sigma * math::exp(-2.0 * kappa_ * (t - b)) * decayIntegral(2.0 * kappa_, b - a);
  }
  return v;
}

ShortRateModel::Accumulated ShortRateModel::accumulated(double t) const {
  Accumulated acc;
  for (std::size_t j = 0; j < vols_.size(); ++j) {
    const double a = breakpoints_[j];
    // Only the upper end is clipped, since these integrals run from 0.
    const double b = std::min(t, breakpoints_[j + 1]);
    if (!(b > a)) continue;
    const double sigma = vols_[j] + volShift_;
    const double s0 = t - b, s1 = t - a;
    const double decay0 = math::exp(-kappa_ * s0);
    // With Bk(s) = (1 - e^{-ks})/k: int e^{-k s} Bk(s) ds = Bk(s)^2 / 2, and
    // Bk(s1) - Bk(s0) = e^{-k s0} Bk(s1 - s0), which keeps the difference accurate.
    const double b0 = decayIntegral(kappa_, s0), b1 = decayIntegral(kappa_, s1);
    // Bk(s1)^2 - Bk(s0)^2 taken as (Bk(s1) - Bk(s0)) (Bk(s1) + Bk(s0)), with the difference in its
    // accurate form.
    acc.phi += sigma * sigma * decay0 * decayIntegral(kappa_, s1 - s0) * (b1 + b0);
    acc.variance += sigma * sigma * decay0 * decay0 * decayIntegral(2.0 * kappa_, s1 - s0);
  }
  return acc;
}

double ShortRateModel::forwardDrift(double t) const { return -0.5 * accumulated(t).phi; }

double ShortRateModel::bondVarianceTerm(double t, double T) const {
  // B(u, T) = B(u, t) + e^{-k(t-u)} B(t, T), so the integrand is
  // 2 B(t, T) e^{-k(t-u)} B(u, t) + B(t, T)^2 e^{-2k(t-u)}.
  const Accumulated acc = accumulated(t);
  const double beta = B(t, T);
  // Half of beta phi, from the cross term, plus half of beta^2 V(0, t), from the square term.
  return 0.5 * beta * (acc.phi + beta * acc.variance);
}

BondCoefficients ShortRateModel::bond(const ParCurve& curve, double t, double T) const {
  return {curve.discount(T) / curve.discount(t) * math::exp(-bondVarianceTerm(t, T)), B(t, T)};
}

double ShortRateModel::bondPrice(const ParCurve& curve, double t, double T, double x) const {
  const BondCoefficients c = bond(curve, t, T);
  return c.A * math::exp(-c.B * x);
}

double ShortRateModel::referenceRate(const ParCurve& curve, const RateDefinition& rate, double t, double x) const {
  // Before the origin the rate reads 0.
  if (t < 0.0) return 0.0;
  return RateReader(*this, curve, rate, t)(x);
}

RateReader::RateReader(const ShortRateModel& model, const ParCurve& curve, const RateDefinition& rate, double t,
                       double offset) {
  // Returning here leaves no bonds, accrual 0 and single_ false, so every reading is 0.
  if (rate.count <= 0 || !(rate.period > 0.0) || t < 0.0) return;
  // Example: a quarter on basis 360 accrues 0.25 x 365 / 360, about 0.2535.
  accrual_ = rate.period * 365.0 / rate.dayBasis;
  bonds_.reserve(static_cast<std::size_t>(rate.count));
  for (int32_t j = 1; j <= rate.count; ++j) bonds_.push_back(model.bond(curve, t, t + j * rate.period));
  // A exp(-B (offset + x)) = (A exp(-B offset)) exp(-B x).
  if (offset != 0.0)
    for (BondCoefficients& b : bonds_) b.A *= math::exp(-b.B * offset);
  single_ = bonds_.size() == 1;
  // Filled for any count of periods of at least 1, but read only when single_ is set.
  singleB_ = bonds_[0].B;
  singleScale_ = 1.0 / (accrual_ * bonds_[0].A);
  singleShift_ = 1.0 / accrual_;
}

}  // namespace notes::short_rate
