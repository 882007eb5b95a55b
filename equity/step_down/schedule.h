// Observation calendar of the note on the simulation's day grid: the periods watched for the early
// redemption barrier and the averaging window of each observation.
//
// Tessel_MC refuses calendars that break these rules (dates not increasing, a first observation
// before day 1, a window before day 0, more past fixings than the window holds, an empty window).
// Its vega export and TesselSwap (whose checks leave the averaging windows alone) run on them
// unchecked, so the calendar is also made safe here, with no effect on any calendar that Tessel_MC
// accepts:
//  - the simulation runs to the latest observation day (0 when none is positive);
//  - observation days are taken at 0 or later;
//  - a window holds at least one close, and at most that many past fixings (the most recent ones,
//    the last entries of each row);
//  - a window that would reach before day 0 starts at day 0, and the average is taken over the
//    closes it really holds.
#pragma once

#include <algorithm>
#include <vector>

#include "equity/step_down/deal.h"

namespace notes::tessel {

struct Schedule {
  int lastDay = 0;                // days simulated after the valuation day
  std::vector<int> observation;   // observation day of each observation
  std::vector<int> periodStart;   // first day watched for the barrier in each period
  std::vector<int> windowStart;   // first simulated day of each averaging window
  int fixingsUsed = 0;            // past fixings in the first window
  int firstFixing = 0;            // index in a pastFixings row of the first one used
  std::vector<double> windowSize; // closes in each window (the divisor of its average)

  int lastObservation() const { return observation.back(); }
};

// Days simulated for a calendar: the latest observation day, at least 0.
inline int simulatedDays(std::span<const int16_t> dates) {
  int last = 0;
  for (int16_t d : dates) last = std::max<int>(last, d);
  return last;
}

inline Schedule scheduleOf(const Deal& d) {
  Schedule s;
  s.lastDay = simulatedDays(d.dates);
  const int average = std::max(1, d.nAverage);
  s.fixingsUsed = std::clamp(d.nPastFixings, 0, average);
  s.firstFixing = std::max(0, d.nPastFixings) - s.fixingsUsed;
  int previous = 0;
  for (int j = 0; j < d.nStrike; ++j) {
    const int day = std::max<int>(0, d.dates[j]);
    const int fixings = j == 0 ? s.fixingsUsed : 0;
    const int start = std::max(0, day - (average - fixings) + 1);
    s.observation.push_back(day);
    s.periodStart.push_back(previous + 1);
    s.windowStart.push_back(start);
    s.windowSize.push_back(static_cast<double>(fixings + (day - start + 1)));
    previous = day;
  }
  return s;
}

}  // namespace notes::tessel
