// Reference cases of twinindexnote.
#include "notes/twinindexnote.h"
#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// ---- twinindexnote: a 1.5-year quarterly note on a 5y and a 2y swap rate, two call dates -----------

constexpr double kIndex1[] = {5, 10, 0}, kIndex2[] = {2, 8, 0};
// Six coupon entries; each per-period array below (caps, floors, both gearings, spread) also holds
// six values, one per coupon.
constexpr double kCoupons[] = {45703, 45792, 45884, 45976, 46068, 46157};
constexpr double kCaps[] = {0.06, 0.06, 0.05, 0.05, 0.045, 0.045}, kFloors[] = {0.01, 0.01, 0.015, 0.015, 0.05, 0.02};
constexpr double kGearing1[] = {2, 2, 2, 1.5, 1.5, 1.5}, kGearing2[] = {-1, -1, -1, -1, -1, -1};
constexpr double kSpread[] = {0.005, 0.005, 0, 0, 0.01, 0.01};
// Three cap maturities, each with one volatility per index; the 3 passed before kCapT in the call
// is this count.
constexpr double kCapT[] = {1, 2, 3}, kCapVols1[] = {0.23, 0.22, 0.21}, kCapVols2[] = {0.27, 0.26, 0.25};
constexpr double kZeros2[] = {0.027, 0.0282, 0.0295, 0.0312, 0.0335, 0.0358};
constexpr double kZeros3[] = {0.029, 0.0305, 0.032, 0.034, 0.0365, 0.039};
// The 2 passed just before kCallDates in the call is the number of call dates, matching these
// arrays.
constexpr double kCallDates[] = {45884, 46068}, kCallPrices[] = {1.0, 1.0};
constexpr double kDayCounts[] = {0, 2, 2};

// The note fixed in advance (1) or at the period end (0).
template <class F, class... Tail>
double callNote(void* entry, double fixingInAdvance, Tail... tail) {
  // The argument order is the export's own signature; the shared curve is passed as kTenors with
  // kRates and kPoints points, and kZeros2 and kZeros3 reuse the same six tenors. Any output
  // buffers a caller needs come last, through tail.
  return as<F>(entry)(45611, 46157, 0, 0, 0.75, kIndex1, kIndex2, kCaps, kFloors, fixingInAdvance, 3, kCapT,
                      kCapVols1, kCapVols2, 0.03, 0.06, 0, 0, 0, 0, kGearing1, kGearing2, kSpread, 5, 45667, kTenors,
                      kTenors, kTenors, kRates, kZeros2, kZeros3, kPoints, kPoints, kPoints, kCoupons, 2, kCallDates,
                      kCallPrices, 0.042, 6, kDayCounts, tail...);
}

template <int FixingInAdvance>
Results pricing(void* entry) {
  // One export serves two registered cases: the template argument sets fixingInAdvance, and the
  // single returned number is the whole result.
  return Collect{}(callNote<twinindexnote_pricing_fn>(entry, FixingInAdvance)).r;
}
Results price(void* entry) {
  double results[2];
  // The call fills results with two outputs; the returned value is collected first and the buffer
  // after it.
  const double value = callNote<twinindexnote_pricing_price_fn>(entry, 1, results, 0);
  return Collect{}(value)(results).r;
}
template <class F, std::size_t N>
Results sensitivity(void* entry) {
  double results[N];
  // N must match the number of outputs the export writes: registration gives 6 for the dr export
  // and 1 for vega and theta.
  const double done = callNote<F>(entry, 1, results);
  return Collect{}(done)(results).r;
}

// Static object, so the cases enter the registry before main; kNoCode tells the Linux writer not
// to compare a first result with a success code.
const Register kRegistered({
    {"twinindexnote.pricing", "twinindexnote", "twinindexnote_pricing", pricing<1>, kNoCode},
    {"twinindexnote.pricing_at_period_end", "twinindexnote", "twinindexnote_pricing", pricing<0>, kNoCode},
    {"twinindexnote.pricing_price", "twinindexnote", "twinindexnote_pricing_price", price, kNoCode},
    {"twinindexnote.pricing_dr", "twinindexnote", "twinindexnote_pricing_dr",
     sensitivity<twinindexnote_pricing_dr_fn, 6>, kNoCode},
    {"twinindexnote.pricing_vega", "twinindexnote", "twinindexnote_pricing_vega",
     sensitivity<twinindexnote_pricing_vega_fn, 1>, kNoCode},
    {"twinindexnote.pricing_theta", "twinindexnote", "twinindexnote_pricing_theta",
     sensitivity<twinindexnote_pricing_theta_fn, 1>, kNoCode},
});

}  // namespace
}  // namespace notes::crossbuild
