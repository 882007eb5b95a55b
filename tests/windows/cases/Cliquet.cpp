// Reference cases of Cliquet: every export on one two-asset deal with a down-barrier period type.
#include "notes/Cliquet.h"

#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// Calls `fn` with `head`, the deal's arguments 2 to 29, then `tail`.
template <class Fn, class... Tail>
auto onDeal(Fn fn, auto head, Tail... tail) {
  // Static, so every case passes the very same arrays, and they outlive the lambda below.
  static const double spots[] = {102.0, 47.5}, periodBase[] = {100.0, 49.0};
  static const double terms[] = {1.0, 0.9, 0.6, 0.01, 0.0, 0.002};
  // Pay days 93 and 185 fall two days after fixing days 91 and 183, the entries at zero-based
  // positions 2 and 5 named by blockEnd.
  static const int16_t fixingDays[] = {30, 61, 91, 122, 152, 183}, blockEnd[] = {2, 5}, payDays[] = {93, 185};
  // head is a closure made by lead(): it calls this lambda with its stored integers, which land in
  // front of the deal with tail after it, so entries with one to three leading integers share this
  // body.
  return head([&](auto... lead) {
    return fn(lead..., spots, periodBase, kTenors, kDriftRates2, kRates, kPoints, kVolTenors, kVols2, 3, kCorrelation2,
              kDividends2, 2, fixingDays, 6, blockEnd, payDays, 2, 0.03, 6, terms, 0.0, 0.0, 0, 0.01, 2, 1, 2, 300.0,
              tail...);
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

Results cliquet(void* entry) {
  // prob and pv take two values each and cross takes four; the arrays are recorded below in this
  // order, after the code.
  double prob[2], pv[2], price, delta[2], gamma[2], vega[2], cross[4];
  const int16_t code =
      onDeal(as<Cliquet_fn>(entry), lead(int16_t{7}, int16_t{0}), prob, pv, &price, delta, gamma, vega, cross);
  return Collect{}(code)(prob)(pv)(price)(delta)(gamma)(vega)(cross).r;
}

Results cliquetValue(void* entry) {
  double prob[2], pv[2];
  // Value returns the price itself and fills prob and pv, so the price comes first and no code is
  // recorded.
  const double price = onDeal(as<Cliquet_Value_fn>(entry), lead(int16_t{7}), prob, pv);
  return Collect{}(price)(prob)(pv).r;
}

Results cliquetDelta(void* entry) {
  // Each sensitivity export returns one number, recorded beside the 10,000 scale by sensitivity().
  return sensitivity(onDeal(as<Cliquet_Delta_fn>(entry), lead(int16_t{7}, int16_t{2})));
}

Results cliquetGamma(void* entry) {
  // The trailing 10120.0 reaches Gamma through onDeal's tail, after the deal's arguments.
  return sensitivity(onDeal(as<Cliquet_Gamma_fn>(entry), lead(int16_t{7}, int16_t{1}), 10120.0));
}

Results cliquetCross(void* entry) {
  return sensitivity(onDeal(as<Cliquet_Cross_fn>(entry), lead(int16_t{7}, int16_t{1}, int16_t{2}), 0.0));
}

Results cliquetVega(void* entry) {
  return sensitivity(onDeal(as<Cliquet_Vega_fn>(entry), lead(int16_t{7}, int16_t{1})));
}

// The main row expects 1; the Value and Greek rows carry kNoCode.
const Register kRegistered({
    {"Cliquet.Cliquet", "Cliquet", "Cliquet", cliquet, 1},
    {"Cliquet.Value", "Cliquet", CLIQUET_VALUE_EXPORT, cliquetValue, kNoCode},
    {"Cliquet.Delta", "Cliquet", CLIQUET_DELTA_EXPORT, cliquetDelta, kNoCode},
    {"Cliquet.Gamma", "Cliquet", CLIQUET_GAMMA_EXPORT, cliquetGamma, kNoCode},
    {"Cliquet.Cross", "Cliquet", CLIQUET_CROSS_EXPORT, cliquetCross, kNoCode},
    {"Cliquet.Vega", "Cliquet", CLIQUET_VEGA_EXPORT, cliquetVega, kNoCode},
});

}  // namespace
}  // namespace notes::crossbuild
