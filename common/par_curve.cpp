#include "common/par_curve.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/notes_math.h"

namespace notes::curve {
namespace {

constexpr double kQuarter = 0.25;
constexpr int kFixedGridLength = 80;
constexpr double kStopLimit = 0.9999999999999;

// Quarter grid zero rates z_0 .. z_{N-1} from the par rates read off the input curve.
std::vector<double> bootstrapGrid(std::span<const double> tenors, std::span<const double> parRates,
                                  int gridLen, bool stopTest) {
  std::vector<double> par(gridLen);
  std::vector<double> zero(gridLen);
  for (int k = 0; k < gridLen; ++k) par[k] = interpolate(tenors, parRates, kQuarter * (k + 1));

  double annuity = 0.0;  // S: sum of the grid discount factors found so far
  int k = 0;
  for (; k < gridLen; ++k) {
    const double s = par[k];
    if (stopTest && kQuarter * s * annuity > kStopLimit) break;
    const double numerator = 1.0 + kQuarter * s;
    const double denominator = 1.0 - kQuarter * s * annuity;
    // Without a stop test a steep curve can still leave no positive discount factor; stop the same
    // way instead of taking the logarithm of a non-positive number.
    if (numerator <= 0.0 || denominator <= 0.0) break;
    zero[k] = (4.0 / (k + 1)) * math::log(numerator / denominator);
    annuity += math::exp(-zero[k] * kQuarter * (k + 1));
  }
  const double spread = k > 0 ? zero[k - 1] - par[k - 1] : 0.0;
  for (int m = k; m < gridLen; ++m) zero[m] = par[m] + spread;
  return zero;
}

}  // namespace

int gridLength(Bootstrap variant, double lastTenor) {
  if (variant != Bootstrap::TenorGrid) return kFixedGridLength;
  // Quarters to the last tenor, taken to one decimal with a small guard against 4T landing just
  // below a whole number, then truncated.
  const double x = 4.0 * lastTenor;
  const double y = 10.0 * x;
  const double v = y > 0.0 ? std::floor(y + 1e-8) / 10.0 : std::floor(y) / 10.0;
  const double n = std::trunc(v);
  return n > 0.0 ? static_cast<int>(n) : 0;
}

double interpolate(std::span<const double> t, std::span<const double> r, double x) {
  const std::size_t n = t.size();
  if (n == 0) return 0.0;
  if (x <= t[0]) return r[0];
  if (x >= t[n - 1]) return r[n - 1];
  // First tenor above x; its predecessor is at or below x, so the two differ.
  const std::size_t i = static_cast<std::size_t>(std::upper_bound(t.begin(), t.end(), x) - t.begin()) - 1;
  return r[i] + (r[i + 1] - r[i]) * (x - t[i]) / (t[i + 1] - t[i]);
}

double discountFactor(std::span<const double> tenors, std::span<const double> zeros, double x) {
  if (x == 0.0) return 1.0;
  return math::exp(-interpolate(tenors, zeros, x) * x);
}

void parToZero(std::span<const double> tenors, std::span<const double> parRates,
               std::span<double> zeroRates, Bootstrap variant) {
  const std::size_t n = tenors.size();
  if (n == 0) return;
  const int gridLen = gridLength(variant, tenors[n - 1]);
  const std::vector<double> grid =
      bootstrapGrid(tenors, parRates, gridLen, variant == Bootstrap::FixedGridStopTest);
  std::vector<double> gridTenors(gridLen);
  for (int k = 0; k < gridLen; ++k) gridTenors[k] = kQuarter * (k + 1);

  // Computed into a copy first: the output may share storage with the par rates.
  std::vector<double> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double T = tenors[i];
    const double s = parRates[i];
    if (T < kQuarter || gridLen == 0) {
      // Simple to continuous compounding at the tenor's own rate.
      const double growth = 1.0 + s * T;
      out[i] = (T > 0.0 && growth > 0.0) ? math::log(growth) / T : s;
    } else {
      out[i] = interpolate(gridTenors, grid, T);
    }
  }
  std::copy(out.begin(), out.end(), zeroRates.begin());
}

}  // namespace notes::curve
