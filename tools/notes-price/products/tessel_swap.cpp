// TesselSwap: step-down autocallable without principal against a funding leg, Monte Carlo.
#include "notes/TesselSwap.h"
#include "registry.h"

namespace notes::price {
namespace {

// Arguments 1 .. 46 of the entries; the second is ResultType or an underlying index, and is left
// out for the valuation entry.
std::vector<Arg> swapArgs(const char* second) {
  // With a second name the list has 46 arguments. With nullptr it has 45, and the deal starts at
  // index 1 instead of 2.
  std::vector<Arg> args = {i16("seed")};
  if (second) args.push_back(i16(second));
  // This loop pushes the 44 deal arguments, from S0 to IR_Prev_r. kSwapArgs and callSwap's indices
  // 0 to 43 must match this count and order.
  for (Arg a : {f64s("S0", "nStock"), f64s("pastFixings", "nStock*nPastFixings"), i16("nAverage"),
                i16("nPastFixings"), f64s("t", "nt"), f64s("rf", "nStock*nt"), f64s("rd", "nt"), i16("nt"),
                f64s("t_vol", "n_vol"), f64s("vol", "nStock*n_vol"), i16("n_vol"), f64s("rho", "nStock*nStock"),
                f64s("div", "nStock"), i16("nStock"), f64s("X1", "nStock*nStrike"), f64s("X2", "nStock*nStrike"),
                f64s("X3", "nStock*nStrike"), f64s("upBarrier", "nStrike"), f64("downBarrier"),
                f64s("lowAmount", "nStrike"), f64s("midAmount", "nStrike"), f64s("highAmount", "nStrike"),
                f64s("periodCoupon", "nStrike+1"), i16s("dates", "nStrike"), i16s("pay_dates", "nStrike"),
                i16("nStrike"), i16("upBarrierFlag"), i16("downBarrierFlag"), i16s("bUpHitted", "nStock"),
                i16("bDownHitted"), f64("nTrials"), f64("max_loss"), f64("lossGearing"), i16("upsideFlag"),
                f64s("IR_t", "IR_nt"), f64s("IR_forecast", "IR_nt"), f64s("IR_discount", "IR_nt"), i16("IR_nt"),
                i16s("IR_Dates", "IR_nDates"), i16("IR_nDates"), i16("IR_TimePeriod"), f64("IR_Spread"),
                i16("IR_Prev_Date"), f64("IR_Prev_r")})
    args.push_back(a);
  return args;
}

// tail is copied onto the end of args, so outputs and trailing scalars come after the deal.
std::vector<Arg> with(std::vector<Arg> args, std::vector<Arg> tail) {
  for (Arg& a : tail) args.push_back(a);
  return args;
}

// Calls `fn` with arguments 3 .. 46 taken from `a` from position `at` on, between `lead` and `more`.
template <typename Fn, typename Lead, typename... More>
auto callSwap(Fn fn, const Args& a, std::size_t at, Lead lead, More... more) {
  // The helpers p, n, d and x read at at+i a double pointer, an int16 value, an int16 pointer or a
  // double value. at is the index of S0 in the entry's list.
  const auto p = [&](std::size_t i) { return a.f64p(at + i); };
  const auto n = [&](std::size_t i) { return a.i16(at + i); };
  const auto d = [&](std::size_t i) { return a.i16p(at + i); };
  const auto x = [&](std::size_t i) { return a.f64(at + i); };
  // lead is handed a generic lambda and calls it with the entry's leading int16 scalars: seed, or
  // seed and an index, or seed, i and j. Those values go in front of the 44 deal arguments, so one
  // call body serves every signature.
  return lead([&](auto... first) {
    return fn(first..., p(0), p(1), n(2), n(3), p(4), p(5), p(6), n(7), p(8), p(9), n(10), p(11), p(12), n(13),
              p(14), p(15), p(16), p(17), x(18), p(19), p(20), p(21), p(22), d(23), d(24), n(25), n(26), n(27),
              d(28), n(29), x(30), x(31), x(32), n(33), p(34), p(35), p(36), n(37), d(38), n(39), n(40), x(41),
              n(42), x(43), more...);
  });
}
// Outputs and trailing scalars begin at at + 44.
constexpr std::size_t kSwapArgs = 44;  // arguments 3 .. 46

// There are six entries. Only TesselSwap returns through code, and the other five return through
// value.
const Register tesselSwap({
    {"TesselSwap", "TesselSwap",
     with(swapArgs("ResultType"), {outs("p", "nStrike+2"), outs("cf", "nStrike+2"), out("price"),
                                   outs("delta", "nStock"), outs("gamma", "nStock"), outs("vega", "nStock"),
                                   outs("crossGamma", "nStock*nStock")}),
     [](void* fn, const Args& a) {
       // o is 46 here. p is at 46, cf at 47, price at 48, and crossGamma at 52.
       constexpr std::size_t o = 2 + kSwapArgs;
       return code(callSwap(
           reinterpret_cast<TesselSwap_fn>(fn), a, 2, [&](auto call) { return call(a.i16(0), a.i16(1)); },
           a.f64p(o), a.f64p(o + 1), a.f64p(o + 2), a.f64p(o + 3), a.f64p(o + 4), a.f64p(o + 5), a.f64p(o + 6)));
     }},
    {"TesselSwap", TESSELSWAP_VALUE_EXPORT, with(swapArgs(nullptr), {outs("p", "nStrike+2"), outs("cf", "nStrike+2")}),
     [](void* fn, const Args& a) {
       // With no second argument the deal starts at 1, so o is 45 and p and cf sit at 45 and 46.
       constexpr std::size_t o = 1 + kSwapArgs;
       return value(callSwap(
           reinterpret_cast<TesselSwap_Value_fn>(fn), a, 1, [&](auto call) { return call(a.i16(0)); }, a.f64p(o),
           a.f64p(o + 1)));
     }},
    {"TesselSwap", TESSELSWAP_DELTA_EXPORT, swapArgs("index"),
     [](void* fn, const Args& a) {
       return value(callSwap(reinterpret_cast<TesselSwap_Delta_fn>(fn), a, 2,
                             [&](auto call) { return call(a.i16(0), a.i16(1)); }));
     }},
    {"TesselSwap", TESSELSWAP_GAMMA_EXPORT, with(swapArgs("index"), {f64("V0")}),
     [](void* fn, const Args& a) {
       // V0 follows the deal at 2 + 44 = 46.
       return value(callSwap(reinterpret_cast<TesselSwap_Gamma_fn>(fn), a, 2,
                             [&](auto call) { return call(a.i16(0), a.i16(1)); }, a.f64(2 + kSwapArgs)));
     }},
    {"TesselSwap", TESSELSWAP_VEGA_EXPORT, swapArgs("index"),
     [](void* fn, const Args& a) {
       return value(callSwap(reinterpret_cast<TesselSwap_Vega_fn>(fn), a, 2,
                             [&](auto call) { return call(a.i16(0), a.i16(1)); }));
     }},
    {"TesselSwap", TESSELSWAP_CROSS_EXPORT,
     [] {
       // i is at 1 and j is inserted at 2, so the deal starts at 3. gammaI follows at 3 + 44 = 47,
       // which matches the reads below.
       auto args = swapArgs("i");
       args.insert(args.begin() + 2, i16("j"));
       return with(args, {f64("gammaI")});
     }(),
     [](void* fn, const Args& a) {
       return value(callSwap(reinterpret_cast<TesselSwap_Cross_fn>(fn), a, 3,
                             [&](auto call) { return call(a.i16(0), a.i16(1), a.i16(2)); }, a.f64(3 + kSwapArgs)));
     }},
});

}  // namespace
}  // namespace notes::price
