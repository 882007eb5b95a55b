// The cliquet note's payoff rules, apart from path generation: the payoff of one fixing period
// from its performance reading, and the settlement of a path's period payoffs into coupons,
// early redemption at the target and the payments of every date.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "deal.h"

namespace notes::cliquet_note {

// The barrier a period type watches on every day of the period: types 5 and 7 are touched when
// termA <= R(d), types 6 and 8 when R(d) <= termA; types 1 to 4 watch none.
enum class Watch { None, Up, Down };
Watch watchOf(int16_t periodType);

// Payoff of one period of type 1 to 8 for the reading x on its fixing day; `touched` says whether
// its barrier was touched (types 5 to 8). Other types pay 0.
double periodPayoff(int16_t periodType, const PeriodTerms& terms, double x, bool touched);

class Settlement {
 public:
  // `discount` holds DF(payDays[j]) x 10,000 for every payment date.
  Settlement(const Deal& deal, std::span<const double> discount);

  // Settles a path with period payoffs c (one per fixing period): adds each amount paid at date j
  // times its discount to pv[j] and 1 to prob at the date where the path ends; returns the path
  // value per 10,000.
  double settle(std::span<const double> c, std::span<double> pv, std::span<double> prob) const;

 private:
  // The sum of the coupons of block j, from the period payoffs.
  double blockSum(std::span<const double> c, std::size_t j) const;

  const Deal& deal_;
  std::span<const double> discount_;
  std::vector<int> first_, last_;  // periods of each date's block, first > last when empty
  double principal_;
  bool ownBlock_;  // runningTotal 1: each date sums only its own block
  bool perDate_;   // payStyle 2: coupons paid on each date
};

}  // namespace notes::cliquet_note
