// The two-factor Hull-White Monte Carlo engine of the callable rate notes.
//
// Two factors x and y (correlation rho between their shocks) each drive one swap-rate index; the
// indices are read off the factors' Hull-White bond prices at the observation dates, a coupon rule
// turns them into a coupon rate, and each observation accrues its share of the period's coupon.
// Cash flows are discounted on the discount curve times exp(-V/2 - integral of x), factor 1's own
// correction. The note pays its coupons at the coupon dates and the principal 1 at the last one;
// the issuer may call it at the call dates (see issuer_call.h).
//
// What a product changes is a parameter of the run: its coupon rule, its observations (sub-periods
// or one fixing per period, schedule.h), whether an observation adds to or replaces its period's
// coupon, what the current period has accrued already, the mean reversion of each factor inside
// the engine (which may differ from the one its volatility was calibrated with), the path count,
// and an optional receiver of the exercise decisions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "rates/hull_white/issuer_call.h"
#include "rates/hull_white/model.h"
#include "rates/hull_white/schedule.h"

namespace notes::hw {

// The coupon rate of `period` when the two indices stand at rate1 and rate2.
class CouponRule {
 public:
  virtual ~CouponRule() = default;
  virtual double rate(std::size_t period, double rate1, double rate2) const = 0;
};

// The range coupon: index X = w1 R1 + w2 R2 + c per period, and three regimes with their own
// slope m and constant k: X < L pays m_0 X + k_0, L <= X <= U pays m_1 X + k_1 (a bound belongs to
// the range), X > U pays m_2 X + k_2. Every span holds one value per coupon period.
struct RegimeCoupon final : CouponRule {
  std::span<const double> gearing1, gearing2, shift;
  std::span<const double> lower, upper;
  std::array<std::span<const double>, 3> slope;     // below, inside, above the range
  std::array<std::span<const double>, 3> constant;  // below, inside, above the range

  double rate(std::size_t period, double rate1, double rate2) const override;
};

// A swap-rate index: the par rate of a swap of `periods` fixed periods of `periodYears` each,
// starting at the observation, from the factor's bond prices. The annuity uses the period length
// under the index's day count. A swap without periods (or with an annuity of 0) has rate 0.
struct SwapIndex {
  int periods = 0;
  double periodYears = 0.0;
  int dayCountCode = 0;
};

struct EngineFactor {
  Factor model;      // mean reversion of the engine's bond prices and steps, calibrated volatility
  ZeroCurve curve;   // projection curve of the factor's index
  SwapIndex index;
};

// How an observation's coupon amount enters its period's coupon.
enum class Accrual { Add, Replace };

using ExerciseSink = std::function<void(const ExerciseMatrix& decisions, double callValue)>;

struct EngineInputs {
  double valuationDate = 0.0;
  std::span<const double> couponDates;     // period ends and payment dates, ascending
  std::span<const Observation> observations;
  const CouponRule* coupon = nullptr;
  Accrual accrual = Accrual::Add;
  // Added to the current period's coupon on every path after its observations (the part of the
  // period already accrued, or a coupon already fixed).
  double currentPeriodAccrued = 0.0;
  std::array<EngineFactor, 2> factors;
  double correlation = 0.0;  // held within [-1, 1]
  ZeroCurve discountCurve;
  std::span<const double> callDates;   // ascending; prices per unit notional beside them
  std::span<const double> callPrices;
  uint32_t seed = 0;
  std::size_t paths = 10000;
  // Told the exercise decisions and the call value when a call is valued (at least one call date
  // remains); not called otherwise.
  ExerciseSink exerciseSink;
};

struct EngineResult {
  double straight = 0.0;  // the note without the call, per unit notional, at the valuation date
  double call = 0.0;      // the issuer's call, per unit notional, at the first remaining call date
};

// One run: the time grid, the bond-price coefficients and then `paths` paths, one after another
// from one generator stream seeded with `seed`.
//
// Grid: time 0, the remaining coupon dates, the observations (days after v > 0) and the remaining
// call dates, in days after v (exactly equal days are one point), in years as days / 365. Periods
// are stepped through while a point's day (nint(365 t)) is before the period's coupon day; each
// step draws z1 then z2 and moves x <- x - a1 x dt + s1 sqrt(dt) z1,
// y <- y - a2 y dt + s2 sqrt(dt) (rho z1 + sqrt(1 - rho^2) z2) with the volatilities at the step's
// start, and adds dt x to the integral of x. Observations on a point are read before stepping from
// it (those on the last coupon date after the last period).
//
// Calls: a call date before v is dropped, one on v remains; each remaining call belongs to the
// first remaining coupon whose day (rounded) is on or after its own; a call date after the last
// coupon date has no coupon and is dropped (the note has matured by then). Without remaining call
// dates the call is worth exactly 0.
//
// With no coupon date there is no payment date: the result is {0, 0}; so it is with no path.
EngineResult runEngine(const EngineInputs& in);

}  // namespace notes::hw
