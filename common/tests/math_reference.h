// MPFR as the reference of the suite's elementary functions: the error of a result in units in the
// last place of the exact value, and the argument ranges the accuracy checks sweep (those the
// pricers use, then the whole double range).
#pragma once

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/notes_math.h"

namespace notes::math::reference {

using Rng = std::mt19937_64;

inline double uniform(Rng& g, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(g); }

// |x| log-uniform in [2^lo, 2^hi], random sign when `signed_`.
inline double logUniform(Rng& g, double lo, double hi, bool signed_) {
  const double x = std::exp2(uniform(g, lo, hi));
  return signed_ && (g() & 1) ? -x : x;
}

// Any finite positive double, the exponent field uniform (subnormals included).
inline double anyPositive(Rng& g) {
  for (;;) {
    const uint64_t bits = g() & 0x7fffffffffffffffull;
    double x;
    std::memcpy(&x, &bits, sizeof x);
    if (std::isfinite(x) && x > 0.0) return x;
  }
}

inline double anyFinite(Rng& g) { return (g() & 1) ? anyPositive(g) : -anyPositive(g); }

// Correct rounding of `exact` to double, with the double exponent range (overflow, subnormals).
class Exact {
 public:
  Exact() { mpfr_init2(v_, 160); }
  ~Exact() { mpfr_clear(v_); }
  Exact(const Exact&) = delete;
  Exact& operator=(const Exact&) = delete;
  mpfr_ptr get() { return v_; }

  // The error of `got` in ulps of the exact value (ulp of the double binade holding it, 2^-1074 in
  // the subnormals). An exact value that rounds to an infinity or to zero must be met exactly:
  // anything else counts as 1e9 ulps.
  double ulpError(double got) const {
    const double nearest = mpfr_get_d(v_, MPFR_RNDN);
    if (mpfr_nan_p(v_)) return std::isnan(got) ? 0.0 : 1e9;
    if (std::isinf(nearest) || nearest == 0.0 || mpfr_zero_p(v_))
      return got == nearest && std::signbit(got) == std::signbit(nearest) ? 0.0 : 1e9;
    if (!std::isfinite(got)) return 1e9;
    const long e = std::max<long>(mpfr_get_exp(v_) - 53, -1074);  // exact in [2^(E-1), 2^E)
    mpfr_t d;
    mpfr_init2(d, 200);
    mpfr_set_d(d, got, MPFR_RNDN);
    mpfr_sub(d, d, v_, MPFR_RNDN);
    mpfr_mul_2si(d, d, -e, MPFR_RNDN);
    const double err = std::fabs(mpfr_get_d(d, MPFR_RNDN));
    mpfr_clear(d);
    return err;
  }

 private:
  mpfr_t v_;
};

struct Range {
  std::string name;
  double (*x)(Rng&);
  double (*y)(Rng&, double x);  // second argument (pow, atan2), nullptr for one-argument functions
};

struct Function {
  std::string name;
  double (*one)(double);
  double (*two)(double, double);
  int (*mpfrOne)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
  int (*mpfrTwo)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
  double bound;  // documented largest error in ulps
  std::vector<Range> ranges;
};

struct Worst {
  double error = 0.0;
  double x = 0.0, y = 0.0;
};

// Largest error of f over `samples` arguments of range r (fixed seed per function and range).
inline Worst sweep(const Function& f, const Range& r, long samples, uint64_t seed) {
  Rng g(seed);
  Exact exact;
  mpfr_t a, b;
  mpfr_init2(a, 53);
  mpfr_init2(b, 53);
  Worst worst;
  for (long i = 0; i < samples; ++i) {
    const double x = r.x(g);
    const double y = r.y ? r.y(g, x) : 0.0;
    mpfr_set_d(a, x, MPFR_RNDN);
    double got;
    if (f.two) {
      mpfr_set_d(b, y, MPFR_RNDN);
      f.mpfrTwo(exact.get(), a, b, MPFR_RNDN);
      got = f.two(x, y);
    } else {
      f.mpfrOne(exact.get(), a, MPFR_RNDN);
      got = f.one(x);
    }
    const double e = exact.ulpError(got);
    if (e > worst.error) worst = {e, x, y};
  }
  mpfr_clear(a);
  mpfr_clear(b);
  return worst;
}

// pow's exponent for a base x: |y log x| below 745 so that the result is a finite nonzero double
// or just past the ends.
inline double powExponentInRange(Rng& g, double x) {
  const double l = std::fabs(std::log(x));
  const double limit = l > 0.0 ? 745.0 / l : 1e6;
  return uniform(g, -limit, limit);
}

// The functions with their ranges: first those of the pricers (daily log-steps, discount exponents,
// levels and ratios, polar-method radii, curve factors, barrier powers, correlation angles), then
// the whole double range and the edges of overflow and underflow.
inline std::vector<Function> functions() {
  std::vector<Function> f;
  f.push_back({"exp", math::exp, nullptr, mpfr_exp, nullptr, 0.503,
               {{"daily log-steps [-0.2, 0.2]", [](Rng& g) { return uniform(g, -0.2, 0.2); }, nullptr},
                {"discount exponents [-5, 0.5]", [](Rng& g) { return uniform(g, -5.0, 0.5); }, nullptr},
                {"tiny |x| in [2^-60, 2^-5]", [](Rng& g) { return logUniform(g, -60, -5, true); }, nullptr},
                {"whole range [-746, 710]", [](Rng& g) { return uniform(g, -746.0, 710.0); }, nullptr},
                {"subnormal results [-745.2, -708]", [](Rng& g) { return uniform(g, -745.2, -708.0); }, nullptr},
                {"near overflow [700, 709.8]", [](Rng& g) { return uniform(g, 700.0, 709.8); }, nullptr}}});
  f.push_back({"log", math::log, nullptr, mpfr_log, nullptr, 0.501,
               {{"levels [0.2, 5]", [](Rng& g) { return uniform(g, 0.2, 5.0); }, nullptr},
                {"ratios near 1 [0.99, 1.01]", [](Rng& g) { return uniform(g, 0.99, 1.01); }, nullptr},
                {"polar radii (0, 1)", [](Rng& g) { return uniform(g, 0.0, 1.0); }, nullptr},
                {"every positive double", anyPositive, nullptr}}});
  f.push_back({"pow", nullptr, math::pow, nullptr, mpfr_pow, 0.52,
               {{"curve factors [0.5, 2]^[-50, 50]", [](Rng& g) { return uniform(g, 0.5, 2.0); },
                 [](Rng& g, double) { return uniform(g, -50.0, 50.0); }},
                {"compounding [1, 1.1]^[-120, 0]", [](Rng& g) { return uniform(g, 1.0, 1.1); },
                 [](Rng& g, double) { return uniform(g, -120.0, 0.0); }},
                {"barrier ratios [0.2, 5]^[-20, 20]", [](Rng& g) { return uniform(g, 0.2, 5.0); },
                 [](Rng& g, double) { return uniform(g, -20.0, 20.0); }},
                {"every positive base, finite results", anyPositive, powExponentInRange},
                {"negative bases, integer exponents", [](Rng& g) { return -uniform(g, 0.1, 10.0); },
                 [](Rng& g, double) { return std::round(uniform(g, -300.0, 300.0)); }}}});
  f.push_back({"log1p", math::log1p, nullptr, mpfr_log1p, nullptr, 0.501,
               {{"rates [-0.99, 10]", [](Rng& g) { return uniform(g, -0.99, 10.0); }, nullptr},
                {"small [-2^-7, 2^-7]", [](Rng& g) { return uniform(g, -0x1p-7, 0x1p-7); }, nullptr},
                {"tiny |x| in [2^-70, 2^-7]", [](Rng& g) { return logUniform(g, -70, -7, true); }, nullptr},
                {"every positive double", anyPositive, nullptr}}});
  f.push_back({"expm1", math::expm1, nullptr, mpfr_expm1, nullptr, 0.503,
               {{"[-1, 1]", [](Rng& g) { return uniform(g, -1.0, 1.0); }, nullptr},
                {"tiny |x| in [2^-70, 2^-2]", [](Rng& g) { return logUniform(g, -70, -2, true); }, nullptr},
                {"[-45, 710]", [](Rng& g) { return uniform(g, -45.0, 710.0); }, nullptr}}});
  f.push_back({"sin", math::sin, nullptr, mpfr_sin, nullptr, 0.501,
               {{"angles [-pi/4, pi/4]", [](Rng& g) { return uniform(g, -0.7854, 0.7854); }, nullptr},
                {"[-10, 10]", [](Rng& g) { return uniform(g, -10.0, 10.0); }, nullptr},
                {"[-1e6, 1e6]", [](Rng& g) { return uniform(g, -1e6, 1e6); }, nullptr},
                {"every finite double", anyFinite, nullptr}}});
  f.push_back({"cos", math::cos, nullptr, mpfr_cos, nullptr, 0.501,
               {{"angles [-pi/4, pi/4]", [](Rng& g) { return uniform(g, -0.7854, 0.7854); }, nullptr},
                {"[-10, 10]", [](Rng& g) { return uniform(g, -10.0, 10.0); }, nullptr},
                {"[-1e6, 1e6]", [](Rng& g) { return uniform(g, -1e6, 1e6); }, nullptr},
                {"every finite double", anyFinite, nullptr}}});
  f.push_back({"atan", math::atan, nullptr, mpfr_atan, nullptr, 0.501,
               {{"[-10, 10]", [](Rng& g) { return uniform(g, -10.0, 10.0); }, nullptr},
                {"every finite double", anyFinite, nullptr}}});
  f.push_back({"atan2", nullptr, math::atan2, nullptr, mpfr_atan2, 0.501,
               {{"[-10, 10]^2", [](Rng& g) { return uniform(g, -10.0, 10.0); },
                 [](Rng& g, double) { return uniform(g, -10.0, 10.0); }},
                {"every finite pair", anyFinite, [](Rng& g, double) { return anyFinite(g); }}}});
  return f;
}

}  // namespace notes::math::reference
