// Coupon_Tessel_Swap's terms and valuation: the coupon autocallable without its principal (the
// equity leg) against the funding leg.
#pragma once

#include <cstdint>
#include <span>

#include "equity/coupon_note/deal.h"
#include "equity/funding_leg/funding_leg.h"

namespace notes::coupon_tessel_swap {

using coupon_tessel::Deal;
using coupon_tessel::Results;

struct SwapDeal {
  Deal note;               // the equity leg; curves as zero rates past the main entry
  funding::Terms funding;  // curves as zero rates past the main entry
  int32_t IR_nt = 0;       // funding curve points and periods as the host passed them
  int32_t IR_nDates = 0;
};

struct SwapResults {
  Results note;                // p, cf, coupon_p, coupon_cf and the price
  std::span<double> fundingP;  // IR_nDates: probability that the swap ends in each funding coupon's period
  std::span<double> fundingCf; // IR_nDates: amount x 10,000 of each funding coupon
};

// Return codes of a valuation.
inline constexpr int32_t kSimulated = 0;
inline constexpr int32_t kSettled = 1;

// The longest schedule the main entry accepts, in days (a hundred years): every path keeps each of
// its days. The valuation simulates four days more, the shift of theta.
inline constexpr int32_t kLongestSchedule = 36500;
inline constexpr int32_t kLongestSimulated = kLongestSchedule + 4;

// Full valuation: zeroes the outputs, settles the swap from the fixings SC where an observation is
// fixed, otherwise simulates the observations, coupon periods and funding periods still ahead.
// Returns kSettled or kSimulated. A deal that cannot be simulated (a count below 1, n_coupon < 0,
// nTrials not positive and finite, a schedule beyond kLongestSimulated) values nothing: price and
// outputs 0, kSimulated.
int32_t value(const SwapDeal& deal, int32_t seed, const SwapResults& out);

// Sensitivities, each a revaluation of `deal` with bumped equity-leg inputs (indices 1-based).
double delta(const SwapDeal& deal, int32_t seed, int32_t i);
double gamma(const SwapDeal& deal, int32_t seed, int32_t i);
double crossGamma(const SwapDeal& deal, int32_t seed, int32_t i, int32_t m);
double vega(const SwapDeal& deal, int32_t seed, int32_t i);
double theta(const SwapDeal& deal, int32_t seed);
double rho(const SwapDeal& deal, int32_t seed);

// Price and every sensitivity into `resultPrice` (5 nStock + 3 entries); the price run fills `out`.
int32_t valueWithSensitivities(const SwapDeal& deal, int32_t seed, const SwapResults& out,
                               std::span<double> resultPrice);

}  // namespace notes::coupon_tessel_swap
