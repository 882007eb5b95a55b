// The coupon autocallable's payment rules: redemption tiers, conditional coupons, the maturity
// payment, and what the fixings of past observations decide.
//
// Coupon_Tessel pays them with the principal (1); Coupon_Tessel_Swap pays the same amounts without
// it (0) against its funding leg. Every amount is principal + fixed coupon + participation x
// (level - 1), summed in that order, so both products see the same numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "equity/coupon_note/deal.h"

namespace notes::coupon_tessel {

// Fixings this close below a tier level still meet it.
inline constexpr double kFixingTolerance = 1e-11;

// Index of the underlying that is lowest relative to its level in `row` (first on ties).
int worstRelativeTo(std::span<const double> levels, const double* row);

// The first tier met at observation j, tested from X4 down to X1, or -1. A tier is met when the
// underlying lowest relative to its levels is at or above its own level; the X4 tier is also met
// when the early-redemption barrier holds. `w` receives the underlying the payment is based on.
int tierMet(const Deal& deal, int j, std::span<const double> levels, bool upBarrierHolds, int& w);

// Up barrier watched with every underlying: marks in `touched` each underlying whose level reaches
// `barrier` and tells whether all of them have touched it in the period.
bool everyUnderlyingTouched(std::span<const double> levels, double barrier, std::span<char> touched);

// Whether the X1 tier is met at observation j on `levels`.
bool lowestTierMet(const Deal& deal, int j, std::span<const double> levels);

// Redemption amount of `tier` at observation j on the payment underlying's `level`:
// principal + b[tier][j] + a[tier][j] x (level - 1).
double tierPayment(const Deal& deal, int tier, int j, double level, double principal);

// Whether the coupon of a period is paid on its coupon day, by coupon barrier type: 0 always;
// 1 and 3 when the period's barrier was not breached; 2 when the worst level is strictly above the
// barrier that day.
bool couponPaidOnItsDay(int32_t type, bool breached, double worst, double barrier);

// A note that reaches maturity without redemption. `worst` is the lowest level of the last day.
struct MaturityPayment {
  double amount;
  int outcome;     // nStrike (no loss) or nStrike + 1 (knocked in)
  bool recovered;  // type 3 knocked in and back at the barrier: the recovery coupon was paid
};

// Knock-in type 0 compares `worst` with downBarrier (the knocked-in amount has no floor); the
// other types pay by `knockedIn`, with the floor principal - max_loss, except type 3 back at or
// above downBarrier, which pays principal + coupon[n_coupon].
MaturityPayment maturityPayment(const Deal& deal, bool knockedIn, double worst, double principal);

// ---- Settlement from the fixings SC of the latest past observation --------------------------

// Last index i < end with days[i] < 1 (the day is fixed) and, when `payDays` is given, whose
// payment is not yet made (payDays[i] >= 0); -1 if none.
int lastFixed(std::span<const int32_t> days, std::span<const int32_t> payDays, int end);

// Lowest fixing of SC.
double worstFixing(const Deal& deal);

// The first tier, X4 down to X1, whose levels at observation v every fixing reaches (up to
// kFixingTolerance), or -1.
int tierMetByFixings(const Deal& deal, int v);

// Payment of a fixed maturity that met no tier, on the worst fixing `worst`, with the maturity
// pairs of a4, b4 (the ones the simulation uses): knocked in for types 1 and 2 when bDownHitted
// is 1, for the other types when worst <= downBarrier; the knocked-in amount is floored at
// principal - max_loss.
MaturityPayment fixedMaturityPayment(const Deal& deal, double worst, double principal);

// Whether the fixed coupon period w paid, on the worst fixing: type 0; types 1 and 3 unless
// coupon_bDownHitted is 1; type 2 when worst is strictly above its barrier.
bool couponPaidFromFixings(const Deal& deal, int w, double worst);

// How the fixings of the fixed observation v end the note: the first tier met (X4 first) pays its
// amount on `worst`; failing that, at maturity, the maturity payment. Nothing when no tier is met
// before maturity.
struct FixedEnd {
  int outcome;
  double payment;
};
std::optional<FixedEnd> endByFixings(const Deal& deal, int v, double worst, double principal);

// Records the coupon of the fixed coupon period w (-1: none) in coupon_p, coupon_cf (1 and
// 10,000 x coupon, undiscounted) when it paid. Returns false when there is no such period or its
// coupon day is still ahead.
bool recordFixedCoupon(const Deal& deal, int w, double worst, const Results& out);

}  // namespace notes::coupon_tessel
