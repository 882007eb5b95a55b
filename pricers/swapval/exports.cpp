// swapval exports: the set-up entries copy the host's data into the calling thread's record; the
// valuation entry runs the pricer on it and writes the results.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>

#include "common/boundary.h"
#include "notes/swapval.h"
#include "pricers/swapval/record.h"
#include "pricers/swapval/setup.h"
#include "pricers/swapval/swap_pricer.h"

namespace {

using namespace notes::swapval;

// Copies one leg's scalars, name and seven schedule arrays field by field. A null pointer leaves
// its field as it was, so the host can refresh only the values it passes. Each non-null array
// pointer must reach 120 doubles, since copySlots reads kSlots values.
void pullLeg(LegData& leg, const double* notional, const int32_t* type, const double* fixedRate,
             const double* spread, const int32_t* dayCount, const char* name, const double* accrualStart,
             const double* accrualEnd, const double* fixingDate, const double* paymentDate,
             const double* periodNotional, const double* knownRate, const double* reserved) {
  copyValue(leg.notional, notional);
  copyValue(leg.legType, type);
  copyValue(leg.fixedRate, fixedRate);
  copyValue(leg.spread, spread);
  copyValue(leg.dayCountCode, dayCount);
  copyName(leg.name, name);
  copySlots(leg.accrualStart, accrualStart);
  copySlots(leg.accrualEnd, accrualEnd);
  copySlots(leg.fixingDate, fixingDate);
  copySlots(leg.paymentDate, paymentDate);
  copySlots(leg.periodNotional, periodNotional);
  copySlots(leg.knownRate, knownRate);
  copySlots(leg.reserved, reserved);
}

// The leg's single payment outside the schedule: its switch, amount and date, each left unchanged
// when its pointer is null.
void pullExtra(LegData& leg, const int32_t* off, const double* amount, const double* date) {
  copyValue(leg.extraOff, off);
  copyValue(leg.extraAmount, amount);
  copyValue(leg.extraDate, date);
}

// FX curves are stored as the host gives them, with no bootstrap; element 0 of the rates is the
// currency's spot rate, and both arrays are read in full, 120 values each.
void pullFx(FxCurveData& fx, const double* tenors, const double* rates, const char* name) {
  copySlots(fx.tenors, tenors);
  copySlots(fx.rates, rates);
  copyName(fx.name, name);
}

// Writes `n` values to a host output; a null pointer is skipped.
void put(double* host, const double* values, int n) {
  // Lets the host pass null for any result it does not want; a non-null pointer must have room for
  // n values.
  if (host == nullptr) return;
  for (int i = 0; i < n; ++i) host[i] = values[i];
}

}  // namespace

// Resets the calling thread's record to the defaults of initialise, so values left from an earlier
// deal on this thread do not carry into the next one; the other set-up entries only overwrite the
// fields they are given.
int32_t NOTES_CALL InitSwapDataIn(void) {
  return notes::guarded<int32_t>(0, [] {
    initialise(threadRecord());
    return 0;
  });
}
// Checks at compile time that the entry matches the function-pointer type declared for the host,
// so a changed parameter list fails the build rather than the call.
static_assert(std::is_same_v<decltype(&InitSwapDataIn), InitSwapDataIn_fn>);

// Stores the deal terms and both legs into the calling thread's record; CalcSwap prices that same
// per-thread record, so the set-up calls and the valuation must run on one thread.
int32_t NOTES_CALL PullSwapInfo(
    const int32_t* SwapType, const char* SwapName, const double* ValuationDate, const double* ReservedDate,
    const double* ForwardDate, const int32_t* AmortizingFlag, const int32_t* ReservedCode,
    const int32_t* ReservedFlag, const int32_t* ExtraPaymentsOff, const int32_t* Leg1ExtraOff,
    const double* Leg1ExtraAmount, const double* Leg1ExtraDate, const int32_t* Leg2ExtraOff,
    const double* Leg2ExtraAmount, const double* Leg2ExtraDate, const double* Leg1Notional,
    const int32_t* Leg1Type, const double* Leg1FixedRate, const double* Leg1Spread, const int32_t* Leg1DayCount,
    const char* Leg1Name, const double* Leg2Notional, const int32_t* Leg2Type, const double* Leg2FixedRate,
    const double* Leg2Spread, const int32_t* Leg2DayCount, const char* Leg2Name, const double* Leg1AccrualStart,
    const double* Leg1AccrualEnd, const double* Leg1FixingDate, const double* Leg1PaymentDate,
    const double* Leg1PeriodNotional, const double* Leg1KnownRate, const double* Leg1Reserved,
    const double* Leg2AccrualStart, const double* Leg2AccrualEnd, const double* Leg2FixingDate,
    const double* Leg2PaymentDate, const double* Leg2PeriodNotional, const double* Leg2KnownRate,
    const double* Leg2Reserved) {
  return notes::guarded<int32_t>(0, [&] {
  SwapRecord& r = threadRecord();
  // The swap type is kept as one digit character, e.g. 2 becomes '2', which swapTypeOf reads back
  // with atoi; a null pointer or a value outside 0 to 3 keeps the stored type.
  if (SwapType != nullptr && *SwapType >= 0 && *SwapType <= 3) r.swapType = static_cast<char>('0' + *SwapType);
  copyName(r.swapName, SwapName);
  copyValue(r.valuationDate, ValuationDate);
  copyValue(r.reservedDate, ReservedDate);
  copyValue(r.forwardDate, ForwardDate);
  copyValue(r.amortizingFlag, AmortizingFlag);
  copyValue(r.reservedCode, ReservedCode);
  copyValue(r.reservedFlag, ReservedFlag);
  copyValue(r.extraPaymentsOff, ExtraPaymentsOff);
  // The extra-payment fields and the leg fields are disjoint, so the order of these four calls
  // does not change the record.
  pullExtra(r.legs[0], Leg1ExtraOff, Leg1ExtraAmount, Leg1ExtraDate);
  pullExtra(r.legs[1], Leg2ExtraOff, Leg2ExtraAmount, Leg2ExtraDate);
  pullLeg(r.legs[0], Leg1Notional, Leg1Type, Leg1FixedRate, Leg1Spread, Leg1DayCount, Leg1Name, Leg1AccrualStart,
          Leg1AccrualEnd, Leg1FixingDate, Leg1PaymentDate, Leg1PeriodNotional, Leg1KnownRate, Leg1Reserved);
  pullLeg(r.legs[1], Leg2Notional, Leg2Type, Leg2FixedRate, Leg2Spread, Leg2DayCount, Leg2Name, Leg2AccrualStart,
          Leg2AccrualEnd, Leg2FixingDate, Leg2PaymentDate, Leg2PeriodNotional, Leg2KnownRate, Leg2Reserved);
  return 0;
  });
}
static_assert(std::is_same_v<decltype(&PullSwapInfo), PullSwapInfo_fn>);

int32_t NOTES_CALL PullZeroRate(const double* Leg1DiscountTenors, double* Leg1DiscountParRates,
                                const char* Leg1DiscountName, const int32_t* Leg1DiscountSpline,
                                const double* Leg1ForwardTenors, double* Leg1ForwardParRates,
                                const char* Leg1ForwardName, const int32_t* Leg1ForwardSpline,
                                const double* Leg2DiscountTenors, double* Leg2DiscountParRates,
                                const char* Leg2DiscountName, const int32_t* Leg2DiscountSpline,
                                const double* Leg2ForwardTenors, double* Leg2ForwardParRates,
                                const char* Leg2ForwardName, const int32_t* Leg2ForwardSpline) {
  // The bootstrap's working arrays are the only allocation of the set-up; if they cannot be had,
  // the record keeps its curves.
  return notes::guarded<int32_t>(0, [&] {
    // The curves go in the order leg 1 discount, leg 1 forward, leg 2 discount, leg 2 forward,
    // which the set-up maps back to legs by index / 2 and index % 2. The par-rate arrays are
    // writable because the bootstrap returns the zero rates through them.
    pullZeroCurves(threadRecord(),
                   {{{Leg1DiscountTenors, Leg1DiscountParRates, Leg1DiscountName, Leg1DiscountSpline},
                     {Leg1ForwardTenors, Leg1ForwardParRates, Leg1ForwardName, Leg1ForwardSpline},
                     {Leg2DiscountTenors, Leg2DiscountParRates, Leg2DiscountName, Leg2DiscountSpline},
                     {Leg2ForwardTenors, Leg2ForwardParRates, Leg2ForwardName, Leg2ForwardSpline}}});
    return 0;
  });
}
static_assert(std::is_same_v<decltype(&PullZeroRate), PullZeroRate_fn>);

// Fills the record's three FX curves in order; a null pointer leaves that tenor array, rate array
// or name as it was.
int32_t NOTES_CALL PullFXRate(const double* Fx1Tenors, const double* Fx1Rates, const char* Fx1Name,
                              const double* Fx2Tenors, const double* Fx2Rates, const char* Fx2Name,
                              const double* Fx3Tenors, const double* Fx3Rates, const char* Fx3Name) {
  return notes::guarded<int32_t>(0, [&] {
    SwapRecord& r = threadRecord();
    pullFx(r.fx[0], Fx1Tenors, Fx1Rates, Fx1Name);
    pullFx(r.fx[1], Fx2Tenors, Fx2Rates, Fx2Name);
    pullFx(r.fx[2], Fx3Tenors, Fx3Rates, Fx3Name);
    return 0;
  });
}
static_assert(std::is_same_v<decltype(&PullFXRate), PullFXRate_fn>);

// Prices the thread's record and writes the results. It returns 0 on success, the pricer's
// non-zero code when calculate reports one, and the not-a-number given to guarded as its fallback
// otherwise.
double NOTES_CALL CalcSwap(
    double* Value, double* LegValues, double* LegDurations, double* LegConvexities, double* Leg1Start,
    double* Leg1End, double* Leg1Rate, double* Leg1Coupon, double* Leg1DiscountFactor, double* Leg1PresentValue,
    double* Leg1ConvertedCoupon, double* Leg1ConvertedPresentValue, double* Leg2Start, double* Leg2End,
    double* Leg2Rate, double* Leg2Coupon, double* Leg2DiscountFactor, double* Leg2PresentValue,
    double* Leg2ConvertedCoupon, double* Leg2ConvertedPresentValue, double* KeyRate1Tenors,
    double* KeyRate1Leg1Duration, double* KeyRate1Leg2Duration, double* KeyRate1SwapDuration,
    double* KeyRate1Leg1Convexity, double* KeyRate1Leg2Convexity, double* KeyRate1SwapConvexity,
    double* KeyRate2Tenors, double* KeyRate2Leg1Duration, double* KeyRate2Leg2Duration,
    double* KeyRate2SwapDuration, double* KeyRate2Leg1Convexity, double* KeyRate2Leg2Convexity,
    double* KeyRate2SwapConvexity, double* KeyRate3Tenors, double* KeyRate3Leg1Duration,
    double* KeyRate3Leg2Duration, double* KeyRate3SwapDuration, double* KeyRate3Leg1Convexity,
    double* KeyRate3Leg2Convexity, double* KeyRate3SwapConvexity, double* KeyRate4Tenors,
    double* KeyRate4Leg1Duration, double* KeyRate4Leg2Duration, double* KeyRate4SwapDuration,
    double* KeyRate4Leg1Convexity, double* KeyRate4Leg2Convexity, double* KeyRate4SwapConvexity,
    double* FxBlock1Tenors, double* FxBlock1Delta, double* FxBlock1Gamma, double* FxBlock2Tenors, double* FxBlock2Delta,
    double* FxBlock2Gamma, double* FxBlock3Tenors, double* FxBlock3Delta, double* FxBlock3Gamma) {
  // Arguments 5 to 57: the per-period, key-rate and FX arrays, in the order of SwapResults.
  double* const tables[] = {
      Leg1Start, Leg1End, Leg1Rate, Leg1Coupon, Leg1DiscountFactor, Leg1PresentValue, Leg1ConvertedCoupon,
      Leg1ConvertedPresentValue, Leg2Start, Leg2End, Leg2Rate, Leg2Coupon, Leg2DiscountFactor, Leg2PresentValue,
      Leg2ConvertedCoupon, Leg2ConvertedPresentValue, KeyRate1Tenors, KeyRate1Leg1Duration, KeyRate1Leg2Duration,
      KeyRate1SwapDuration, KeyRate1Leg1Convexity, KeyRate1Leg2Convexity, KeyRate1SwapConvexity, KeyRate2Tenors,
      KeyRate2Leg1Duration, KeyRate2Leg2Duration, KeyRate2SwapDuration, KeyRate2Leg1Convexity,
      KeyRate2Leg2Convexity, KeyRate2SwapConvexity, KeyRate3Tenors, KeyRate3Leg1Duration, KeyRate3Leg2Duration,
      KeyRate3SwapDuration, KeyRate3Leg1Convexity, KeyRate3Leg2Convexity, KeyRate3SwapConvexity, KeyRate4Tenors,
      KeyRate4Leg1Duration, KeyRate4Leg2Duration, KeyRate4SwapDuration, KeyRate4Leg1Convexity,
      KeyRate4Leg2Convexity, KeyRate4SwapConvexity, FxBlock1Tenors, FxBlock1Delta, FxBlock1Gamma, FxBlock2Tenors, FxBlock2Delta, FxBlock2Gamma,
      FxBlock3Tenors, FxBlock3Delta, FxBlock3Gamma};
  // Only the count is checked: pairing tables[i] with the i-th array of resultTables rests on both
  // listing the arrays in the same order.
  static_assert(std::size(tables) == kResultTables);
  return notes::guarded(std::numeric_limits<double>::quiet_NaN(), [&] {
    // The pricer and the results are allocated on the heap, which keeps the results' fixed-size
    // arrays off the host thread's stack.
    const auto pricer = std::make_unique<const CSwapPricer>(threadRecord());
    const auto results = std::make_unique<SwapResults>();
    // A non-zero code returns before any put, so on failure every host output keeps whatever it
    // held before the call.
    const double code = pricer->calculate(*results);
    if (code != 0.0) return code;
    // Value is a single double; the leg values, durations and convexities are two each, leg 1 then
    // leg 2.
    put(Value, &results->value, 1);
    put(LegValues, results->legValue, 2);
    put(LegDurations, results->legDuration, 2);
    put(LegConvexities, results->legConvexity, 2);
    const auto arrays = resultTables(*results);
    // Every one of the 53 tables writes 120 values, so each non-null host array must hold kSlots
    // doubles.
    for (std::size_t i = 0; i < arrays.size(); ++i) put(tables[i], *arrays[i], kSlots);
    return 0.0;
  });
}
static_assert(std::is_same_v<decltype(&CalcSwap), CalcSwap_fn>);
