#include "rates/short_rate/calibration.h"

#include <algorithm>
#include <cmath>

#include "rates/short_rate/linear_solve.h"

namespace notes::short_rate {
namespace {

constexpr double kKappaBump = 0.0001;
constexpr int kMaxTries = 200;

double squaredNorm(std::span<const double> v) {
  double s = 0.0;
  for (double x : v) s += x * x;
  return s;
}

double maxAbs(std::span<const double> v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}

// The fit: parameters x = (free volatilities, kappa if calibrated) and the instruments that take part.
class Fit {
 public:
  Fit(ShortRateModel& model, std::span<CalibInstrument> instruments, bool calibrateKappa)
      : model_(model), freeVols_(model.vols().empty() ? 0 : model.vols().size() - 1), calibrateKappa_(calibrateKappa) {
    for (CalibInstrument& inst : instruments)
      if (inst.takesPart()) taking_.push_back(&inst);
  }

  std::size_t parameters() const { return freeVols_ + (calibrateKappa_ ? 1 : 0); }
  std::size_t residuals() const { return taking_.size(); }
  std::size_t freeVols() const { return freeVols_; }

  std::vector<double> current() const {
    std::vector<double> x(model_.vols().begin(), model_.vols().begin() + static_cast<std::ptrdiff_t>(freeVols_));
    if (calibrateKappa_) x.push_back(model_.kappa());
    return x;
  }

  // Sets the model to x; the last volatility follows the one before it.
  void set(std::span<const double> x) {
    std::span<double> vols = model_.vols();
    for (std::size_t i = 0; i < freeVols_; ++i) vols[i] = x[i];
    if (freeVols_ > 0) vols[freeVols_] = vols[freeVols_ - 1];
    if (calibrateKappa_) model_.setKappa(x[freeVols_]);
  }

  // r_j = 1 - model_j / market_j at x.
  void residualsAt(std::span<const double> x, std::span<double> r) {
    set(x);
    for (std::size_t j = 0; j < taking_.size(); ++j) {
      taking_[j]->modelPrice = modelPrice(*taking_[j], model_);
      r[j] = 1.0 - taking_[j]->modelPrice / taking_[j]->marketPrice;
    }
  }

  // Forward-difference Jacobian (row per residual), then A = J'J and g = J'r.
  void linearise(std::span<const double> x, std::span<const double> r, std::vector<double>& A, std::vector<double>& g) {
    const std::size_t p = parameters(), m = residuals();
    std::vector<double> J(m * p), bumped(x.begin(), x.end()), rb(m);
    for (std::size_t i = 0; i < p; ++i) {
      const double h = i < freeVols_ ? std::max(0.01 * std::fabs(x[i]), 1e-8) : kKappaBump;
      bumped[i] = x[i] + h;
      residualsAt(bumped, rb);
      bumped[i] = x[i];
      for (std::size_t j = 0; j < m; ++j) J[j * p + i] = (rb[j] - r[j]) / h;
    }
    A.assign(p * p, 0.0);
    g.assign(p, 0.0);
    for (std::size_t j = 0; j < m; ++j) {
      const double* row = J.data() + j * p;
      for (std::size_t a = 0; a < p; ++a) {
        g[a] += row[a] * r[j];
        for (std::size_t b = 0; b < p; ++b) A[a * p + b] += row[a] * row[b];
      }
    }
    set(x);
  }

 private:
  ShortRateModel& model_;
  std::size_t freeVols_;
  bool calibrateKappa_;
  std::vector<CalibInstrument*> taking_;
};

}  // namespace

int smoothVolatilities(std::span<double> vols, double limit) {
  int corrections = 0;
  const std::size_t n = vols.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (vols[i] < 0.0) {
      vols[i] = -vols[i];
      ++corrections;
    }
    if (i == 0 || i + 1 == n) continue;
    if (std::fabs(vols[i - 1] + vols[i + 1] - 2.0 * vols[i]) >= limit) {
      vols[i] = 0.5 * (vols[i - 1] + vols[i + 1]);
      ++corrections;
    }
  }
  return corrections;
}

int32_t calibrate(ShortRateModel& model, std::span<CalibInstrument> instruments, bool calibrateKappa,
                  const CalibrationLimits& limits) {
  Fit fit(model, instruments, calibrateKappa);
  const std::size_t p = fit.parameters(), m = fit.residuals();
  std::vector<double> x = fit.current();
  std::vector<double> r(m), A, g;
  fit.residualsAt(x, r);
  fit.linearise(x, r, A, g);

  int iterations = 0, corrections = 0;
  const double eps = limits.epsilon;
  bool done = maxAbs(g) <= eps;
  double mu = 0.0, nu = 2.0;
  for (std::size_t i = 0; i < p; ++i) mu = std::max(mu, A[i * p + i]);
  mu *= 0.001;

  std::vector<double> system(p * p), h(p), candidate(p), rc(m);
  while (!done && iterations < limits.maxIterations && corrections < limits.maxCorrections) {
    ++iterations;
    // The damping at least doubles on every rejected step, so a few dozen rejections drive the
    // step to nothing; the bound only guards against a damping that cannot grow (0 or not a number).
    for (int tries = 0;; ++tries) {
      if (tries == kMaxTries || !(mu > 0.0)) {
        done = true;
        break;
      }
      system = A;
      for (std::size_t i = 0; i < p; ++i) {
        system[i * p + i] += mu;
        h[i] = -g[i];
      }
      solveDropping(system, h, 0.0);
      const double stepNorm = std::sqrt(squaredNorm(h));
      // A step too small to move x ends the fit; so does one that is not a number (a damping
      // grown beyond the doubles, or a model that cannot be priced).
      if (!(stepNorm > eps * std::sqrt(squaredNorm(x)))) {
        done = true;
        break;
      }
      for (std::size_t i = 0; i < p; ++i) candidate[i] = x[i] + h[i];
      corrections += smoothVolatilities(std::span<double>(candidate).first(fit.freeVols()), limits.smoothingLimit);
      fit.residualsAt(candidate, rc);
      double predicted = 0.0;
      for (std::size_t i = 0; i < p; ++i) predicted += h[i] * (mu * h[i] - g[i]);
      const double rho = (squaredNorm(r) - squaredNorm(rc)) / predicted;
      if (rho > 0.0) {
        x = candidate;
        r = rc;
        fit.linearise(x, r, A, g);
        if (maxAbs(g) <= eps || squaredNorm(r) <= eps) done = true;
        const double c = 2.0 * rho - 1.0;
        mu *= std::max(1.0 / 3.0, 1.0 - c * c * c);
        nu = 2.0;
        break;
      }
      mu *= nu;
      nu *= 2.0;
    }
  }
  // Leave the model and every model price at the last accepted parameters.
  fit.residualsAt(x, r);
  return corrections >= limits.failedCorrections ? -1 : iterations;
}

}  // namespace notes::short_rate
