// Reference cases of spreadcorridor, on calibrations whose outcome does not hinge on where the
// optimiser stops: kappa alone fitted to one cap (one instrument for one parameter), or one
// volatility bucket with kappa fixed (nothing free).
#include <array>
#include <vector>

#include "notes/spreadcorridor.h"
#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// ---- spreadcorridor: 8 quarterly coupons in range mode on rate 1 - rate 2 and rate 3 (quanto),
// two exercise dates, the floating leg converted by a rising FX forward --------------------------

struct Swap {
  static constexpr int kCoupons = 8;
  std::vector<int32_t> counts = {kCoupons, kCoupons};
  std::vector<double> scheduleFX, resetFX, coefFX, scheduleFL, resetFL, coefFL;
  std::vector<double> rateInfo = {0.5, 4, 2, 0.25, 1, 1, 0.25, 1, 1, 0.25, 1, 1};
  std::vector<double> rho = {1, 0.8, 0.3, 0.4, 0.8, 1, 0.2, 0.3, 0.3, 0.2, 1, 0.6, 0.4, 0.3, 0.6, 1};
  std::vector<int32_t> rateType = {1, 0, 1, 0, 1, 0, 0, 0};
  std::vector<double> fixedRate = {0, 0};
  std::vector<double> history = {990, 993, 0.033, 0.034, 0.031, -1000, 0.025, 0.026};
  std::vector<double> fixingFL = {988, 0.0315};
  std::vector<double> options = {1364, 1455, 1, 1, 2, -1};
  std::vector<int32_t> numZR = {kPoints, kPoints, kPoints, kPoints};
  std::vector<double> zr, curve, discount1, discount2;
  std::vector<int32_t> curveIdx = {1, 1, 3, 4}, numCurve = {kPoints, kPoints, kPoints, kPoints, 2, 2};
  std::vector<double> notional = std::vector<double>(2 * kCoupons, 1e6);
  std::vector<int32_t> flag = {1, 1, 1, 2, 1, 0, 0, 0, 0};
  std::vector<int32_t> qFlag = {0, 0, 1, 0}, numFxVol = {0, 0, 2, 0}, numFxFwd = {2, 2};
  std::vector<double> qCorr = {0, 0, 0.35, 0}, fxVol3 = {1, 3, 0.11, 0.09};
  std::vector<double> fxForward = {0, 2, 1.0, 1.0}, fxForwardFL = {0, 2, 1.0, 0.96};
  std::vector<int32_t> numCap = {1, 1, 1, 1}, numSwaption = {0, 0, 0, 0};
  std::array<std::vector<double>, 4> caps = {std::vector<double>{2.0, 0.24, 4}, {1.0, 0.3, 2}, {2.0, 0.26, 2},
                                             {3.0, 0.22, 4}};
  std::vector<double> kappa = {0.04, 0.04, 0.04, 0.04};
  double report[2 * 2 * kCoupons + 14] = {}, keyRates[2 * (4 * kPoints + 4)] = {}, capVegas[4] = {},
         swaptionVegas[1] = {}, output[4] = {};

  Swap() {
    double start = 990.0;
    std::vector<double> accruals;
    for (int c = 0; c < kCoupons; ++c) {
      const double end = start + 91.0;
      scheduleFX.push_back(end);
      accruals.push_back(0.25);
      resetFX.push_back(end - 2.0);
      resetFL.push_back(start - 2.0);
      start = end;
    }
    scheduleFX.insert(scheduleFX.end(), accruals.begin(), accruals.end());
    scheduleFL = scheduleFX;
    const double rows[11] = {1.0, -1.0, 1.0, -0.005, 0.01, 0.0, 0.04, 0, 0, 0.052, 0.004};
    for (double r : rows) coefFX.insert(coefFX.end(), kCoupons, r);
    coefFL.assign(kCoupons, 1.0);
    coefFL.insert(coefFL.end(), kCoupons, 0.0015);
    zr.assign(kTenors, kTenors + kPoints);
    zr.insert(zr.end(), kRates, kRates + kPoints);
    curve = zr;
    discount1 = {1.0, 5.0, 0.03, 0.036};
    discount2 = {1.0, 5.0, 0.029, 0.035};
  }

  // The core entry; the wrapper takes the same arguments but the four multi-currency fields and
  // Reserved_Buf.
  int32_t core(void* entry) {
    const double* c = curve.data();
    return as<norv_SpreadDualRangeAccSwap_Core_fn>(entry)(
        990.0, counts.data(), scheduleFX.data(), resetFX.data(), coefFX.data(), rateInfo.data(), rho.data(),
        rateType.data(), fixedRate.data(), 2, history.data(), scheduleFL.data(), resetFL.data(), coefFL.data(),
        fixingFL.data(), 2, options.data(), numZR.data(), zr.data(), zr.data(), zr.data(), zr.data(),
        curveIdx.data(), numCurve.data(), c, c, c, c, discount1.data(), discount2.data(), 1000.0, notional.data(), 100,
        flag.data(), qFlag.data(), qCorr.data(), numFxVol.data(), nullptr, nullptr, fxVol3.data(), nullptr,
        numFxFwd.data(), fxForward.data(), fxForwardFL.data(), numCap.data(), caps[0].data(), caps[1].data(),
        caps[2].data(), caps[3].data(), numSwaption.data(), nullptr, nullptr, nullptr, nullptr, kappa.data(), report,
        nullptr, keyRates, capVegas, swaptionVegas, output);
  }

  int32_t wrapper(void* entry) {
    const double* c = curve.data();
    return as<norv_SpreadDualRangeAccSwap_fn>(entry)(
        990.0, counts.data(), scheduleFX.data(), resetFX.data(), coefFX.data(), rateInfo.data(), rho.data(),
        rateType.data(), fixedRate.data(), 2, history.data(), scheduleFL.data(), resetFL.data(), coefFL.data(),
        fixingFL.data(), 2, options.data(), numZR.data(), zr.data(), zr.data(), zr.data(), zr.data(), numCurve.data(),
        c, c, c, c, discount1.data(), discount2.data(), 1000.0, notional.data(), 100, flag.data(), qFlag.data(),
        qCorr.data(), numFxVol.data(), nullptr, nullptr, fxVol3.data(), nullptr, numCap.data(), caps[0].data(),
        caps[1].data(), caps[2].data(), caps[3].data(), numSwaption.data(), nullptr, nullptr, nullptr, nullptr,
        kappa.data(), report, keyRates, capVegas, swaptionVegas, output);
  }

  Results collect(int32_t code) const {
    Collect c;
    c(code)(output)(report)(keyRates)(capVegas);
    for (double k : kappa) c(k);
    for (int i = 0; i < 3; ++i) c(rho[i]);
    return c.r;
  }
};

// The core with model sharing (rate 2 on rate 1's model), FX conversion and the parallel figures;
// every kappa fitted to its rate's one cap.
Results coreCase(void* entry) {
  Swap s;
  return s.collect(s.core(entry));
}

// The wrapper with key rates, vegas and the parallel figures; one bucket per rate, kappa fixed.
Results wrapperCase(void* entry) {
  Swap s;
  s.flag = {0, 0, 1, 2, 1, 1, 0, 0, 0};
  return s.collect(s.wrapper(entry));
}

const Register kRegistered({
    // The floating rate's kappa fitted in 4 iterations (the Linux run's count, kept to catch a
    // change).
    {"spreadcorridor._norv_SpreadDualRangeAccSwap_Core@252", "spreadcorridor", NORV_SPREADDUALRANGEACCSWAP_CORE_EXPORT,
     coreCase, 4},
    {"spreadcorridor.norv_SpreadDualRangeAccSwap", "spreadcorridor", NORV_SPREADDUALRANGEACCSWAP_EXPORT, wrapperCase,
     0},
});

}  // namespace
}  // namespace notes::crossbuild
