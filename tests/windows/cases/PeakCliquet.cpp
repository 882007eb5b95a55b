// Reference cases of PeakCliquet: every export on one two-asset deal with a daily knock-in.
#include "notes/PeakCliquet.h"

#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// Calls `fn` with `head`, the deal's arguments 2 to 30, then `tail`.
template <class Fn, class... Tail>
auto onDeal(Fn fn, auto head, Tail... tail) {
  // Static, so every case passes the very same arrays, and they outlive the lambda below.
  static const double spots[] = {1.0, 0.94}, periodBase[] = {1.0, 0.97};
  static const double autocall[] = {0.03, 0.03}, coupon[] = {0.05, 0.1, 0.1, 0.0};
  // Pay days 185 and 368 fall three days after fixing days 182 and 365, the entries at zero-based
  // positions 1 and 3 named by obsFixing.
  static const int16_t fixingDays[] = {91, 182, 273, 365}, obsFixing[] = {1, 3}, payDays[] = {185, 368};
  // head, made by lead(), calls this lambda with its leading integers, which go before the deal,
  // with tail after it.
  return head([&](auto... lead) {
    return fn(lead..., spots, periodBase, kTenors, kDriftRates2, kRates, kPoints, kVolTenors, kVols2, 3, kCorrelation2,
              kDividends2, 2, autocall, 0.65, coupon, fixingDays, 4, obsFixing, payDays, 2, 0.0, 0.0, 0, 300.0, 3, 1, 5,
              2, 0, tail...);
  });
}
// Captures the values by copy and returns a callable that passes them to whatever function it is
// handed.
auto lead(auto... values) {
  return [=](auto call) { return call(values...); };
}

// A sensitivity is a difference of revaluations of about 10,000: it is compared at that scale,
// carried as a second number.
Results sensitivity(double value) { return {value, 10000.0}; }

Results peakCliquet(void* entry) {
  // prob and pv take four values each and cross takes four.
  double prob[4], pv[4], price, delta[2], gamma[2], vega[2], cross[4];
  const int16_t code =
      onDeal(as<PeakCliquet_fn>(entry), lead(int16_t{5}, int16_t{0}), prob, pv, &price, delta, gamma, vega, cross);
  return Collect{}(code)(prob)(pv)(price)(delta)(gamma)(vega)(cross).r;
}

Results peakCliquetValue(void* entry) {
  double prob[4], pv[4];
  // Value returns the price itself, recorded first, with no code.
  const double price = onDeal(as<PeakCliquet_Value_fn>(entry), lead(int16_t{5}), prob, pv);
  return Collect{}(price)(prob)(pv).r;
}

Results peakCliquetDelta(void* entry) {
  // Each sensitivity export returns one number, recorded beside the 10,000 scale by sensitivity().
  return sensitivity(onDeal(as<PeakCliquet_Delta_fn>(entry), lead(int16_t{5}, int16_t{1})));
}

Results peakCliquetGamma(void* entry) {
  // Gamma takes 2 and a trailing 9500.0 after the deal.
  return sensitivity(onDeal(as<PeakCliquet_Gamma_fn>(entry), lead(int16_t{5}, int16_t{2}), 9500.0));
}

Results peakCliquetCross(void* entry) {
  // Cross takes 2 then 1, and a trailing 0.0 after the deal.
  return sensitivity(onDeal(as<PeakCliquet_Cross_fn>(entry), lead(int16_t{5}, int16_t{2}, int16_t{1}), 0.0));
}

Results peakCliquetVega(void* entry) {
  return sensitivity(onDeal(as<PeakCliquet_Vega_fn>(entry), lead(int16_t{5}, int16_t{2})));
}

// The main row expects 1; rows of exports that return a bare number carry kNoCode.
const Register kRegistered({
    {"PeakCliquet.PeakCliquet", "PeakCliquet", "PeakCliquet", peakCliquet, 1},
    {"PeakCliquet.Value", "PeakCliquet", PEAKCLIQUET_VALUE_EXPORT, peakCliquetValue, kNoCode},
    {"PeakCliquet.Delta", "PeakCliquet", PEAKCLIQUET_DELTA_EXPORT, peakCliquetDelta, kNoCode},
    {"PeakCliquet.Gamma", "PeakCliquet", PEAKCLIQUET_GAMMA_EXPORT, peakCliquetGamma, kNoCode},
    {"PeakCliquet.Cross", "PeakCliquet", PEAKCLIQUET_CROSS_EXPORT, peakCliquetCross, kNoCode},
    {"PeakCliquet.Vega", "PeakCliquet", PEAKCLIQUET_VEGA_EXPORT, peakCliquetVega, kNoCode},
});

}  // namespace
}  // namespace notes::crossbuild
