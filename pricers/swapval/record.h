// The swap library's input record: one deal (two legs with their schedules and curves) and three
// FX curves, filled by the set-up entries and read by the valuation. Fixed sizes throughout, as the
// host passes them: every array 120 slots, every name 24 bytes with its terminator.
#pragma once

#include <cstdint>

namespace notes::swapval {

inline constexpr int kSlots = 120;
inline constexpr int kNameBytes = 24;

using Slots = double[kSlots];

// A zero curve as the set-up stores it: tenors in years, continuously compounded zero rates.
struct ZeroCurveData {
  char name[kNameBytes];
  Slots tenors;
  Slots rates;
  int32_t splineFlag;  // non-zero: not-a-knot cubic spline; zero: linear
};

struct LegData {
  char name[kNameBytes];
  Slots accrualStart;  // the first negative entry of leg 1's ends the schedule of both legs
  Slots accrualEnd;
  Slots fixingDate;
  Slots paymentDate;
  double notional;
  double fixedRate;
  double spread;
  Slots periodNotional;  // 0: the leg notional applies
  Slots knownRate;       // non-zero: the rate of the first live floating period
  Slots reserved;
  int32_t dayCountCode;
  int32_t legType;  // 0 fixed, 1 floating, anything else pays nothing
  // A single payment outside the schedule.
  double extraAmount;
  double extraDate;
  int32_t extraOff;
  ZeroCurveData discount;
  ZeroCurveData forward;
};

// Element 0 of `rates` is the spot rate of the currency.
struct FxCurveData {
  char name[kNameBytes];
  Slots tenors;
  Slots rates;
};

// Zero everywhere is the record of a thread that never called the set-up: empty names, and no
// negative terminator anywhere, so every schedule and curve reads as empty.
struct SwapRecord {
  char swapName[kNameBytes];
  char swapType;  // '0' to '3'; 0 (nothing stored) reads as type 0
  double valuationDate;
  double reservedDate;
  double forwardDate;  // delivery date of an FX forward
  int32_t amortizingFlag;
  int32_t reservedCode;
  int32_t reservedFlag;
  int32_t extraPaymentsOff;
  LegData legs[2];
  FxCurveData fx[3];
};

// The record of the calling thread. Each thread has its own, zero until its first set-up call.
SwapRecord& threadRecord();

// The values `InitSwapDataIn` sets: names empty, scalars 0, date and tenor arrays -1.0, FX rates
// 1.0, other arrays 0, day-count code 1, leg type 0, linear curves.
void initialise(SwapRecord& record);

// Leading entries of a schedule or curve before its first negative (or not-a-number) entry; 0
// when none of the 120 ends it, so that a never-terminated array is empty.
int leadingPoints(const Slots& values);

// The stored swap type read back as a decimal number: 0 when nothing is stored.
int swapTypeOf(const SwapRecord& record);

// Copies from host memory into the record; a null pointer leaves the field as it is.
template <typename T>
void copyValue(T& field, const T* host) {
  if (host != nullptr) field = *host;
}
void copySlots(Slots& field, const double* host);

// Copies a host name into a 24-byte field: at most 23 characters and the terminator, so that no
// name reaches past its field. A null pointer leaves the field as it is.
void copyName(char (&field)[kNameBytes], const char* host);

}  // namespace notes::swapval
