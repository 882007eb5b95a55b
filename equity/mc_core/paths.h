// Antithetic daily paths of correlated lognormal underlyings, with the spot-multiplied copies that
// bumped-path Greeks revalue on.
//
// One step per calendar day from day 0 (the valuation day) to the last simulated day. Each day draws
// one standard normal per underlying (in underlying order), correlates them with the lower Cholesky
// factor and moves both signs of the antithetic pair:
//   plus[i]  = plus[i-1]  * exp(drift[i-1] + diffusion[i-1] * x)
//   minus[i] = minus[i-1] * exp(drift[i-1] - diffusion[i-1] * x)
// A multiplied path is the base path of the same sign times its spot factor, day by day: it costs
// no draws and no exponentials, and every scenario that moves one spot shares the same randomness.
//
// The days are simulated in blocks: the block's normals drawn at once, all its exponentials taken
// through the array form of notes::math::exp, then the products day by day. The numbers are those
// of one day at a time.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "equity/mc_core/random.h"

namespace notes::mc {

// Path kinds in increasing order of their spot factor, so that for a positive close x the product
// x * factor never decreases along this order.
enum PathKind : int { Down10 = 0, Down1 = 1, Base = 2, Up1 = 3, Up10 = 4 };
inline constexpr int kPathKinds = 5;
inline constexpr std::array<double, kPathKinds> kSpotFactor = {0.9, 0.99, 1.0, 1.01, 1.1};

// The two members of an antithetic pair.
enum class Sign : int { Plus = 0, Minus = 1 };

// Log-step terms of every underlying for each day i -> i+1, row per underlying:
//   drift     (r_i - q - sigma_i^2 / 2) dt
//   diffusion sigma_i sqrt(dt)
struct DailySteps {
  int stocks = 0;
  int days = 0;
  std::vector<double> drift;
  std::vector<double> diffusion;

  double driftAt(int k, int i) const { return drift[static_cast<std::size_t>(k) * days + i]; }
  double diffusionAt(int k, int i) const { return diffusion[static_cast<std::size_t>(k) * days + i]; }
};

// Builds the daily steps of `stocks` underlyings over `days` days from their zero drift curves
// (row per underlying over `tenors`), their volatility curves (row per underlying over `volTenors`,
// interpolated in variance) and their continuous dividend yields. A day whose total variance falls
// gets volatility 0 (see dailyVols).
DailySteps dailySteps(std::span<const double> tenors, std::span<const double> zeroDrifts,
                      std::span<const double> volTenors, std::span<const double> vols,
                      std::span<const double> dividends, int stocks, int days);

class AntitheticPaths {
 public:
  // `cholesky`: lower factor, row-major stocks x stocks. Paths run over days 0 .. steps.days.
  AntitheticPaths(std::vector<double> cholesky, DailySteps steps);

  // Simulates the next pair from the spot levels `s0` (one per underlying), drawing
  // steps.days x stocks normals from `normals`.
  void simulate(PolarNormal& normals, std::span<const double> s0);

  int stocks() const { return steps_.stocks; }
  int days() const { return steps_.days; }

  // Base path of underlying k, days 0 .. days().
  std::span<const double> base(Sign sign, int k) const {
    return {paths_.data() + offset(sign, k), static_cast<std::size_t>(steps_.days) + 1};
  }

  // Close of underlying k on `day` on the path of kind `kind`: the base close times the kind's factor.
  double close(Sign sign, int k, int kind, int day) const {
    return paths_[offset(sign, k) + day] * kSpotFactor[kind];
  }

 private:
  std::size_t offset(Sign sign, int k) const {
    return (static_cast<std::size_t>(sign) * steps_.stocks + k) * (static_cast<std::size_t>(steps_.days) + 1);
  }

  static constexpr int kBlockDays = 64;

  std::vector<double> cholesky_;
  DailySteps steps_;
  std::vector<double> paths_;   // [sign][underlying][day]
  std::vector<double> shocks_;  // a block's normals, [day][underlying]
  std::vector<double> growth_;  // a block's daily growth factors, [day][sign][underlying]
};

}  // namespace notes::mc
