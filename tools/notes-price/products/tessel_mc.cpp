// Tessel_MC: step-down autocallable note on several underlyings, Monte Carlo.
#include "notes/Tessel_MC.h"
#include "registry.h"

namespace notes::price {
namespace {

// Arguments 1 .. 36 of both entries; the second is ResultType or the vega's underlying index.
std::vector<Arg> noteArgs(const char* second) {
  // These are 36 arguments at indices 0 to 35. Lengths come from counts that may be declared
  // later. With nStock = 3 and nStrike = 6, rho holds 9 doubles, X1 to X3 hold 18 each and
  // periodCoupon holds 7.
  return {i16("seed"), i16(second), f64s("S0", "nStock"), f64s("pastFixings", "nStock*nPastFixings"),
          i16("nAverage"), i16("nPastFixings"), f64s("t", "nt"), f64s("rf", "nStock*nt"), f64s("rd", "nt"),
          i16("nt"), f64s("t_vol", "n_vol"), f64s("vol", "nStock*n_vol"), i16("n_vol"),
          f64s("rho", "nStock*nStock"), f64s("div", "nStock"), i16("nStock"), f64s("X1", "nStock*nStrike"),
          f64s("X2", "nStock*nStrike"), f64s("X3", "nStock*nStrike"), f64s("upBarrier", "nStrike"),
          f64("downBarrier"), f64s("lowAmount", "nStrike"), f64s("midAmount", "nStrike"),
          f64s("highAmount", "nStrike"), f64s("periodCoupon", "nStrike+1"), i16s("dates", "nStrike"),
          i16s("pay_dates", "nStrike"), i16("nStrike"), i16("upBarrierFlag"), i16("downBarrierFlag"),
          i16s("bUpHitted", "nStock"), i16("bDownHitted"), f64("nTrials"), f64("max_loss"), f64("lossGearing"),
          i16("upsideFlag")};
}

// Calls an entry with arguments 1 .. 36 taken from `a`, followed by `more`.
template <typename Fn, typename... More>
auto callNote(Fn fn, const Args& a, More... more) {
  // The 36 leading arguments are passed in the order noteArgs lists them. Anything in more is
  // appended after upsideFlag.
  return fn(a.i16(0), a.i16(1), a.f64p(2), a.f64p(3), a.i16(4), a.i16(5), a.f64p(6), a.f64p(7), a.f64p(8),
            a.i16(9), a.f64p(10), a.f64p(11), a.i16(12), a.f64p(13), a.f64p(14), a.i16(15), a.f64p(16),
            a.f64p(17), a.f64p(18), a.f64p(19), a.f64(20), a.f64p(21), a.f64p(22), a.f64p(23), a.f64p(24),
            a.i16p(25), a.i16p(26), a.i16(27), a.i16(28), a.i16(29), a.i16p(30), a.i16(31), a.f64(32),
            a.f64(33), a.f64(34), a.i16(35), more...);
}

// Both entries share the same 36 leading arguments. Only the first passes outputs and returns
// through code.
const Register tesselMc({
    {"Tessel_MC", "Tessel_MC",
     [] {
       // The outputs take indices 36 to 42. With nStrike = 6 and nStock = 3, p and cf hold 8 each,
       // delta, gamma and vega hold 3 each, and crossGamma holds 9.
       auto a = noteArgs("ResultType");
       for (Arg o : {outs("p", "nStrike+2"), outs("cf", "nStrike+2"), out("price"), outs("delta", "nStock"),
                     outs("gamma", "nStock"), outs("vega", "nStock"), outs("crossGamma", "nStock*nStock")})
         a.push_back(o);
       return a;
     }(),
     [](void* fn, const Args& a) {
       // These are the seven output pointers at 36 to 42, in the order they were appended above.
       return code(callNote(reinterpret_cast<Tessel_MC_fn>(fn), a, a.f64p(36), a.f64p(37), a.f64p(38),
                            a.f64p(39), a.f64p(40), a.f64p(41), a.f64p(42)));
     }},
    {"Tessel_MC", TESSEL_MC_VEGA_EXPORT, noteArgs("index"),
     [](void* fn, const Args& a) { return value(callNote(reinterpret_cast<Tessel_MC_Vega_fn>(fn), a)); }},
});

}  // namespace
}  // namespace notes::price
