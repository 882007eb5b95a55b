// Reference cases of rateoptions.
#include "notes/rateoptions.h"
#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// ---- rateoptions: a four-period schedule on two par curves, and a swaption ----------------------

constexpr double kDiscRates[] = {0.029, 0.0305, 0.032, 0.0345, 0.037, 0.0395};
// Four cap-volatility points, matching the 4 passed after kCapVols.
constexpr double kCapVolTenors[] = {0.25, 0.5, 1.0, 2.0};
constexpr double kCapVols[] = {0.2, 0.21, 0.22, 0.2};
// Four periods. Each lasts 91 days except 273 to 365, which lasts 92. kEnd is passed twice in the
// cap, floor and collar calls.
constexpr int32_t kStart[] = {91, 182, 273, 365}, kEnd[] = {182, 273, 365, 456};
// Sized for two curves. For six curve points it would be 6 + 2 × 12 + 4 = 34.
constexpr int kTable = 6 + 2 * (kPoints + kPoints) + 4;  // sensitivity table of two curves

// One template serves both CapFloor and Calc_CapFloor because they share an argument list. results
// starts zeroed, so any slot the export does not write compares as 0.
template <typename F>
Results capFloor(void* entry) {
  double values[4], dfs[4], results[kTable] = {};
  const int32_t code = as<F>(entry)(1, kTenors, kRates, kPoints, kTenors, kDiscRates, kPoints, kCapVolTenors,
                                    kCapVols, 4, 0.033, kStart, kEnd, kEnd, 4, 91, 0.03, 1.0e6, 0, values, dfs,
                                    results);
  return Collect{}(code)(values)(dfs)(results).r;
}

template <typename F>
Results collar(void* entry) {
  double caps[4], floors[4], dfs[4], results[kTable] = {};
  const int32_t code = as<F>(entry)(1, kTenors, kRates, kPoints, kTenors, kDiscRates, kPoints, kCapVolTenors,
                                    kCapVols, 4, 0.036, 0.029, kStart, kEnd, kEnd, 4, 91, 0.03, 1.0e6, 1, caps,
                                    floors, dfs, results);
  return Collect{}(code)(caps)(floors)(dfs)(results).r;
}

Results digitalCapFloor(void* entry) {
  double results[1];
  // This case passes only one curve and fills a single result slot.
  const int32_t code = as<Digital_CapFloor_fn>(entry)(2, kTenors, kRates, kPoints, kCapVolTenors, kCapVols, 4, 0.033,
                                                      kStart, kEnd, 4, 0.03, 1.0e6, 0.01, results);
  return Collect{}(code)(results).r;
}

template <typename F>
Results swaption(void* entry) {
  // Sized like kTable but for one curve, since the swaption call passes only kTenors and kRates.
  double results[6 + 2 * kPoints + 4] = {};
  const int32_t code = as<F>(entry)(1, kTenors, kRates, kPoints, kCapVolTenors, kCapVols, 4, 0.036, 365, 2, 10,
                                    1.0e6, 0, results);
  return Collect{}(code)(results).r;
}

// Every rateoptions case expects code 1.
const Register kRegistered({
    {"rateoptions.CapFloor", "rateoptions", CAPFLOOR_EXPORT, capFloor<CapFloor_fn>, 1},
    {"rateoptions.Calc_CapFloor", "rateoptions", "Calc_CapFloor", capFloor<Calc_CapFloor_fn>, 1},
    {"rateoptions.Collar", "rateoptions", COLLAR_EXPORT, collar<Collar_fn>, 1},
    {"rateoptions.Calc_Collar", "rateoptions", "Calc_Collar", collar<Calc_Collar_fn>, 1},
    {"rateoptions.Digital_CapFloor", "rateoptions", DIGITAL_CAPFLOOR_EXPORT, digitalCapFloor, 1},
    {"rateoptions.Swaption", "rateoptions", SWAPTION_EXPORT, swaption<Swaption_fn>, 1},
    {"rateoptions.Calc_Swaption", "rateoptions", "Calc_Swaption", swaption<Calc_Swaption_fn>, 1},
});

}  // namespace
}  // namespace notes::crossbuild
