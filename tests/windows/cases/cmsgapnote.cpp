// Reference cases of cmsgapnote.
#include "notes/cmsgapnote.h"
#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// ---- cmsgapnote: a 1.5-year quarterly note on 10y minus 2y CMS, two call dates ------------------

constexpr double kCms1[] = {10, 10}, kCms2[] = {2, 8};
// Six coupon dates, matching the six-entry per-period arrays below and the 6 passed to the export.
constexpr double kCoupons[] = {45703, 45792, 45884, 45976, 46068, 46157};
constexpr double kIn[] = {0.05, 0.05, 0.05, 0.05, 0.05, 0.05}, kOut[] = {0.01, 0.01, 0.01, 0.01, 0.01, 0.01};
constexpr double kGearing1[] = {1, 1, 1, 1, 1, 1}, kGearing2[] = {-1, -1, -1, -1, -1, -1};
// The shift differs by period, so per-period handling is exercised rather than one flat value.
constexpr double kShift[] = {0, 0, 0.001, 0, 0, -0.002};
// Three cap points, matching the 3 passed just before kCapT.
constexpr double kCapT[] = {1, 2, 3}, kCapVols[] = {0.23, 0.22, 0.21};
constexpr double kDiscountRates[] = {0.029, 0.0305, 0.032, 0.034, 0.0365, 0.039};
// Both call dates are also coupon dates in kCoupons. The 2 passed before kCallDates is their
// count.
constexpr double kCallDates[] = {45884, 46068}, kCallPrices[] = {1.0, 1.0};
constexpr double kDayCounts[] = {0, 2, 0};

// The fixed note terms are passed once here. tail appends each export's trailing arguments: none
// for pricing, results and 0 for pricing_price, and results alone for the sensitivities.
template <class F, class... Tail>
double callNote(void* entry, Tail... tail) {
  return as<F>(entry)(45611, 46157, 0, 0.8, kCms1, kCms2, kIn, kOut, 3, kCapT, kCapVols, 0.04, 0, 0, kGearing1,
                      kGearing2, kShift, 5, 45667, kTenors, kTenors, kRates, kDiscountRates, kPoints, kPoints,
                      kCoupons, 2, kCallDates, kCallPrices, 0, 0, 6, kDayCounts, tail...);
}

// The plain pricing export returns one double and nothing else is recorded.
Results pricing(void* entry) { return Collect{}(callNote<cmsgapnote_pricing_fn>(entry)).r; }
Results price(void* entry) {
  double results[2];
  // The returned value is recorded ahead of the two-slot buffer.
  const double value = callNote<cmsgapnote_pricing_price_fn>(entry, results, 0);
  return Collect{}(value)(results).r;
}
// N sizes the buffer per export: 4 for dr and 1 for vega and theta. The return value is recorded
// first, then all N slots.
template <class F, std::size_t N>
Results sensitivity(void* entry) {
  double results[N];
  const double done = callNote<F>(entry, results);
  return Collect{}(done)(results).r;
}

const Register kRegistered({
    {"cmsgapnote.pricing", "cmsgapnote", "cmsgapnote_pricing", pricing, kNoCode},
    {"cmsgapnote.pricing_price", "cmsgapnote", "cmsgapnote_pricing_price", price, kNoCode},
    {"cmsgapnote.pricing_dr", "cmsgapnote", "cmsgapnote_pricing_dr", sensitivity<cmsgapnote_pricing_dr_fn, 4>,
     kNoCode},
    {"cmsgapnote.pricing_vega", "cmsgapnote", "cmsgapnote_pricing_vega", sensitivity<cmsgapnote_pricing_vega_fn, 1>,
     kNoCode},
    {"cmsgapnote.pricing_theta", "cmsgapnote", "cmsgapnote_pricing_theta",
     sensitivity<cmsgapnote_pricing_theta_fn, 1>, kNoCode},
});

}  // namespace
}  // namespace notes::crossbuild
