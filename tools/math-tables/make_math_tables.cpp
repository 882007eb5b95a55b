// Writes common/notes_math_tables.h: the tables and constants of the suite's elementary functions,
// computed with MPFR at 512 bits and each rounded once to double (or to the stated grid).
//
//   make_math_tables > common/notes_math_tables.h
//
// The test math_tables runs this program and compares its output with the committed header.
#include <mpfr.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

constexpr int kBits = 512;
constexpr int kExpBits = 8;  // exp: 2^kExpBits table entries
constexpr int kLogBits = 7;  // log: 2^kLogBits table entries
constexpr uint64_t kLogOffset = 0x3fe6955500000000ull;
constexpr int kTrigSteps = 64;  // sin, cos and atan tables: points i / 64

uint64_t bitsOf(double x) {
  uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

double valueOf(uint64_t u) {
  double x;
  std::memcpy(&x, &u, sizeof x);
  return x;
}

struct Big {
  mpfr_t v;
  Big() { mpfr_init2(v, kBits); }
  explicit Big(double x) : Big() { mpfr_set_d(v, x, MPFR_RNDN); }
  ~Big() { mpfr_clear(v); }
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
  double nearest() const { return mpfr_get_d(v, MPFR_RNDN) + 0.0; }  // + 0.0: no negative zero
};

// x rounded to the nearest multiple of 2^-fractionBits.
double onGrid(const Big& x, int fractionBits) {
  Big scaled;
  mpfr_mul_2si(scaled.v, x.v, fractionBits, MPFR_RNDN);
  mpfr_rint(scaled.v, scaled.v, MPFR_RNDN);
  mpfr_div_2si(scaled.v, scaled.v, fractionBits, MPFR_RNDN);
  return scaled.nearest();
}

// x rounded to `bits` significant bits.
double significant(const Big& x, int bits) {
  Big r;
  mpfr_set_prec(r.v, bits);
  mpfr_set(r.v, x.v, MPFR_RNDN);
  return mpfr_get_d(r.v, MPFR_RNDN) + 0.0;
}

// x - hi, exactly (hi is taken off x in place), rounded to double.
double takeOff(Big& x, double hi) {
  mpfr_sub_d(x.v, x.v, hi, MPFR_RNDN);
  return x.nearest();
}

void constant(const char* name, double v, const char* comment) {
  std::printf("inline constexpr double %s = %a;  // %s\n", name, v, comment);
}

// One double-double constant: name##Hi + name##Lo.
void pairConstant(const char* name, const Big& x, const char* comment) {
  Big rest;
  mpfr_set(rest.v, x.v, MPFR_RNDN);
  const double hi = rest.nearest();
  const double lo = takeOff(rest, hi);
  std::printf("inline constexpr double %sHi = %a, %sLo = %a;  // %s\n", name, hi, name, lo, comment);
}

// Taylor coefficient sign / (first * (first + step) ...) style series: value (-1)^k / divisor.
void series(const char* prefix, std::initializer_list<long> divisors, bool alternate, int firstSign) {
  int index = 0;
  int sign = firstSign;
  for (long d : divisors) {
    Big c(static_cast<double>(sign));
    mpfr_div_si(c.v, c.v, d, MPFR_RNDN);
    std::printf("inline constexpr double %s%d = %a;  // %s1/%ld\n", prefix, index, c.nearest(), sign < 0 ? "-" : "",
                d);
    if (alternate) sign = -sign;
    ++index;
  }
}

void expPart(const Big& ln2) {
  const int n = 1 << kExpBits;
  std::printf("\n// exp(x) = 2^(k/%d) exp(r), k = round(x %d / ln2), r = x - k ln2 / %d, |r| <= ln2 / %d.\n", n, n,
              n, 2 * n);
  std::printf("inline constexpr int kExpTableBits = %d;\n", kExpBits);
  Big q;
  mpfr_ui_div(q.v, n, ln2.v, MPFR_RNDN);
  constant("kExpInvLn2N", q.nearest(), "N / ln2");
  Big step;
  mpfr_div_ui(step.v, ln2.v, n, MPFR_RNDN);
  mpfr_neg(step.v, step.v, MPFR_RNDN);
  const double hi = significant(step, 33);
  constant("kExpNegLn2HiN", hi, "-ln2 / N to 33 significant bits: k times it is exact for |k| < 2^20");
  constant("kExpNegLn2LoN", takeOff(step, hi), "-ln2 / N - kExpNegLn2HiN");
  std::printf("// exp(r) - 1 = r + C2 r^2 + C3 r^3 + C4 r^4 + C5 r^5 (Taylor).\n");
  long factorial = 1;
  for (int k = 2; k <= 5; ++k) {
    factorial *= k;
    Big c(1.0);
    mpfr_div_si(c.v, c.v, factorial, MPFR_RNDN);
    std::printf("inline constexpr double kExpC%d = %a;  // 1/%d!\n", k, c.nearest(), k);
  }
  std::printf("// expm1(x) = x + x^2/2 + x^3 (E0 + E1 x + ... + E7 x^7) for small x (Taylor).\n");
  series("kExpm1E", {6, 24, 120, 720, 5040, 40320, 362880, 3628800}, false, 1);
  std::printf("// T_j = 2^(j/N) rounded: kExpTail[j] = bits of (2^(j/N) - T_j) / T_j, kExpScale[j] = bits(T_j) - (j << %d).\n",
              52 - kExpBits);
  std::printf("inline constexpr uint64_t kExpTail[%d] = {\n", n);
  uint64_t scale[1 << kExpBits];
  for (int j = 0; j < n; ++j) {
    Big t, e;
    mpfr_set_si(e.v, j, MPFR_RNDN);
    mpfr_div_ui(e.v, e.v, n, MPFR_RNDN);
    mpfr_ui_pow(t.v, 2, e.v, MPFR_RNDN);
    const double thi = t.nearest();
    Big tail;
    mpfr_sub_d(tail.v, t.v, thi, MPFR_RNDN);
    mpfr_div_d(tail.v, tail.v, thi, MPFR_RNDN);
    scale[j] = bitsOf(thi) - (static_cast<uint64_t>(j) << (52 - kExpBits));
    std::printf("%s0x%016" PRIx64 "u,%s", j % 4 == 0 ? "    " : " ", bitsOf(tail.nearest()), j % 4 == 3 ? "\n" : "");
  }
  std::printf("};\ninline constexpr uint64_t kExpScale[%d] = {\n", n);
  for (int j = 0; j < n; ++j)
    std::printf("%s0x%016" PRIx64 "u,%s", j % 4 == 0 ? "    " : " ", scale[j], j % 4 == 3 ? "\n" : "");
  std::printf("};\n");
}

void logPart(const Big& ln2) {
  const int n = 1 << kLogBits;
  std::printf("\n// log(x) = k ln2 + log(c) + log1p(z/c - 1), x = 2^k z, z in [%a, %a) split into %d subintervals\n",
              valueOf(kLogOffset), valueOf(kLogOffset + (1ull << 52)), n);
  std::printf("// (subinterval i: the doubles whose bits lie in kLogOffset + [i, i + 1) 2^%d). 1/c has 8 significant\n"
              "// bits (j/%d or j/%d), so that z/c - 1 = z (1/c) - 1 is exact; log(c) lies on a grid of 2^-43, so\n"
              "// that k kLn2Hi + log(c) is exact.\n",
              52 - kLogBits, n, 2 * n);
  std::printf("inline constexpr int kLogTableBits = %d;\n", kLogBits);
  std::printf("inline constexpr uint64_t kLogOffset = 0x%016" PRIx64 "u;\n", kLogOffset);
  Big rest;
  mpfr_set(rest.v, ln2.v, MPFR_RNDN);
  const double hi = onGrid(rest, 42);
  constant("kLn2Hi", hi, "ln2 on a grid of 2^-42: k kLn2Hi is exact for |k| < 2^11");
  constant("kLn2Lo", takeOff(rest, hi), "ln2 - kLn2Hi");
  std::printf("// log1p(r) = r - r^2/2 + r^3 (L0 + L1 r + ... + L6 r^6) (Taylor).\n");
  series("kLogL", {3, 4, 5, 6, 7, 8, 9}, true, 1);
  double invc[1 << kLogBits], logc[1 << kLogBits], logcTail[1 << kLogBits];
  double maxR = 0.0;
  for (int i = 0; i < n; ++i) {
    const double lo = valueOf(kLogOffset + (static_cast<uint64_t>(i) << (52 - kLogBits)));
    const double end = valueOf(kLogOffset + (static_cast<uint64_t>(i + 1) << (52 - kLogBits)));
    const double center = 0.5 * (lo + end);
    invc[i] = center < 1.0 ? std::nearbyint(n / center) / n : std::nearbyint(2 * n / center) / (2 * n);
    Big c;
    mpfr_set_d(c.v, invc[i], MPFR_RNDN);
    mpfr_log(c.v, c.v, MPFR_RNDN);
    mpfr_neg(c.v, c.v, MPFR_RNDN);
    logc[i] = onGrid(c, 43);
    logcTail[i] = takeOff(c, logc[i]);
    for (double z : {lo, end}) maxR = std::fmax(maxR, std::fabs(z * invc[i] - 1.0));
  }
  std::printf("// Largest |z/c - 1|: %a.\n", maxR);
  for (auto [name, column] : {std::pair{"kLogInvC", invc}, std::pair{"kLogC", logc}, std::pair{"kLogCTail", logcTail}}) {
    std::printf("inline constexpr double %s[%d] = {\n", name, n);
    for (int i = 0; i < n; ++i)
      std::printf("%s%a,%s", i % 4 == 0 ? "    " : " ", column[i], i % 4 == 3 ? "\n" : "");
    std::printf("};\n");
  }
}

void trigPart(const Big& pi) {
  std::printf("\n// Trigonometric reduction: x = n pi/2 + r.\n");
  Big half, quarter, rest;
  mpfr_div_2ui(half.v, pi.v, 1, MPFR_RNDN);
  mpfr_div_2ui(quarter.v, pi.v, 2, MPFR_RNDN);
  Big twoOverPi;
  mpfr_ui_div(twoOverPi.v, 2, pi.v, MPFR_RNDN);
  constant("kTwoOverPi", twoOverPi.nearest(), "2/pi");
  mpfr_set(rest.v, half.v, MPFR_RNDN);
  std::printf("// pi/2 = kPio2Part0 + ... + kPio2Part3, the first three of 33 significant bits each (n times\n"
              "// them is exact for |n| < 2^20).\n");
  for (int part = 0; part < 4; ++part) {
    const double p = part < 3 ? significant(rest, 33) : rest.nearest();
    char name[32];
    std::snprintf(name, sizeof name, "kPio2Part%d", part);
    constant(name, p, part < 3 ? "33 significant bits" : "the rest");
    takeOff(rest, p);
  }
  pairConstant("kPio2", half, "pi/2");
  pairConstant("kPi", pi, "pi");
  constant("kPio4", quarter.nearest(), "pi/4");
  Big threeQuarters;
  mpfr_mul_ui(threeQuarters.v, quarter.v, 3, MPFR_RNDN);
  constant("kThreePio4", threeQuarters.nearest(), "3 pi/4");

  // Bits of 2/pi, 32 to a word, most significant first: word k holds the bits of weight
  // 2^-(32k+1) .. 2^-(32k+32).
  const int words = 40;
  std::printf("// 2/pi in binary, 32 bits a word from the first bit after the point (%d bits).\n", 32 * words);
  std::printf("inline constexpr uint32_t kTwoOverPiBits[%d] = {\n", words);
  mpfr_t frac, whole;  // 2/pi to more bits than the table holds
  mpfr_init2(frac, 32 * words + 128);
  mpfr_init2(whole, 32 * words + 128);
  mpfr_const_pi(frac, MPFR_RNDN);
  mpfr_ui_div(frac, 2, frac, MPFR_RNDN);
  for (int k = 0; k < words; ++k) {
    mpfr_mul_2ui(frac, frac, 32, MPFR_RNDN);
    mpfr_rint_floor(whole, frac, MPFR_RNDN);
    const uint32_t w = static_cast<uint32_t>(mpfr_get_ui(whole, MPFR_RNDN));
    mpfr_sub(frac, frac, whole, MPFR_RNDN);
    std::printf("%s0x%08" PRIx32 "u,%s", k % 6 == 0 ? "    " : " ", w, k % 6 == 5 || k == words - 1 ? "\n" : "");
  }
  std::printf("};\n");
  mpfr_clear(frac);
  mpfr_clear(whole);

  const int points = 52;  // a = i/64 up to past pi/4
  std::printf("\n// sin(a) and cos(a) as double-doubles at a = i/%d, i = 0 .. %d.\n", kTrigSteps, points - 1);
  std::printf("inline constexpr int kTrigSteps = %d;\n", kTrigSteps);
  std::printf("inline constexpr double kSinCos[%d][4] = {\n", points);
  for (int i = 0; i < points; ++i) {
    Big a, s, c;
    mpfr_set_si(a.v, i, MPFR_RNDN);
    mpfr_div_ui(a.v, a.v, kTrigSteps, MPFR_RNDN);
    mpfr_sin(s.v, a.v, MPFR_RNDN);
    mpfr_cos(c.v, a.v, MPFR_RNDN);
    const double sh = s.nearest(), sl = takeOff(s, sh), ch = c.nearest(), cl = takeOff(c, ch);
    std::printf("    {%a, %a, %a, %a},\n", sh, sl, ch, cl);
  }
  std::printf("};\n");
  std::printf("// sin(t) = t + t^3 (S0 + S1 t^2 + S2 t^4 + S3 t^6), cos(t) = 1 - t^2/2 + t^4 (K0 + K1 t^2 + K2 t^4) (Taylor).\n");
  series("kSinS", {6, 120, 5040, 362880}, true, -1);
  series("kCosK", {24, 720, 40320}, true, 1);

  std::printf("\n// atan(b) as double-doubles at b = i/%d, i = 0 .. %d.\n", kTrigSteps, kTrigSteps);
  std::printf("inline constexpr double kAtan[%d][2] = {\n", kTrigSteps + 1);
  for (int i = 0; i <= kTrigSteps; ++i) {
    Big b;
    mpfr_set_si(b.v, i, MPFR_RNDN);
    mpfr_div_ui(b.v, b.v, kTrigSteps, MPFR_RNDN);
    mpfr_atan(b.v, b.v, MPFR_RNDN);
    const double h = b.nearest(), l = takeOff(b, h);
    std::printf("    {%a, %a},\n", h, l);
  }
  std::printf("};\n");
  std::printf("// atan(d) = d + d^3 (A0 + A1 d^2 + ... + A4 d^8) (Taylor).\n");
  series("kAtanA", {3, 5, 7, 9, 11}, true, -1);
}

}  // namespace

int main() {
  Big ln2, pi;
  mpfr_const_log2(ln2.v, MPFR_RNDN);
  mpfr_const_pi(pi.v, MPFR_RNDN);
  std::printf(
      "// Generated by tools/math-tables/make_math_tables.cpp (MPFR, %d bits, each value rounded once).\n"
      "// Do not edit: rerun the generator.\n"
      "#pragma once\n\n"
      "#include <cstdint>\n\n"
      "namespace notes::math::tables {\n",
      kBits);
  expPart(ln2);
  logPart(ln2);
  trigPart(pi);
  std::printf("\n}  // namespace notes::math::tables\n");
  mpfr_free_cache();
  return 0;
}
