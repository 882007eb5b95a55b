#include "pricers/swapval/dates.h"

#include <algorithm>
#include <cmath>

namespace notes::swapval {
namespace {

constexpr double kFirstDate = -657434.0;  // 1 January 100
constexpr double kLastDate = 2958465.0;   // 31 December 9999
constexpr int64_t kUnixEpoch = 25569;     // date number of 1 January 1970

// Days from 1 January 1970 to a proleptic Gregorian calendar day, and back (civil-day
// arithmetic on 400-year eras).
int64_t daysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CalendarDate civilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (month <= 2), month, day};
}

bool isLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

double thirtyEDays(double start, double end) {
  const CalendarDate s = splitDate(start), e = splitDate(end);
  return static_cast<double>(std::min(e.day, 30) - std::min(s.day, 30) + 30 * (e.month - s.month) +
                             360 * (e.year - s.year));
}

// Days of the year that starts on `start`: to the same calendar date a year later, or to 1 March
// when the start is a 29 February (the next year has none, and the year held one).
double daysInYearFrom(double start) {
  const CalendarDate s = splitDate(start);
  CalendarDate next{s.year + 1, s.month, s.day};
  if (s.month == 2 && s.day == 29 && !isLeap(next.year)) next = {next.year, 3, 1};
  return dateOf(next) - dateOf(s);
}

}  // namespace

CalendarDate splitDate(double date) {
  const double day = std::clamp(std::trunc(date), kFirstDate, kLastDate);
  return civilFromDays(static_cast<int64_t>(std::isnan(day) ? 0.0 : day) - kUnixEpoch);
}

double dateOf(const CalendarDate& day) {
  return static_cast<double>(daysFromCivil(day.year, day.month, 1) + (day.day - 1) + kUnixEpoch);
}

double wholeDays(double start, double end) { return std::trunc(end) - std::trunc(start); }

double yearFraction(int32_t code, double start, double end) {
  switch (code) {
    case 1:
      return wholeDays(start, end) / 365.0;
    case 3:
      return thirtyEDays(start, end) / 360.0;
    case 5: {
      const double f = thirtyEDays(start, end) / 360.0;
      const double months = std::floor(12.0 * f + 0.5);
      return months <= 12.0 ? months / 12.0 : f;
    }
    case 4:
      return wholeDays(start, end) / daysInYearFrom(start);
    default:
      return wholeDays(start, end) / 360.0;
  }
}

}  // namespace notes::swapval
