// Dates and day counts. Dates are OLE Automation date numbers: days counted from 30 December
// 1899, as doubles; a fraction of a day is a time of day and never counts.
#pragma once

#include <cstdint>

namespace notes::swapval {

struct CalendarDate {
  int64_t year;
  int month;  // 1 to 12
  int day;    // 1 to 31
};

// The calendar day of a date. Dates before 1 January 100 or after 31 December 9999 (and
// not-a-number) read as the nearest end of that range.
CalendarDate splitDate(double date);

// The date number of a calendar day; a day past the end of its month runs into the next month.
double dateOf(const CalendarDate& day);

// Whole days from `start` to `end`: trunc(end) - trunc(start).
double wholeDays(double start, double end);

// Year fraction from `start` to `end` under a day-count code:
//   1          whole days / 365
//   3, 5       30E/360: (min(D2,30) - min(D1,30) + 30 (M2 - M1) + 360 (Y2 - Y1)) / 360; code 5
//              then rounds to whole months, f = floor(12 f + 0.5) / 12, when that is 12 months
//              or fewer
//   4          whole days / the days from `start` to the same calendar date a year later (365 or
//              366); from 29 February the year runs to 1 March, 366 days
//   any other  whole days / 360
double yearFraction(int32_t code, double start, double end);

}  // namespace notes::swapval
