// barrierwarrant: bull and bear knock-out warrants in closed form.
#include <string>

#include "notes/barrierwarrant.h"
#include "registry.h"

namespace notes::price {
namespace {

// The warrant prices with 0 and refuses an unknown selector with the suite's code of that kind.
std::string describeWarrantCode(int64_t c) {
  switch (c) {
    case 0: return "priced (a price of -1: the spot is on or beyond the barrier)";
    case -128: return "koState is neither 0 nor 1";
    case -135: return "warrantSide is neither 0 nor 1";
    default: return "unknown result code";
  }
}

const Register barrierWarrant({
    {"barrierwarrant", "KOBA_RESULTS",
     {i16("koState"), i16("warrantSide"), f64("spot"), f64("strike"), f64("barrierLevel"), f64("maturity"),
      f64("settleLag"), f64("residualLag"), f64("ratio"), f64("dividendPV"), f64("rate"), f64("vol"),
      outs("warrantResults", "6")},
     [](void* fn, const Args& a) {
       return code(reinterpret_cast<KOBA_RESULTS_fn>(fn)(a.i16(0), a.i16(1), a.f64(2), a.f64(3), a.f64(4), a.f64(5),
                                                         a.f64(6), a.f64(7), a.f64(8), a.f64(9), a.f64(10),
                                                         a.f64(11), a.f64p(12)));
     },
     CodeFamily::Equity, describeWarrantCode},
});

}  // namespace
}  // namespace notes::price
