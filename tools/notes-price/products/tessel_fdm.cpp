// Tessel_FDM: the step-down note on a fixed finite-difference grid, on one underlying or on the
// worst of two.
#include "notes/Tessel_FDM.h"
#include "registry.h"

namespace notes::price {
namespace {

// Arguments lowBarrier .. knockedIn: the note's terms, the same on one underlying and on two.
std::vector<Arg> noteTermArgs() {
  // These are 15 arguments. nObs sits twelfth in the block, kiBarrier is the only scalar double,
  // and periodCoupon holds nObs+1 entries. With nObs = 5, every barrier and amount array holds 5
  // doubles and periodCoupon holds 6.
  return {f64s("lowBarrier", "nObs"), f64s("midBarrier", "nObs"), f64s("highBarrier", "nObs"),
          f64s("upBarrier", "nObs"),  f64("kiBarrier"),           f64s("lowAmount", "nObs"),
          f64s("midAmount", "nObs"),  f64s("highAmount", "nObs"), f64s("periodCoupon", "nObs+1"),
          i16s("obsDays", "nObs"),    i16s("payDays", "nObs"),    i16("nObs"),
          i16("kiWatch"),             i16("redeemedFlag"),        i16("knockedIn")};
}

// `market`, then the note's terms, then `last`.
std::vector<Arg> withNoteTerms(std::vector<Arg> market, std::vector<Arg> last) {
  // market is taken by value and grows in place. The result is always market, then the 15 terms,
  // then last, and the callers' fixed indices rely on that order.
  for (Arg& arg : noteTermArgs()) market.push_back(std::move(arg));
  for (Arg& arg : last) market.push_back(std::move(arg));
  return market;
}

// Arguments level .. maxLoss, shared by the main entry and the vega entry.
std::vector<Arg> oneAssetArgs() {
  // This gives 9 market arguments, 15 terms and maxLoss, so 25 in all at indices 0 to 24. The vega
  // entry reads them at those indices. The main entry puts mode first, which moves every one up by
  // one.
  return withNoteTerms({f64("level"), f64s("curveTenors", "nCurve"), f64s("driftRates", "nCurve"),
                        f64s("discountRates", "nCurve"), i16("nCurve"), f64("dividendYield"),
                        f64s("volTenors", "nVol"), f64s("vols", "nVol"), i16("nVol")},
                       {f64("maxLoss")});
}

// Arguments level1 .. maxLoss, shared by the two-underlying main entry and its vega entries.
std::vector<Arg> twoAssetArgs() {
  // This gives 14 market arguments, 15 terms, gridHalf and maxLoss, 31 in all at indices 0 to 30.
  // nObs lands at 25, gridHalf at 29 and maxLoss at 30.
  return withNoteTerms({f64("level1"), f64("level2"), f64s("curveTenors", "nCurve"), f64s("driftRates1", "nCurve"),
                        f64s("driftRates2", "nCurve"), f64s("discountRates", "nCurve"), i16("nCurve"),
                        f64s("volTenors", "nVol"), f64s("vols1", "nVol"), f64s("vols2", "nVol"), i16("nVol"),
                        f64("correlation"), f64("dividendYield1"), f64("dividendYield2")},
                       {i16("gridHalf"), f64("maxLoss")});
}

// Calls either two-underlying vega entry (both have the same arguments).
double twoAssetVega(void* fn, const Args& a) {
  // Tessel2D_FDM_Vega2 is also called through the Tessel2D_FDM_Vega1_fn type. This holds only
  // while the two exported signatures stay the same.
  return reinterpret_cast<Tessel2D_FDM_Vega1_fn>(fn)(
      a.f64(0), a.f64(1), a.f64p(2), a.f64p(3), a.f64p(4), a.f64p(5), a.i16(6), a.f64p(7), a.f64p(8), a.f64p(9),
      a.i16(10), a.f64(11), a.f64(12), a.f64(13), a.f64p(14), a.f64p(15), a.f64p(16), a.f64p(17), a.f64(18),
      a.f64p(19), a.f64p(20), a.f64p(21), a.f64p(22), a.i16p(23), a.i16p(24), a.i16(25), a.i16(26), a.i16(27),
      a.i16(28), a.i16(29), a.f64(30));
}

// There are five entries in the Tessel_FDM library. The two main ones return through code and
// carry mode and scalar outputs. The three vega ones return through value and take the argument
// lists without mode or outputs.
const Register tesselFdm({
    {"Tessel_FDM", "Tessel1D_FDM",
     [] {
       // mode is at 0 and the one-asset arguments are at 1 to 25. The four scalar outputs follow
       // at 26 to 29, which matches the pointers passed by the caller below.
       std::vector<Arg> a{i16("mode")};
       for (Arg& arg : oneAssetArgs()) a.push_back(std::move(arg));
       for (const char* name : {"price", "delta", "gamma", "vega"}) a.push_back(out(name));
       return a;
     }(),
     [](void* fn, const Args& a) {
       // Every index is one above the vega call's. For example, level is at 1 and maxLoss at 25.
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
    {"Tessel_FDM", "Tessel2D_FDM",
     [] {
       // mode is at 0 and the two-asset arguments are at 1 to 31. The eight outputs follow at 32
       // to 39.
       std::vector<Arg> a{i16("mode")};
       for (Arg& arg : twoAssetArgs()) a.push_back(std::move(arg));
       for (const char* name : {"price", "delta1", "delta2", "gamma1", "gamma2", "vega1", "vega2", "cross"})
         a.push_back(out(name));
       return a;
     }(),
     [](void* fn, const Args& a) {
       // Indices are one above twoAssetVega's. For example, gridHalf is at 30, maxLoss at 31, and
       // the price output is at 32.
       return code(reinterpret_cast<Tessel2D_FDM_fn>(fn)(
           a.i16(0), a.f64(1), a.f64(2), a.f64p(3), a.f64p(4), a.f64p(5), a.f64p(6), a.i16(7), a.f64p(8),
           a.f64p(9), a.f64p(10), a.i16(11), a.f64(12), a.f64(13), a.f64(14), a.f64p(15), a.f64p(16), a.f64p(17),
           a.f64p(18), a.f64(19), a.f64p(20), a.f64p(21), a.f64p(22), a.f64p(23), a.i16p(24), a.i16p(25), a.i16(26),
           a.i16(27), a.i16(28), a.i16(29), a.i16(30), a.f64(31), a.f64p(32), a.f64p(33), a.f64p(34), a.f64p(35),
           a.f64p(36), a.f64p(37), a.f64p(38), a.f64p(39)));
     }},
    {"Tessel_FDM", "Tessel2D_FDM_Vega1", twoAssetArgs(),
     [](void* fn, const Args& a) { return value(twoAssetVega(fn, a)); }},
    {"Tessel_FDM", "Tessel2D_FDM_Vega2", twoAssetArgs(),
     [](void* fn, const Args& a) { return value(twoAssetVega(fn, a)); }},
});

}  // namespace
}  // namespace notes::price
