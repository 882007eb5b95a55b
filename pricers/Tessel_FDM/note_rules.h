// The step-down note's own rules, stated on a level (the underlying's level, or the worst level
// of several): what an observation redeems, what maturity pays, and which observation governs a
// day of the backward sweep.
#pragma once

#include <optional>
#include <vector>

#include "note_terms.h"

namespace notes::fdm {

// The amount redeemed at observation k when `level` reaches one of its barriers, the highest tier
// first; nothing when it reaches none. Reaching means level >= barrier.
std::optional<double> redemptionAt(const NoteTerms& terms, int k, double level);

// What the note is worth on the maturity observation day, before discounting to its payment day,
// in the two states: not knocked in, and knocked in.
struct StateValues {
  double notKnocked;
  double knocked;
};
StateValues maturityValues(const NoteTerms& terms, double level);

// The observation schedule seen from the days 0 .. maturity-1 of the backward sweep.
class DayCalendar {
 public:
  explicit DayCalendar(const NoteTerms& terms);

  // The first observation k before maturity whose day is `day`, or -1 when none falls on it.
  int observationOn(int day) const { return observation_[day]; }
  // The first observation k whose day is on or after `day`: its up barrier is watched that day.
  int periodOf(int day) const { return period_[day]; }

 private:
  std::vector<int> observation_;
  std::vector<int> period_;
};

}  // namespace notes::fdm
