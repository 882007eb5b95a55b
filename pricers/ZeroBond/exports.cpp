// ZeroBond exports: the checks in their order, then the discounting.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "common/result_codes.h"
#include "notes/ZeroBond.h"
#include "notes/notes_util.h"

namespace {

constexpr double kDayFraction = 0.0027397260273972603;  // 1/365

// Copies the curve rates, prepares the copy once and discounts the notional to the payment day.
double discountedPayment(const double* tenors, const double* rates, int16_t n, double notional, int16_t days) {
  // UtilPrepareCurve receives a writable pointer, so it works on this copy and the host's rates
  // keep their values, as the tests check.
  std::vector<double> prepared(rates, rates + n);
  UtilPrepareCurve(tenors, prepared.data(), n);
  // days x 1/365 gives years, so 548 days is ≈ 1.5014 years.
  return notional * UtilDiscountFactor(tenors, prepared.data(), n, days * kDayFraction);
}

// Checks the count, then every tenor, then every rate, so a bad tenor anywhere returns
// CurveTenorOutOfRange even when an earlier rate is above 1. !(tenor >= 0) also refuses NaN, while
// a rate of exactly 1 or below 0 passes.
int16_t checkInputs(const double* tenors, const double* rates, int16_t n) {
  if (n < 1) return notes::CurveTooShort;
  for (int i = 0; i < n; ++i)
    if (!(tenors[i] >= 0.0)) return notes::CurveTenorOutOfRange;
  for (int i = 0; i < n; ++i)
    if (rates[i] > 1.0) return notes::DiscountRateOutOfRange;
  return notes::Success;
}

}  // namespace

// Returns the discounted amount with no checks and no result code.
NOTES_EXPORT double NOTES_CALL ZeroBond_Price_Value(const double* tenors, const double* rates, int16_t n,
                                                    double notional, int16_t days) {
  return discountedPayment(tenors, rates, n, notional, days);
}
// Fails the build if this export's signature differs from ZeroBond_Price_Value_fn, the type hosts
// use to look it up.
static_assert(std::is_same_v<decltype(&ZeroBond_Price_Value), ZeroBond_Price_Value_fn>);

int16_t NOTES_CALL ZeroBond_Price(const double* tenors, const double* rates, int16_t n, double notional,
                                  int16_t days, double* price) {
  // price is written only after every check passes, so on failure the host's value stays as it
  // was.
  const int16_t code = checkInputs(tenors, rates, n);
  if (code != notes::Success) return code;
  *price = discountedPayment(tenors, rates, n, notional, days);
  return notes::Success;
}
