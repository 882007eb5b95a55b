// The suite's elementary functions (see notes_math.h): table-driven exp and log with double-double
// intermediate results, pow as exp(y log x) carried in double-double, and sin, cos, atan on tables
// of double-double points with exact products.
#include "common/notes_math.h"

#include <cstdint>

#include "common/notes_math_kernels.h"
#include "common/notes_math_tables.h"

namespace notes::math {

#if defined(NOTES_MATH_AVX2)
namespace avx2 {
void expArray(const double* x, double* out, std::size_t n);
void logArray(const double* x, double* out, std::size_t n);
}  // namespace avx2
#endif

namespace {

using kernels::Scalar;
using namespace tables;

constexpr double kInf = __builtin_inf();

uint64_t bitsOf(double x) { return __builtin_bit_cast(uint64_t, x); }
double valueOf(uint64_t u) { return __builtin_bit_cast(double, u); }
double absOf(double x) { return valueOf(bitsOf(x) & 0x7fffffffffffffffull); }
bool isNan(double x) { return x != x; }
bool isInf(double x) { return absOf(x) == kInf; }
bool signOf(double x) { return (bitsOf(x) >> 63) != 0; }
// Biased exponent field.
int exponentField(double x) { return static_cast<int>((bitsOf(x) >> 52) & 0x7ff); }
// 2^e for a normal power of two.
double powerOfTwo(int e) { return valueOf(static_cast<uint64_t>(e + 1023) << 52); }
// A quiet NaN from an invalid operation (the same bits on every x86 CPU).
double invalid(double x) { return (x - x) / (x - x); }

// ---- Double-double arithmetic: a value as hi + lo with |lo| <= half an ulp of hi. ----

struct DD {
  double hi, lo;
};

// a + b exactly (Knuth).
DD twoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a + b exactly, for |a| >= |b| or a = 0 (Dekker).
DD fastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// The high 26 bits of a (Veltkamp's split; |a| below 2^995).
double highHalf(double a) {
  const double t = 134217729.0 * a;  // 2^27 + 1
  return t - (t - a);
}

// a b exactly (Dekker), for |a|, |b| below 2^995 and a product far from the subnormals.
DD twoProd(double a, double b) {
  const double p = a * b;
  const double ah = highHalf(a), al = a - ah;
  const double bh = highHalf(b), bl = b - bh;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

// hi + lo of a value rounded once.
double rounded(const DD& v) { return v.hi + v.lo; }

// ---- exp ----

// exp(x + xtail) for |x| >= 512, infinities and NaN: overflow to +inf, gradual underflow.
double expOutsideRange(double x, double xtail) {
  if (isNan(x)) return x + x;
  if (absOf(x) >= 1024.0) return signOf(x) ? 0.0 : kInf;
  const kernels::ExpParts<Scalar> p = kernels::expParts<Scalar, true>(x, xtail);
  if (!signOf(x)) {
    // Scale down by 2^1009 first, so that only the final product can overflow (to +inf when the
    // rounded result passes the largest double).
    const double scale = valueOf(p.scaleBits - (1009ull << 52));
    return 0x1p1009 * (scale + scale * p.tmp);
  }
  // Scale up by 2^1022 first. A result below 2^-1022 is subnormal: round hi + lo once to the
  // multiple of 2^-52 below 1 (adding 1.0 does it), so that the final product is exact and the
  // result is rounded only once.
  const double scale = valueOf(p.scaleBits + (1022ull << 52));
  double y = scale + scale * p.tmp;
  if (y < 1.0) {
    double lo = scale - y + scale * p.tmp;
    const double hi = 1.0 + y;
    lo = 1.0 - hi + y + lo;
    y = (hi + lo) - 1.0;
    if (y == 0.0) return 0.0;
  }
  return 0x1p-1022 * y;
}

bool expInRange(double x) { return exponentField(x) < 0x408; }  // |x| < 512

// ---- log ----

// Bits of a positive normal or subnormal double as logParts reads them.
uint64_t logBits(double x) {
  if (exponentField(x) != 0) return bitsOf(x);
  return bitsOf(x * 0x1p52) - (52ull << 52);
}

// Positive, finite, not zero.
bool logInRange(double x) { return bitsOf(x) - 0x0010000000000000ull < 0x7ff0000000000000ull - 0x0010000000000000ull; }

DD logDD(double x) {
  DD r;
  kernels::logParts<Scalar>(logBits(x), r.hi, r.lo);
  return r;
}

// ---- pow ----

// 0: y is not an integer; 1: an odd integer; 2: an even integer. y finite.
int integerKind(double y) {
  const int e = exponentField(y) - 1023;
  if (e < 0) return y == 0.0 ? 2 : 0;
  if (e > 52) return 2;
  const uint64_t fraction = bitsOf(y) & ((1ull << (52 - e)) - 1);
  if (fraction != 0) return 0;
  return ((bitsOf(y) >> (52 - e)) & 1) != 0 ? 1 : 2;
}

// pow(x, y) for positive finite x and finite nonzero y: exp(y log x) with y log x in
// double-double (both factors split into 26-bit halves so that their product is exact).
double powPositive(double x, double y) {
  const DD l = logDD(x);
  const double yhi = valueOf(bitsOf(y) & ~((1ull << 27) - 1));
  const double ylo = y - yhi;
  const double lhi = valueOf(bitsOf(l.hi) & ~((1ull << 27) - 1));
  const double llo = l.hi - lhi + l.lo;
  const double ehi = yhi * lhi;
  const double elo = ylo * lhi + y * llo;
  if (!expInRange(ehi)) return expOutsideRange(ehi, elo);
  const kernels::ExpParts<Scalar> p = kernels::expParts<Scalar, true>(ehi, elo);
  const double scale = valueOf(p.scaleBits);
  return scale + scale * p.tmp;
}

// ---- sin and cos ----

// x = n pi/2 + (hi + lo), |hi + lo| <= pi/4 (slightly more near the boundaries), quadrant = n mod 4.
struct Reduced {
  double hi, lo;
  int quadrant;
};

// Payne and Hanek's reduction for |x| >= 2^19: the product of x's 53-bit integer with a 192-bit
// window of the bits of 2/pi, in 32-bit limbs. The bits of 2/pi above the window only add
// multiples of 4 to x 2/pi; those below it change the fraction by less than 2^-137.
Reduced reducePayneHanek(double x) {
  const int e = exponentField(x) - 1075;  // |x| = m 2^e
  const uint64_t m = (bitsOf(x) & ((1ull << 52) - 1)) | (1ull << 52);
  // The window starts at the bit of weight 2^-(e-1); bits of weight 2^0 and above are 0.
  auto word = [](int first) -> uint32_t {  // bits of weight 2^-first .. 2^-(first+31)
    auto bit = [](int i) -> uint32_t {
      if (i < 1) return 0;
      return (kTwoOverPiBits[(i - 1) >> 5] >> (31 - ((i - 1) & 31))) & 1u;
    };
    if (first >= 1) {
      const int k = (first - 1) >> 5, offset = (first - 1) & 31;
      const uint64_t pair = (static_cast<uint64_t>(kTwoOverPiBits[k]) << 32) | kTwoOverPiBits[k + 1];
      return static_cast<uint32_t>((pair << offset) >> 32);
    }
    uint32_t w = 0;
    for (int j = 0; j < 32; ++j) w = (w << 1) | bit(first + j);
    return w;
  };
  uint32_t window[6];  // least significant limb first
  for (int q = 0; q < 6; ++q) window[5 - q] = word(e - 1 + 32 * q);
  const uint32_t mLimbs[2] = {static_cast<uint32_t>(m), static_cast<uint32_t>(m >> 32)};
  uint32_t product[8] = {};
  for (int a = 0; a < 2; ++a) {
    uint64_t carry = 0;
    for (int b = 0; b < 6; ++b) {
      const uint64_t t = static_cast<uint64_t>(mLimbs[a]) * window[b] + product[a + b] + carry;
      product[a + b] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    product[a + 6] = static_cast<uint32_t>(carry);
  }
  // |x| 2/pi = product 2^-190: bits 190 and 191 are the quadrant, bits 0 .. 189 the fraction.
  int quadrant = static_cast<int>((product[5] >> 30) & 3);
  uint32_t fraction[6] = {product[0], product[1], product[2], product[3], product[4], product[5] & 0x3fffffffu};
  bool negative = false;
  if ((fraction[5] >> 29) & 1) {  // fraction >= 1/2: take the next quadrant, 2^190 - fraction
    quadrant = (quadrant + 1) & 3;
    negative = true;
    // Two's complement of the 190-bit fraction.
    uint64_t carry = 1;
    for (int j = 0; j < 6; ++j) {
      const uint64_t t = static_cast<uint64_t>(~fraction[j]) + carry;
      fraction[j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    fraction[5] &= 0x3fffffffu;
  }
  // The fraction in double-double: each limb times its power of two is exact; sum from the top.
  DD f{0.0, 0.0};
  for (int j = 5; j >= 0; --j) {
    const double term = static_cast<double>(fraction[j]) * powerOfTwo(32 * j - 190);
    const DD s = twoSum(f.hi, term);
    f = fastTwoSum(s.hi, s.lo + f.lo);
  }
  // times pi/2
  const DD p = twoProd(f.hi, kPio2Hi);
  DD r = fastTwoSum(p.hi, p.lo + f.hi * kPio2Lo + f.lo * kPio2Hi);
  if (negative) r = {-r.hi, -r.lo};
  if (signOf(x)) {
    r = {-r.hi, -r.lo};
    quadrant = (4 - quadrant) & 3;
  }
  return {r.hi, r.lo, quadrant};
}

// x = n pi/2 + r for a finite x. Below 2^19, Cody and Waite's reduction with pi/2 in four parts,
// the first three short enough for n times them to be exact.
Reduced reduce(double x) {
  if (absOf(x) <= kPio4) return {x, 0.0, 0};
  if (absOf(x) >= 0x1p19) return reducePayneHanek(x);
  const double fn = (x * kTwoOverPi + 0x1.8p52) - 0x1.8p52;
  const int n = static_cast<int>(fn);
  const double s = x - fn * kPio2Part0;  // exact
  const DD a = twoSum(s, -(fn * kPio2Part1));
  const DD b = twoSum(a.hi, -(fn * kPio2Part2));
  const DD r = fastTwoSum(b.hi, (a.lo + b.lo) - fn * kPio2Part3);
  return {r.hi, r.lo, n & 3};
}

// sin and cos of y = hi + lo, |hi| <= pi/4 + a little: y = a + t with a = i/64 from the table and
// |t| <= 1/128; sin(a + t) = S + C sin t + S (cos t - 1), cos(a + t) = C - S sin t + C (cos t - 1),
// the large product C t (S t) exact, the rest small beside the result.
struct SinCos {
  double sin, cos;
};

SinCos sinCosReduced(double hi, double lo, bool wantSin, bool wantCos) {
  const bool negative = signOf(hi);
  const double a = absOf(hi);
  const double b = negative ? -lo : lo;
  const int i = static_cast<int>(a * kTrigSteps + 0.5);
  const double t = a - i * (1.0 / kTrigSteps);  // exact
  const double t2 = t * t;
  // sin(t + b) - t and cos(t + b) - 1.
  const double sinTail = b + t * t2 * (kSinS0 + t2 * (kSinS1 + t2 * (kSinS2 + t2 * kSinS3)));
  const double cosTail = -0.5 * t2 - t * b + t2 * t2 * (kCosK0 + t2 * (kCosK1 + t2 * kCosK2));
  const double sh = kSinCos[i][0], sl = kSinCos[i][1], ch = kSinCos[i][2], cl = kSinCos[i][3];
  SinCos out{0.0, 0.0};
  if (wantSin) {
    const DD p = twoProd(ch, t);
    const DD u = twoSum(sh, p.hi);
    const double s = u.hi + (u.lo + p.lo + sl + sh * cosTail + ch * sinTail + cl * t);
    out.sin = negative ? -s : s;
  }
  if (wantCos) {
    const DD q = twoProd(sh, t);
    const DD v = twoSum(ch, -q.hi);
    out.cos = v.hi + (v.lo - q.lo + cl + ch * cosTail - sh * sinTail - sl * t);
  }
  return out;
}

// ---- atan ----

// atan(u0 + u1) for 0 <= u0 <= 1, |u1| <= an ulp of u0: atan(b) + atan((u - b) / (1 + u b)) with
// b = i/64 from the table, the quotient carried in double-double.
DD atanUnit(double u0, double u1) {
  const int i = static_cast<int>(u0 * kTrigSteps + 0.5);
  const double b = i * (1.0 / kTrigSteps);
  const double n0 = u0 - b;  // exact
  const DD ub = twoProd(u0, b);
  DD den = twoSum(1.0, ub.hi);
  den = fastTwoSum(den.hi, den.lo + ub.lo + u1 * b);
  const double d0 = n0 / den.hi;
  const DD back = twoProd(d0, den.hi);
  const double d1 = ((n0 - back.hi - back.lo) + u1 - d0 * den.lo) / den.hi;
  const double d2 = d0 * d0;
  const double tail = d1 + d0 * d2 * (kAtanA0 + d2 * (kAtanA1 + d2 * (kAtanA2 + d2 * (kAtanA3 + d2 * kAtanA4))));
  const DD s = twoSum(kAtan[i][0], d0);
  return fastTwoSum(s.hi, s.lo + kAtan[i][1] + tail);
}

// c - v in double-double, for a constant c = chi + clo at least as large as v.
DD minus(double chi, double clo, const DD& v) {
  const DD s = twoSum(chi, -v.hi);
  return fastTwoSum(s.hi, s.lo + clo - v.lo);
}

// num / den in double-double, 0 < num <= den, den in [1, 2).
DD quotient(double num, double den) {
  const double q = num / den;
  const DD back = twoProd(q, den);
  return {q, ((num - back.hi) - back.lo) / den};
}

// atan of a finite a >= 0.
DD atanNonNegative(double a) {
  if (a <= 1.0) return atanUnit(a, 0.0);
  if (a >= 0x1p60) return minus(kPio2Hi, kPio2Lo, {1.0 / a, 0.0});
  // 1/a in double-double: scale a into [1, 2) for the exact product.
  const double scale = powerOfTwo(-(exponentField(a) - 1023));
  const DD q = quotient(scale, a * scale);
  return minus(kPio2Hi, kPio2Lo, atanUnit(q.hi, q.lo));
}

}  // namespace

double exp(double x) {
  if (!expInRange(x)) return expOutsideRange(x, 0.0);
  return kernels::expInRange<Scalar>(x);
}

double log(double x) {
  if (!logInRange(x)) {
    if (x == 0.0) return -kInf;
    if (x == kInf) return x;
    if (signOf(x) || isNan(x)) return invalid(x);
  }
  return logDD(x).hi;
}

double pow(double x, double y) {
  if (y == 0.0 || x == 1.0) return 1.0;
  if (isNan(x) || isNan(y)) return x + y;
  const double ax = absOf(x);
  if (isInf(y)) {
    if (ax == 1.0) return 1.0;
    return (ax < 1.0) == signOf(y) ? kInf : 0.0;
  }
  const int kind = integerKind(y);
  const bool negate = signOf(x) && kind == 1;
  if (ax == 0.0 || isInf(ax)) {
    const bool large = (ax == 0.0) == signOf(y);  // 0^negative and inf^positive are infinite
    const double r = large ? kInf : 0.0;
    return negate ? -r : r;
  }
  if (signOf(x) && kind == 0) return invalid(x);
  const double r = powPositive(ax, y);
  return negate ? -r : r;
}

double log1p(double x) {
  if (isNan(x)) return x + x;
  if (x == kInf) return x;
  if (x <= -1.0) return x == -1.0 ? -kInf : invalid(x);
  const double ax = absOf(x);
  if (ax < 0x1p-8) {
    if (x == 0.0) return x;
    // log1p(x) = x - x^2/2 + x^3 (...), -x^2/2 split as in the log kernel.
    const double xh = valueOf(bitsOf(x) & ~((1ull << 27) - 1));
    const double xl = x - xh;
    const double ax2 = -0.5 * xh * xh;  // exact
    const double hi = x + ax2;
    const double lo4 = x - hi + ax2;
    const double lo3 = xl * (-0.5 * xh - 0.5 * x);
    const double x2 = x * x;
    const double p = x2 * x *
                     (kLogL0 + x * kLogL1 + x2 * (kLogL2 + x * kLogL3) + x2 * x2 * (kLogL4 + x * kLogL5 + x2 * kLogL6));
    return hi + (lo4 + lo3 + p);
  }
  // log(u) + log1p(c/u), u + c = 1 + x exactly.
  const DD u = twoSum(x, 1.0);
  const DD l = logDD(u.hi);
  return l.hi + (l.lo + u.lo / u.hi);
}

double expm1(double x) {
  if (isNan(x)) return x + x;
  if (x <= -40.0) return -1.0;
  if (!expInRange(x)) return exp(x);
  const double ax = absOf(x);
  if (ax < 0x1p-5) {
    if (x == 0.0) return x;
    // x + x^2/2 + x^3 (1/3! + ... + x^7/10!), x^2/2 in double-double (|x| < 2^-5).
    const double xh = valueOf(bitsOf(x) & ~((1ull << 27) - 1));
    const double xl = x - xh;
    const double h2 = 0.5 * xh * xh;  // exact
    const double l2 = 0.5 * xl * (x + xh);
    const double hi = x + h2;
    const double lo = x - hi + h2;
    const double p =
        x * x * x *
        (kExpm1E0 +
         x * (kExpm1E1 +
              x * (kExpm1E2 + x * (kExpm1E3 + x * (kExpm1E4 + x * (kExpm1E5 + x * (kExpm1E6 + x * kExpm1E7)))))));
    return hi + (lo + l2 + p);
  }
  // exp(x) - 1 = S exp(r) (1 + tail) - 1 with S = 2^(k/N) rounded, x = k ln2/N + r:
  // (S - 1) + S r in double-double, S (tail + r^2/2 + ...) small beside them.
  const double z = x * kExpInvLn2N;
  const double kd = (z + 0x1.8p52) - 0x1.8p52;
  const uint64_t ki = bitsOf(z + 0x1.8p52);
  const double rh = x + kd * kExpNegLn2HiN;  // exact
  const double rl = kd * kExpNegLn2LoN;
  const uint64_t idx = ki & ((1u << kExpTableBits) - 1);
  const double scale = valueOf(kExpScale[idx] + (ki << (52 - kExpTableBits)));
  const double tail = valueOf(kExpTail[idx]);
  const double r = rh + rl;
  const double r2 = r * r;
  const double small = tail + rl + r2 * (kExpC2 + r * kExpC3 + r2 * (kExpC4 + r * kExpC5 + r2 * kExpm1E3));
  const DD d = twoSum(scale, -1.0);
  const DD p = twoProd(scale, rh);
  const DD s = twoSum(d.hi, p.hi);
  return s.hi + (s.lo + d.lo + p.lo + scale * (small + tail * rh));
}

double sin(double x) {
  if (absOf(x) < 0x1p-27) return x;  // sin x = x - x^3/6 rounds to x
  if (isNan(x) || isInf(x)) return invalid(x);
  const Reduced r = reduce(x);
  const bool odd = (r.quadrant & 1) != 0;
  const SinCos sc = sinCosReduced(r.hi, r.lo, !odd, odd);
  const double v = odd ? sc.cos : sc.sin;
  return (r.quadrant & 2) != 0 ? -v : v;
}

double cos(double x) {
  if (absOf(x) < 0x1p-27) return 1.0;  // cos x = 1 - x^2/2 rounds to 1
  if (isNan(x) || isInf(x)) return invalid(x);
  const Reduced r = reduce(x);
  const bool odd = (r.quadrant & 1) != 0;
  const SinCos sc = sinCosReduced(r.hi, r.lo, odd, !odd);
  const double v = odd ? sc.sin : sc.cos;
  return (r.quadrant == 1 || r.quadrant == 2) ? -v : v;
}

double atan(double x) {
  if (absOf(x) < 0x1p-27) return x;  // atan x = x - x^3/3 rounds to x
  if (isNan(x)) return x + x;
  if (isInf(x)) return signOf(x) ? -kPio2Hi : kPio2Hi;
  const double r = rounded(atanNonNegative(absOf(x)));
  return signOf(x) ? -r : r;
}

double atan2(double y, double x) {
  if (isNan(x) || isNan(y)) return x + y;
  const double ax = absOf(x), ay = absOf(y);
  const bool west = signOf(x);  // x < 0 or x = -0
  double r;
  if (ay == 0.0) {
    r = west ? kPiHi : 0.0;
  } else if (ax == 0.0) {
    r = kPio2Hi;
  } else if (isInf(ay)) {
    r = isInf(ax) ? (west ? kThreePio4 : kPio4) : kPio2Hi;
  } else if (isInf(ax)) {
    r = west ? kPiHi : 0.0;
  } else {
    // The angle of (ax, ay) in [0, pi/2]: atan(small / large), or pi/2 minus it.
    const bool steep = ay > ax;
    double num = steep ? ax : ay, den = steep ? ay : ax;
    DD angle;
    const double ratio = num / den;
    if (ratio < 0x1p-60) {
      angle = {ratio, 0.0};  // atan(q) = q - q^3/3 rounds to q
    } else {
      // Scale den into [1, 2) (exactly, by powers of two); num then stays normal (num >= 2^-60 den).
      if (den < 0x1p-900) {
        num *= 0x1p900;
        den *= 0x1p900;
      } else if (den > 0x1p900) {
        num *= 0x1p-900;
        den *= 0x1p-900;
      }
      const double scale = powerOfTwo(-(exponentField(den) - 1023));
      const DD q = quotient(num * scale, den * scale);
      angle = atanUnit(q.hi, q.lo);
    }
    if (steep) angle = minus(kPio2Hi, kPio2Lo, angle);
    if (west) angle = minus(kPiHi, kPiLo, angle);
    r = rounded(angle);
  }
  return signOf(y) ? -r : r;
}

// ---- Array forms ----

namespace {

void expArrayScalar(const double* x, double* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) out[i] = exp(x[i]);
}

void logArrayScalar(const double* x, double* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) out[i] = log(x[i]);
}

bool cpuHasAvx2() {
#if defined(NOTES_MATH_AVX2)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

bool& vectorPathSwitch() {
  static bool on = cpuHasAvx2();
  return on;
}

}  // namespace

void expArray(const double* x, double* out, std::size_t n) {
#if defined(NOTES_MATH_AVX2)
  if (vectorPathSwitch()) return avx2::expArray(x, out, n);
#endif
  expArrayScalar(x, out, n);
}

void logArray(const double* x, double* out, std::size_t n) {
#if defined(NOTES_MATH_AVX2)
  if (vectorPathSwitch()) return avx2::logArray(x, out, n);
#endif
  logArrayScalar(x, out, n);
}

namespace detail {

bool vectorPathActive() { return vectorPathSwitch(); }

bool useVectorPath(bool enable) {
  const bool previous = vectorPathSwitch();
  vectorPathSwitch() = enable && cpuHasAvx2();
  return previous;
}

}  // namespace detail

}  // namespace notes::math
