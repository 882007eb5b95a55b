// Tessel_FDM: the step-down note on a fixed finite-difference grid, one underlying.
#include "notes/Tessel_FDM.h"
#include "registry.h"

namespace notes::price {
namespace {

// Arguments level .. maxLoss, shared by the main entry and the vega entry.
std::vector<Arg> oneAssetArgs() {
  return {f64("level"),
          f64s("curveTenors", "nCurve"),
          f64s("driftRates", "nCurve"),
          f64s("discountRates", "nCurve"),
          i16("nCurve"),
          f64("dividendYield"),
          f64s("volTenors", "nVol"),
          f64s("vols", "nVol"),
          i16("nVol"),
          f64s("lowBarrier", "nObs"),
          f64s("midBarrier", "nObs"),
          f64s("highBarrier", "nObs"),
          f64s("upBarrier", "nObs"),
          f64("kiBarrier"),
          f64s("lowAmount", "nObs"),
          f64s("midAmount", "nObs"),
          f64s("highAmount", "nObs"),
          f64s("periodCoupon", "nObs+1"),
          i16s("obsDays", "nObs"),
          i16s("payDays", "nObs"),
          i16("nObs"),
          i16("kiWatch"),
          i16("redeemedFlag"),
          i16("knockedIn"),
          f64("maxLoss")};
}

const Register tesselFdm({
    {"Tessel_FDM", "Tessel1D_FDM",
     [] {
       std::vector<Arg> a{i16("mode")};
       for (Arg& arg : oneAssetArgs()) a.push_back(std::move(arg));
       for (const char* name : {"price", "delta", "gamma", "vega"}) a.push_back(out(name));
       return a;
     }(),
     [](void* fn, const Args& a) {
       return code(reinterpret_cast<Tessel1D_FDM_fn>(fn)(
           a.i16(0), a.f64(1), a.f64p(2), a.f64p(3), a.f64p(4), a.i16(5), a.f64(6), a.f64p(7), a.f64p(8), a.i16(9),
           a.f64p(10), a.f64p(11), a.f64p(12), a.f64p(13), a.f64(14), a.f64p(15), a.f64p(16), a.f64p(17),
           a.f64p(18), a.i16p(19), a.i16p(20), a.i16(21), a.i16(22), a.i16(23), a.i16(24), a.f64(25), a.f64p(26),
           a.f64p(27), a.f64p(28), a.f64p(29)));
     }},
    {"Tessel_FDM", "Tessel1D_FDM_Vega", oneAssetArgs(),
     [](void* fn, const Args& a) {
       return value(reinterpret_cast<Tessel1D_FDM_Vega_fn>(fn)(
           a.f64(0), a.f64p(1), a.f64p(2), a.f64p(3), a.i16(4), a.f64(5), a.f64p(6), a.f64p(7), a.i16(8),
           a.f64p(9), a.f64p(10), a.f64p(11), a.f64p(12), a.f64(13), a.f64p(14), a.f64p(15), a.f64p(16),
           a.f64p(17), a.i16p(18), a.i16p(19), a.i16(20), a.i16(21), a.i16(22), a.i16(23), a.f64(24)));
     }},
});

}  // namespace
}  // namespace notes::price
