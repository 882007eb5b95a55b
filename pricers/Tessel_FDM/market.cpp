/*
 * Wraps the notes_util curve routines: ZeroCurve copies the host's rates, prepares that copy once,
 * then serves discount factors and daily rates from it; dailyVols gives per-day volatilities.
 */
#include "market.h"

#include <algorithm>
#include <cstdint>

#include "notes/notes_util.h"

namespace notes::fdm {

// Only the rates are copied; tenors_ stays a view, so the host's tenor array must outlive the
// curve.
ZeroCurve::ZeroCurve(std::span<const double> tenors, std::span<const double> rates)
    : tenors_(tenors), rates_(rates.begin(), rates.end()) {
  UtilPrepareCurve(tenors_.data(), rates_.data(), static_cast<int32_t>(rates_.size()));
}

double ZeroCurve::discountFactor(int day) const {
  return UtilDiscountFactor(tenors_.data(), rates_.data(), static_cast<int32_t>(rates_.size()), day * kDayFraction);
}

std::vector<double> ZeroCurve::dailyRates(int days) const {
  // A negative day count yields an empty vector, so the util is passed size 0.
  std::vector<double> out(std::max(days, 0));
  UtilDailyRates(tenors_.data(), rates_.data(), static_cast<int32_t>(rates_.size()), out.data(),
                 static_cast<int32_t>(out.size()));
  return out;
}

std::vector<double> dailyVols(std::span<const double> volTenors, std::span<const double> vols, int days) {
  std::vector<double> out(std::max(days, 0));
  UtilDailyVols(volTenors.data(), vols.data(), static_cast<int32_t>(vols.size()), out.data(),
                static_cast<int32_t>(out.size()));
  return out;
}

}  // namespace notes::fdm
