/*
 * Keeps one input record per thread, along with the helpers that reset it, copy host data into it
 * and read it back. initialise zeroes the record, then writes the -1.0 date and tenor marks and
 * the 1.0 FX rates. A never-initialised record stays all zero, which leadingPoints still reads as
 * empty because no entry ends its arrays.
 */
#include "pricers/swapval/record.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace notes::swapval {
namespace {

void fill(Slots& values, double v) { std::fill(std::begin(values), std::end(values), v); }

void initialise(ZeroCurveData& curve) {
  // Zero rates and spline flag 0 (linear); only the tenors get the -1.0 terminator.
  std::memset(&curve, 0, sizeof curve);
  fill(curve.tenors, -1.0);
}

}  // namespace

SwapRecord& threadRecord() {
  // Zero-initialised, trivially destructible: no constructor runs when a thread first uses it.
  thread_local SwapRecord record{};
  return record;
}

void initialise(SwapRecord& record) {
  std::memset(&record, 0, sizeof record);
  for (LegData& leg : record.legs) {
    fill(leg.accrualStart, -1.0);
    fill(leg.accrualEnd, -1.0);
    fill(leg.fixingDate, -1.0);
    fill(leg.paymentDate, -1.0);
    leg.dayCountCode = 1;
    leg.legType = 0;
    initialise(leg.discount);
    initialise(leg.forward);
  }
  for (FxCurveData& fx : record.fx) {
    fill(fx.tenors, -1.0);
    fill(fx.rates, 1.0);
  }
}

int leadingPoints(const Slots& values) {
  for (int i = 0; i < kSlots; ++i)
    if (!(values[i] >= 0.0)) return i;
  return 0;
}

int swapTypeOf(const SwapRecord& record) {
  const char text[2] = {record.swapType, '\0'};
  return std::atoi(text);
}

void copySlots(Slots& field, const double* host) {
  if (host != nullptr) std::copy(host, host + kSlots, field);
}

void copyName(char (&field)[kNameBytes], const char* host) {
  if (host == nullptr) return;
  std::size_t n = 0;
  while (n + 1 < kNameBytes && host[n] != '\0') ++n;
  std::memcpy(field, host, n);
  std::fill(field + n, field + kNameBytes, '\0');
}

}  // namespace notes::swapval
