// The suite's elementary functions against MPFR: the largest error over each argument range stays
// below the bound documented in notes_math.h; the special values of C99 Annex F; the array forms
// giving the scalar bits on both paths. math_sweep runs the same ranges with many more arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/notes_math.h"
#include "math_reference.h"

namespace {

namespace m = notes::math;
namespace ref = notes::math::reference;

// Sample count per function and range, traded against test run time.
constexpr long kSamples = 60000;  // per range; math_sweep takes millions

// Indexes into `ref::functions()` and into that function's ranges, one test instance per pair.
struct Case {
  std::size_t function, range;
};

// Enumerates every (function, range) pair, so a range added to the reference list gets a test with
// no change here.
std::vector<Case> allCases() {
  std::vector<Case> cases;
  const auto fs = ref::functions();
  for (std::size_t f = 0; f < fs.size(); ++f)
    for (std::size_t r = 0; r < fs[f].ranges.size(); ++r) cases.push_back({f, r});
  return cases;
}

class Accuracy : public testing::TestWithParam<Case> {};

// Compares the largest error the sweep found, in ulps, against the function's bound, and reports
// the worst argument in hex so it can be replayed exactly.
TEST_P(Accuracy, LargestErrorWithinTheDocumentedBound) {
  const auto fs = ref::functions();
  const auto& f = fs[GetParam().function];
  const auto& r = f.ranges[GetParam().range];
  // The seed is distinct per case while a function has under 1000 ranges, and never 0. For
  // example, function 2, range 1 gets 2002.
  const ref::Worst w = ref::sweep(f, r, kSamples, 1000 * GetParam().function + GetParam().range + 1);
  EXPECT_LT(w.error, f.bound) << f.name << " over " << r.name << ": " << w.error << " ulp at x = " << std::hexfloat
                              << w.x << ", y = " << w.y;
}

// The name generator joins the function's name with the range index, for example a name plus
// "_range0". Generated names must be unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(MathAgainstMpfr, Accuracy, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<Case>& info) {
                           const auto fs = ref::functions();
                           return fs[info.param.function].name + "_range" + std::to_string(info.param.range);
                         });

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kMin = std::numeric_limits<double>::min();           // smallest normal
constexpr double kTrue = std::numeric_limits<double>::denorm_min();  // smallest subnormal
constexpr double kMax = std::numeric_limits<double>::max();

// Same value and sign (any NaN matches any NaN).
bool same(double a, double b) {
  // NaN first, since NaN == NaN is false. Then the sign is checked apart, since 0.0 == -0.0 is
  // true but cases such as log1p(-0.0) must return -0.0.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

// One scalar case: the function, its argument and the exact expected result.
struct One {
  const char* name;
  double (*f)(double);
  double x, expected;
};

TEST(MathSpecialValues, OneArgument) {
  // Around the edges: exp(709.8) overflows, since the log case below puts ln of the largest double
  // near 709.7827. exp(0x1p-60) rounds to exactly 1. The two exp arguments near -745.1332 sit
  // either side of the point where the result drops from the smallest subnormal to 0.
  const One cases[] = {
      {"exp", m::exp, 0.0, 1.0},           {"exp", m::exp, -0.0, 1.0},
      {"exp", m::exp, kInf, kInf},         {"exp", m::exp, -kInf, 0.0},
      {"exp", m::exp, kNan, kNan},         {"exp", m::exp, 709.8, kInf},
      {"exp", m::exp, 1000.0, kInf},       {"exp", m::exp, -746.0, 0.0},
      {"exp", m::exp, -1000.0, 0.0},       {"exp", m::exp, -745.1332191019411, kTrue},  // rounds up to 2^-1074
      {"exp", m::exp, -745.1332191019412, 0.0},
      {"exp", m::exp, 0x1p-60, 1.0},       {"exp", m::exp, kTrue, 1.0},
      {"exp", m::exp, 1.0, 2.718281828459045},
      {"log", m::log, 1.0, 0.0},           {"log", m::log, 0.0, -kInf},
      {"log", m::log, -0.0, -kInf},        {"log", m::log, -1.0, kNan},
      {"log", m::log, -kInf, kNan},        {"log", m::log, kInf, kInf},
      {"log", m::log, kNan, kNan},         {"log", m::log, kTrue, -744.4400719213812},
      {"log", m::log, kMax, 709.782712893384},
      {"log1p", m::log1p, 0.0, 0.0},       {"log1p", m::log1p, -0.0, -0.0},
      {"log1p", m::log1p, -1.0, -kInf},    {"log1p", m::log1p, -2.0, kNan},
      {"log1p", m::log1p, kInf, kInf},     {"log1p", m::log1p, kTrue, kTrue},
      {"expm1", m::expm1, 0.0, 0.0},       {"expm1", m::expm1, -0.0, -0.0},
      {"expm1", m::expm1, -kInf, -1.0},    {"expm1", m::expm1, kInf, kInf},
      {"expm1", m::expm1, -50.0, -1.0},    {"expm1", m::expm1, kTrue, kTrue},
      {"expm1", m::expm1, 710.0, kInf},
      {"sin", m::sin, 0.0, 0.0},           {"sin", m::sin, -0.0, -0.0},
      {"sin", m::sin, kInf, kNan},         {"sin", m::sin, kNan, kNan},
      {"sin", m::sin, -kTrue, -kTrue},     {"cos", m::cos, 0.0, 1.0},
      {"cos", m::cos, -kInf, kNan},        {"cos", m::cos, kTrue, 1.0},
      {"atan", m::atan, 0.0, 0.0},         {"atan", m::atan, -0.0, -0.0},
      {"atan", m::atan, kInf, 1.5707963267948966},
      {"atan", m::atan, -kInf, -1.5707963267948966},
      {"atan", m::atan, 1.0, 0.7853981633974483},
      {"atan", m::atan, kMax, 1.5707963267948966},
      {"atan", m::atan, kNan, kNan},
  };
  // The expected values are exact doubles, so any deviation fails, not just a large one.
  for (const auto& c : cases)
    EXPECT_TRUE(same(c.f(c.x), c.expected)) << c.name << "(" << c.x << ") = " << c.f(c.x) << ", expected " << c.expected;
}

struct Two {
  const char* name;
  double (*f)(double, double);
  double x, y, expected;
};

// Zero-sign cases depend on odd versus even exponents: (-0)^-3 is -inf but (-0)^-2 is +inf. 2^60
// is an even integer, so (-2)^2^60 is +inf. sqrt(2^-1074) is exactly 2^-537, and the smallest
// normal squared, 2^-2044, underflows to 0.
TEST(MathSpecialValues, PowAndAtan2) {
  const double pi = 3.141592653589793, halfPi = 1.5707963267948966;
  const Two cases[] = {
      {"pow", m::pow, kNan, 0.0, 1.0},        {"pow", m::pow, kNan, -0.0, 1.0},
      {"pow", m::pow, 1.0, kNan, 1.0},        {"pow", m::pow, 1.0, kInf, 1.0},
      {"pow", m::pow, kNan, 1.0, kNan},       {"pow", m::pow, 2.0, kNan, kNan},
      {"pow", m::pow, -1.0, kInf, 1.0},       {"pow", m::pow, -1.0, -kInf, 1.0},
      {"pow", m::pow, 0.5, kInf, 0.0},        {"pow", m::pow, 0.5, -kInf, kInf},
      {"pow", m::pow, 2.0, kInf, kInf},       {"pow", m::pow, 2.0, -kInf, 0.0},
      {"pow", m::pow, -0.5, kInf, 0.0},       {"pow", m::pow, -2.0, -kInf, 0.0},
      {"pow", m::pow, 0.0, -3.0, kInf},       {"pow", m::pow, -0.0, -3.0, -kInf},
      {"pow", m::pow, -0.0, -2.0, kInf},      {"pow", m::pow, -0.0, -0.5, kInf},
      {"pow", m::pow, 0.0, 3.0, 0.0},         {"pow", m::pow, -0.0, 3.0, -0.0},
      {"pow", m::pow, -0.0, 2.0, 0.0},        {"pow", m::pow, -0.0, 0.5, 0.0},
      {"pow", m::pow, -0.0, -kInf, kInf},     {"pow", m::pow, -0.0, kInf, 0.0},
      {"pow", m::pow, -kInf, -3.0, -0.0},     {"pow", m::pow, -kInf, -2.0, 0.0},
      {"pow", m::pow, -kInf, 3.0, -kInf},     {"pow", m::pow, -kInf, 2.5, kInf},
      {"pow", m::pow, kInf, -1.0, 0.0},       {"pow", m::pow, kInf, 0.5, kInf},
      {"pow", m::pow, -2.0, 0.5, kNan},       {"pow", m::pow, -2.0, 3.0, -8.0},
      {"pow", m::pow, -2.0, -2.0, 0.25},      {"pow", m::pow, -2.0, 0x1p60, kInf},
      {"pow", m::pow, 2.0, 10.0, 1024.0},     {"pow", m::pow, 10.0, -2.0, 0.01},
      {"pow", m::pow, 2.0, -1074.0, kTrue},   {"pow", m::pow, 2.0, -1075.0, 0.0},
      {"pow", m::pow, 2.0, 1024.0, kInf},     {"pow", m::pow, 2.0, 1023.0, 0x1p1023},
      {"pow", m::pow, kTrue, 0.5, 0x1p-537},  {"pow", m::pow, 4.0, 0.5, 2.0},
      {"pow", m::pow, kMax, 2.0, kInf},       {"pow", m::pow, kMin, 2.0, 0.0},
      {"atan2", m::atan2, 0.0, 1.0, 0.0},     {"atan2", m::atan2, -0.0, 1.0, -0.0},
      {"atan2", m::atan2, 0.0, -0.0, pi},     {"atan2", m::atan2, -0.0, -0.0, -pi},
      {"atan2", m::atan2, 0.0, 0.0, 0.0},     {"atan2", m::atan2, -0.0, -1.0, -pi},
      {"atan2", m::atan2, 1.0, 0.0, halfPi},  {"atan2", m::atan2, -1.0, -0.0, -halfPi},
      {"atan2", m::atan2, kInf, kInf, 0.7853981633974483},
      {"atan2", m::atan2, kInf, -kInf, 2.356194490192345},
      {"atan2", m::atan2, -kInf, 5.0, -halfPi},
      {"atan2", m::atan2, 5.0, kInf, 0.0},    {"atan2", m::atan2, -5.0, -kInf, -pi},
      {"atan2", m::atan2, 1.0, 1.0, 0.7853981633974483},
      {"atan2", m::atan2, kTrue, kMax, 0.0},  {"atan2", m::atan2, kMax, kTrue, halfPi},
      {"atan2", m::atan2, kNan, 1.0, kNan},   {"atan2", m::atan2, 1.0, kNan, kNan},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(same(c.f(c.x, c.y), c.expected))
        << c.name << "(" << c.x << ", " << c.y << ") = " << c.f(c.x, c.y) << ", expected " << c.expected;
}

// The array forms on both paths against the scalar functions, bit for bit, with special lanes
// scattered among ordinary ones and lengths that leave a partial block.
TEST(MathArrays, BothPathsGiveTheScalarBits) {
  // A fixed seed keeps the generated arrays the same on every run.
  ref::Rng g(7);
  const double specials[] = {0.0, -0.0, kInf, -kInf, kNan, 1000.0, -800.0, kTrue, -1.0, kMax, 600.0};
  // Lengths 0 to 5, 1001 and 100003 include an empty array and lengths that are not multiples of
  // small block sizes, so the tail handling is exercised.
  for (std::size_t n : {0u, 1u, 2u, 3u, 4u, 5u, 1001u, 100003u}) {
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i) {
      const double r = ref::uniform(g, 0.0, 1.0);
      // About 2% of lanes take a special value (cycling through the list by index), about 48% a
      // small argument in [-0.3, 0.3], and the rest an argument in [-30, 30].
      x[i] = r < 0.02 ? specials[i % std::size(specials)] : r < 0.5 ? ref::uniform(g, -0.3, 0.3) : ref::uniform(g, -30.0, 30.0);
    }
    std::vector<double> positive(x);
    // Takes magnitudes but keeps a negative lane negative when the extra draw is odd, so log also
    // meets negative inputs. The extra draw is made only for negative lanes, so the sequence
    // depends on the values.
    for (double& v : positive) v = std::fabs(v) * (v < 0 && g() % 2 ? -1.0 : 1.0);
    for (bool vector : {false, true}) {
      // The array forms below take whichever path this switch last selected, so both paths run on
      // the same inputs.
      m::detail::useVectorPath(vector);
      std::vector<double> e(n), l(n), inPlace(x);
      m::expArray(x.data(), e.data(), n);
      m::logArray(positive.data(), l.data(), n);
      // Same pointer for input and output: each lane must be read before its result overwrites it.
      m::expArray(inPlace.data(), inPlace.data(), n);
      for (std::size_t i = 0; i < n; ++i) {
        const double se = m::exp(x[i]), sl = m::log(positive[i]);
        // `memcmp` compares bits, so the sign of zero and NaN payloads must match too, which `==`
        // would not check.
        ASSERT_EQ(std::memcmp(&e[i], &se, sizeof se), 0) << "exp " << x[i] << " vector " << vector;
        ASSERT_EQ(std::memcmp(&inPlace[i], &se, sizeof se), 0) << "exp in place " << x[i];
        ASSERT_EQ(std::memcmp(&l[i], &sl, sizeof sl), 0) << "log " << positive[i] << " vector " << vector;
      }
    }
  }
  // Leaves the switch on the vector path for any test that runs after this one.
  m::detail::useVectorPath(true);
}

}  // namespace
