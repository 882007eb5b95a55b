#include "pricers/rateoptions/capfloor.h"

#include <cstdint>

namespace notes::rateoptions {
namespace {

constexpr double kVolDaysInYear = 365.0;  // volatilities are quoted by expiry on 365 days

// Days between two day numbers, exact in double for any pair of 32-bit days.
double daysBetween(int32_t from, int32_t to) { return static_cast<double>(to) - static_cast<double>(from); }

int32_t dayBefore(int32_t day) { return day > INT32_MIN ? day - 1 : day; }

CapFloorTerms capLeg(const CollarTerms& c, OptionType type, double strike) {
  return {type, strike, c.schedule, c.currentFixing, c.notional, c.daysInYear};
}

}  // namespace

ScheduleOneDayLater::ScheduleOneDayLater(const Schedule& today) {
  schedule_ = today;
  const std::size_t n = today.size();
  if (n == 0) return;
  std::size_t first = 0;
  if (today.pay[0] <= 1) {
    if (n == 1) return;  // paid tomorrow: nothing left to decay
    first = 1;
  }
  for (std::size_t i = first; i < n; ++i) {
    start_.push_back(dayBefore(today.start[i]));
    end_.push_back(dayBefore(today.end[i]));
    pay_.push_back(dayBefore(today.pay[i]));
  }
  schedule_ = {start_, end_, pay_, first == 1 ? daysBetween(today.pay[0], today.pay[1]) : today.firstPeriodDays};
}

double valueCapFloor(const CapFloorTerms& terms, const ZeroCurve& projection, const ZeroCurve& discount,
                     const VolCurve& vols, PeriodOutputs out) {
  const Schedule& s = terms.schedule;
  const double B = terms.daysInYear;
  double total = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double value = 0.0;
    double df = 0.0;
    if (i == 0 && s.start[0] <= 0) {
      // The current period has fixed: its payoff is known.
      value = terms.notional * (s.firstPeriodDays / B) * intrinsicValue(terms.type, terms.currentFixing, terms.strike);
      df = discount.discountFactor(s.pay[0] / B);
    } else {
      // Still to fix (a later period whose fixing day has passed is read off the curve too: the
      // current fixing belongs to the first period only). The option expires at the previous
      // payment and accrues from it; the first period over its own length.
      const double forward = projection.forwardRate(s.start[i] / B, s.end[i] / B);
      const double sigma = vols.at(s.start[i] / kVolDaysInYear);
      const double expiry = i == 0 ? s.firstPeriodDays / B : s.pay[i - 1] / B;
      const double accrual = i == 0 ? s.firstPeriodDays / B : daysBetween(s.pay[i - 1], s.pay[i]) / B;
      value = terms.notional * accrual * blackValue(terms.type, forward, terms.strike, sigma, expiry);
      df = discount.discountFactor(s.pay[i] / B);
    }
    if (!out.values.empty()) out.values[i] = value;
    if (!out.discountFactors.empty()) out.discountFactors[i] = df;
    total += value * df;
  }
  return total;
}

double valueCollar(const CollarTerms& terms, const ZeroCurve& projection, const ZeroCurve& discount,
                   const VolCurve& vols, std::span<double> capValues, std::span<double> floorValues,
                   std::span<double> discountFactors) {
  const double cap =
      valueCapFloor(capLeg(terms, OptionType::Call, terms.capStrike), projection, discount, vols,
                    {capValues, discountFactors});
  const double floor =
      valueCapFloor(capLeg(terms, OptionType::Put, terms.floorStrike), projection, discount, vols,
                    {floorValues, {}});
  return terms.side == 1 ? cap - floor : floor - cap;
}

double valueDigital(const DigitalTerms& terms, const ZeroCurve& zeros, const VolCurve& vols) {
  constexpr double B = kVolDaysInYear;
  double total = 0.0;
  for (std::size_t i = 0; i < terms.pay.size(); ++i) {
    const double days = daysBetween(terms.start[i], terms.pay[i]);
    if (days == 0.0) continue;  // no accrual, no payment (and no forward to read)
    const double payment = terms.payout * terms.notional * (days / B) * zeros.discountFactor(terms.pay[i] / B);
    if (i == 0 && terms.start[0] <= 0) {
      if (digitalPays(terms.type, terms.currentFixing, terms.strike)) total += payment;
      continue;
    }
    // A later period whose fixing day has passed has no time value and pays on its forward.
    const double expiry = terms.start[i] / B;
    const double forward = zeros.forwardRate(expiry, terms.pay[i] / B);
    total += payment * digitalProbability(terms.type, forward, terms.strike, vols.at(expiry), expiry);
  }
  return total;
}

}  // namespace notes::rateoptions
