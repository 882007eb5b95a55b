// Reference cases of ratecorridor, on calibrations whose outcome does not hinge on where the
// optimiser stops: one volatility bucket with kappa fixed (nothing free), or one cap and kappa
// (one instrument for one parameter, fitted exactly).
#include <vector>

#include "notes/ratecorridor.h"
#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// ---- ratecorridor: six quarterly coupons in range mode, two exercise dates, one cap ------------

struct Swap {
  std::vector<double> rateInfo = {0.25, 1, 1, 0.25, 1, 1, 0.25, 1, 2};
  std::vector<int32_t> flags = {1, 0, 1, 0, 1, 0, 0};
  std::vector<double> currentRates = {0.0, 0.0}, history = {990, 995, 0.031, -1000, 0.0, 0.0};
  std::vector<double> coefFX, coefFL, fixingFL = {988, -1000};
  std::vector<double> capMat = {2.0}, capVol = {0.21};
  std::vector<double> kappa = {0.04};
  int32_t buckets[1] = {0};
  double bucketTimes[1] = {0}, bucketVols[1] = {0};
  std::vector<double> ends, starts, fix2, calls = {1364, 1455}, callValues = {0, 0};
  std::vector<int32_t> callTypes = {1, 1};
  double result[4] = {}, expCpn[4 * kPoints] = {};
  int32_t kappaCalib = 0;

  Swap() {
    for (int c = 0; c < 6; ++c) {
      starts.push_back(990.0 + 91.0 * c);
      ends.push_back(starts.back() + 91.0);
      fix2.push_back(ends.back() - 1.0);
    }
    const double rows[10] = {1.0, 0.0, 0.025, 0.0345, 0.0, 0.2, 0.0, 0.0, 0.04, 0.005};
    for (double r : rows) coefFX.insert(coefFX.end(), 6, r);
    coefFL.insert(coefFL.end(), 6, 1.0);
    coefFL.insert(coefFL.end(), 6, 0.001);
  }

  int32_t operator()(void* entry) {
    return as<norv_RangeAccrualSwap_I_fn>(entry)(
        990.0, rateInfo.data(), flags.data(), currentRates.data(), 2, history.data(), coefFX.data(), fixingFL.data(),
        coefFL.data(), 1, capMat.data(), capVol.data(), 0, nullptr, nullptr, nullptr, kappa.data(), buckets,
        bucketTimes, bucketVols, 1000.0, kTenors, kTenors, kRates, kDiscRates, kPoints, kPoints, ends.data(),
        starts.data(), fix2.data(), ends.data(), starts.data(), 2, calls.data(), callValues.data(), callTypes.data(), 6,
        6, 1.0e6, 300.0, 1, kappaCalib, 1, 0, result, expCpn);
  }

  Results collect(int32_t code, int expCpnCount) const {
    Collect c;
    c(code)(kappa[0])(static_cast<double>(buckets[0]))(bucketTimes[0])(bucketVols[0])(result);
    for (int i = 0; i < expCpnCount; ++i) c(expCpn[i]);
    return c.r;
  }

  static constexpr double kDiscRates[kPoints] = {0.0295, 0.031, 0.0322, 0.0345, 0.037, 0.0398};
};

Results valuation(void* entry) {
  Swap s;
  return s.collect(s(entry), 12);
}

Results greeks(void* entry) {
  Swap s;
  return s.collect(s(entry), 16);
}

Results keyRates(void* entry) {
  Swap s;
  return s.collect(s(entry), 4 * kPoints);
}

Results vegas(void* entry) {
  Swap s;
  s.kappaCalib = 1;
  return s.collect(s(entry), 2);
}

const Register kRegistered({
    {"ratecorridor.norv_RangeAccrualSwap_I", "ratecorridor", NORV_RANGEACCRUALSWAP_I_EXPORT, valuation, 0},
    {"ratecorridor.norv_RangeAccrualSwap_Greeks_I", "ratecorridor", NORV_RANGEACCRUALSWAP_GREEKS_I_EXPORT, greeks, 0},
    {"ratecorridor.norv_RangeAccrualSwap_dr_I", "ratecorridor", NORV_RANGEACCRUALSWAP_DR_I_EXPORT, keyRates, 0},
    // Kappa fitted to the cap in 4 iterations (the Linux run's count, kept to catch a change).
    {"ratecorridor.norv_RangeAccrualSwap_v_I", "ratecorridor", NORV_RANGEACCRUALSWAP_V_I_EXPORT, vegas, 4},
});

}  // namespace
}  // namespace notes::crossbuild
