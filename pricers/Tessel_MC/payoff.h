// The note's payoff on one set of simulated paths, under every spot scenario of the bumped-path
// Greeks.
//
// A scenario puts each underlying on one path kind: the base path, or for at most two underlyings a
// multiplied copy (x1.01, x0.99, x1.1, x0.9). The payoff only needs, per path sign, a short summary
// of the paths (PathSummary): the averages at each observation, whether the early-redemption
// barrier was reached in each period, and the extreme closes watched for the knock-in. The summary
// is built once per sign and shared by all scenarios, so that evaluating them costs little beside
// simulating the paths. Every scenario sees exactly the closes, sums and comparisons that a
// day-by-day evaluation of its own paths would, so the results are the same to the last bit.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "equity/step_down/deal.h"
#include "equity/mc_core/paths.h"
#include "equity/step_down/schedule.h"

namespace notes::tessel {

enum class Mode { PriceOnly, BumpedGreeks };

// Underlyings off their base path in a scenario (at most two) and the kinds they take.
struct Scenario {
  int moved[2] = {-1, -1};
  int kind[2] = {mc::Base, mc::Base};

  int kindOf(int k) const { return k == moved[0] ? kind[0] : k == moved[1] ? kind[1] : mc::Base; }
};

// Scenarios in the order of their accumulators: the base; each underlying x1.01, then each x0.99;
// each pair (i < j, row by row) at (x1.1, x1.1), then (x1.1, x0.9), (x0.9, x1.1), (x0.9, x0.9);
// each underlying x1.1, then each x0.9. Only the base in the price-only mode.
std::vector<Scenario> scenarioList(int stocks, Mode mode);

// One payment of a scenario: its discounted value, the outcome slot and the undiscounted amount
// paid there.
struct Payment {
  double value = 0.0;
  int outcome = 0;
  double amount = 0.0;
};

class PathSummary {
 public:
  PathSummary(const Deal& deal, const Schedule& schedule, const std::vector<Scenario>& scenarios, Mode mode);

  // Summarises one sign of the simulated pair.
  void build(const mc::AntitheticPaths& paths, mc::Sign sign);

  // Average of underlying k on its path of kind `kind` over the window of observation j.
  double average(int k, int kind, int j) const { return averages_[at(k * mc::kPathKinds + kind, j)]; }
  // Early-redemption barrier reached in period j under scenario s (barrier watched on the worst close).
  bool worstReachedBarrier(int s, int j) const { return upHit_[at(s, j)] != 0; }
  // Highest base close of underlying k in period j (-inf for a period without days).
  double periodHigh(int k, int j) const { return periodHigh_[at(k, j)]; }
  // Lowest base close of underlying k from day 0 to the last observation.
  double lowest(int k) const { return lowest_[k]; }
  // Base close of underlying k on the last observation day.
  double lastClose(int k) const { return lastClose_[k]; }

 private:
  // Flat index of observation j in row `row` of a per-observation table.
  std::size_t at(int row, int j) const { return static_cast<std::size_t>(row) * nObs_ + j; }
  void summariseAverages(const mc::AntitheticPaths& paths, mc::Sign sign);
  void markWorstBarrier(const mc::AntitheticPaths& paths, mc::Sign sign);
  int lowestKindReaching(double close, double level) const;

  const Deal& deal_;
  const Schedule& schedule_;
  const std::vector<Scenario>& scenarios_;
  std::vector<int> kinds_;                 // path kinds the scenarios use
  std::vector<std::vector<int>> movers_;   // per underlying: the scenarios that move it
  int nObs_;
  std::vector<double> averages_;    // [underlying][kind][observation]
  std::vector<uint8_t> upHit_;      // [scenario][observation]
  std::vector<double> periodHigh_;  // [underlying][observation]
  std::vector<double> lowest_;      // [underlying]
  std::vector<double> lastClose_;   // [underlying]
  std::vector<int> reach_;          // one day: lowest kind of each underlying at or above the barrier
  // Scenarios (bit s) reached on a day, by the day's combination of lowest reaching kinds; empty
  // when there are more than 64 scenarios or kMaxCombinations combinations, or no Greeks.
  static constexpr int kMaxCombinations = 3125;  // five underlyings
  std::vector<uint64_t> reachedBy_;
};

// The note's terms as the payoff reads them.
struct NoteTerms {
  const Deal& deal;
  std::span<const double> discount;  // DF of each payment day
  bool knockedIn;                    // knock-in already happened when the run starts
};

// Value of the note under scenario s on the summarised paths.
Payment scenarioPayoff(const NoteTerms& terms, const PathSummary& summary, int s, const Scenario& scenario);

}  // namespace notes::tessel
