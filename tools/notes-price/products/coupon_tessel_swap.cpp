// Coupon_Tessel_Swap: coupon autocallable without principal against a funding leg, Monte Carlo.
#include "notes/Coupon_Tessel_Swap.h"
#include "registry.h"

namespace notes::price {
namespace {

// The unpacked deal and funding arguments of every entry but the main one, in export order.
std::vector<Arg> unpackedArgs() {
  // The 54 arguments, numbered 0 to 53 relative to the start of the deal. Each one's kind must
  // agree with the accessor withUnpacked uses at the same index. For example, downBarrier at 16 is
  // a scalar double read with x(16), and dates at 25 is an int array read with d(25).
  return {f64s("S0", "nStock"), f64s("t", "nt"), f64s("rf", "nStock*nt"), f64s("rd", "nt"), i32("nt"),
          f64s("t_vol", "n_vol"), f64s("vol", "nStock*n_vol"), i32("n_vol"), f64s("rho", "nStock*nStock"),
          f64s("div", "nStock"), i32("nStock"), f64s("X1", "nStrike*nStock"), f64s("X2", "nStrike*nStock"),
          f64s("X3", "nStrike*nStock"), f64s("X4", "nStrike*nStock"), f64s("upBarrier", "nStrike"),
          f64("downBarrier"), f64s("a1", "nStrike+2"), f64s("a2", "nStrike+2"), f64s("a3", "nStrike+2"),
          f64s("a4", "nStrike+2"), f64s("b1", "nStrike+2"), f64s("b2", "nStrike+2"), f64s("b3", "nStrike+2"),
          f64s("b4", "nStrike+2"), i32s("dates", "nStrike"), i32s("pay_dates", "nStrike"), i32("nStrike"),
          i32("upBarrierFlag"), i32("downBarrierFlag"), i32s("bUpHitted", "nStock"), i32("bDownHitted"),
          f64s("coupon_Barrier", "n_coupon"), i32s("coupon_dates", "n_coupon"),
          i32s("coupon_pay_dates", "n_coupon"), f64s("coupon", "n_coupon+1"), i32("n_coupon"),
          i32("coupon_downBarrierFlag"), i32("coupon_bDownHitted"), f64("nTrials"), f64("max_loss"),
          f64("max_profit"), f64s("SC", "nStock"), i32("fixedFlag"), f64s("IR_t", "IR_nt"),
          f64s("IR_forecast", "IR_nt"), f64s("IR_discount", "IR_nt"), i32("IR_nt"), i32s("IR_Dates", "IR_nDates"),
          i32("IR_nDates"), i32("IR_TimePeriod"), f64("IR_Spread"), i32("IR_Prev_Date"), f64("IR_Prev_r")};
}
// Must equal unpackedArgs().size(). The value entry's outputs start at 1 + 54 = 55.
constexpr std::size_t kUnpacked = 54;

// `lead` (integer arguments before the deal), the unpacked deal and funding leg, then `tail`.
std::vector<Arg> entryArgs(std::vector<Arg> lead, std::vector<Arg> tail = {}) {
  // Copies each argument after the caller's lead, then appends the tail. The resulting positions
  // are: lead, deal from lead.size(), then tail.
  for (Arg& a : unpackedArgs()) lead.push_back(a);
  for (Arg& a : tail) lead.push_back(a);
  return lead;
}

// Calls `f` with the unpacked arguments that start at position `at` of `a`.
template <typename F>
auto withUnpacked(const Args& a, std::size_t at, F f) {
  // There is one accessor per kind, each offset by at: p for double arrays, n for int32 scalars, d
  // for int32 arrays and x for double scalars. With at = 3, as in cross, index 16 reads a.f64(19).
  const auto p = [&](std::size_t i) { return a.f64p(at + i); };
  const auto n = [&](std::size_t i) { return a.i32(at + i); };
  const auto d = [&](std::size_t i) { return a.i32p(at + i); };
  const auto x = [&](std::size_t i) { return a.f64(at + i); };
  return f(p(0), p(1), p(2), p(3), n(4), p(5), p(6), n(7), p(8), p(9), n(10), p(11), p(12), p(13), p(14), p(15),
           x(16), p(17), p(18), p(19), p(20), p(21), p(22), p(23), p(24), d(25), d(26), n(27), n(28), n(29), d(30),
           n(31), p(32), d(33), d(34), p(35), n(36), n(37), n(38), x(39), x(40), x(41), p(42), n(43), p(44), p(45),
           p(46), n(47), d(48), n(49), n(50), x(51), n(52), x(53));
}

// For this export, 0 and 1 are both successful outcomes with their own wording. Any other code is
// described by resultMessage.
std::string describeCode(int64_t c) {
  if (c == 0) return "valued by simulation";
  if (c == 1) return "settled without simulation";
  return resultMessage(static_cast<int32_t>(c));
}

// A sensitivity export with `indices` underlying indices after the seed.
template <typename Fn>
Entry sensitivity(const char* name, std::vector<Arg> indices) {
  // The seed sits at 0 and the indices follow it, so the deal starts at 1 plus the number of
  // indices. Delta gets at = 2, cross with i and m gets 3, and theta and rho get 1.
  const std::size_t at = 1 + indices.size();
  std::vector<Arg> lead = {i32("seed")};
  for (Arg& i : indices) lead.push_back(i);
  // at is captured by value because the stored lambda runs long after sensitivity returns.
  return {"Coupon_Tessel_Swap", name, entryArgs(lead), [at](void* fn, const Args& a) {
            return value(withUnpacked(a, at, [&](auto... deal) {
              const auto f = reinterpret_cast<Fn>(fn);
              // The leading integers differ by export type: cross passes seed plus two indices,
              // theta and rho pass the seed alone, and the rest pass seed plus one index. The
              // registration below must give each type the matching number of indices, or the deal
              // would be read from the wrong offset.
              if constexpr (std::is_same_v<Fn, Coupon_Tessel_Swap_Cross_fn>)
                return f(a.i32(0), a.i32(1), a.i32(2), deal...);
              else if constexpr (std::is_same_v<Fn, Coupon_Tessel_Swap_Theta_fn> ||
                                 std::is_same_v<Fn, Coupon_Tessel_Swap_Rho_fn>)
                return f(a.i32(0), deal...);
              else
                return f(a.i32(0), a.i32(1), deal...);
            }));
          }};
}

// The main entry uses its own 54-argument layout and does not use withUnpacked. r_structure's
// extent nt*nStock+2*nt equals the combined extents of t, rf and rd, and IR_r_structure's 3*IR_nt
// equals those of IR_t, IR_forecast and IR_discount. flag (6 ints) and max_loss_profit (2 doubles)
// take the place of several unpacked scalars. The seven outputs sit at positions 47 to 53.
const Register couponTesselSwap({
    {"Coupon_Tessel_Swap", "Coupon_Tessel_Swap",
     {i32("seed"), f64s("S0", "nStock"), f64s("r_structure", "nt*nStock+2*nt"), i32("nt"), f64s("t_vol", "n_vol"),
      f64s("vol", "nStock*n_vol"), i32("n_vol"), f64s("rho", "nStock*nStock"), f64s("div", "nStock"), i32("nStock"),
      f64s("X1", "nStrike*nStock"), f64s("X2", "nStrike*nStock"), f64s("X3", "nStrike*nStock"),
      f64s("X4", "nStrike*nStock"), f64s("upBarrier", "nStrike"), f64("downBarrier"), f64s("a1", "nStrike+2"),
      f64s("a2", "nStrike+2"), f64s("a3", "nStrike+2"), f64s("a4", "nStrike+2"), f64s("b1", "nStrike+2"),
      f64s("b2", "nStrike+2"), f64s("b3", "nStrike+2"), f64s("b4", "nStrike+2"), i32s("dates", "nStrike"),
      i32s("pay_dates", "nStrike"), i32("nStrike"), i32s("bUpHitted", "nStock"), i32("bDownHitted"),
      f64s("coupon_Barrier", "n_coupon"), i32s("coupon_dates", "n_coupon"), i32s("coupon_pay_dates", "n_coupon"),
      f64s("coupon", "n_coupon+1"), i32("n_coupon"), i32("coupon_bDownHitted"), i32s("flag", "6"),
      f64s("SC", "nStock"), f64("nTrials"), f64s("max_loss_profit", "2"), f64s("IR_r_structure", "3*IR_nt"),
      i32("IR_nt"), i32s("IR_Dates", "IR_nDates"), i32("IR_nDates"), i32("IR_TimePeriod"), f64("IR_Spread"),
      i32("IR_Prev_Date"), f64("IR_Prev_r"), outs("p", "nStrike+2"), outs("cf", "nStrike+2"),
      outs("coupon_p", "n_coupon+1"), outs("coupon_cf", "n_coupon+1"), outs("IR_p", "IR_nDates"),
      outs("IR_cf", "IR_nDates"), outs("ResultPrice", "5*nStock+3")},
     [](void* fn, const Args& a) {
       // Positions here are absolute. The four double scalars, at 15, 37, 44 and 46, are read
       // inline with a.f64.
       const auto p = [&](std::size_t i) { return a.f64p(i); };
       const auto n = [&](std::size_t i) { return a.i32(i); };
       const auto d = [&](std::size_t i) { return a.i32p(i); };
       return code(reinterpret_cast<Coupon_Tessel_Swap_fn>(fn)(
           n(0), p(1), p(2), n(3), p(4), p(5), n(6), p(7), p(8), n(9), p(10), p(11), p(12), p(13), p(14), a.f64(15),
           p(16), p(17), p(18), p(19), p(20), p(21), p(22), p(23), d(24), d(25), n(26), d(27), n(28), p(29), d(30),
           d(31), p(32), n(33), n(34), d(35), p(36), a.f64(37), p(38), p(39), n(40), d(41), n(42), n(43), a.f64(44),
           n(45), a.f64(46), p(47), p(48), p(49), p(50), p(51), p(52), p(53)));
     },
     CodeFamily::Equity, describeCode},
    {"Coupon_Tessel_Swap", COUPON_TESSEL_SWAP_VALUE_EXPORT,
     entryArgs({i32("seed")}, {outs("p", "nStrike+2"), outs("cf", "nStrike+2"), outs("coupon_p", "n_coupon+1"),
                               outs("coupon_cf", "n_coupon+1"), outs("IR_p", "IR_nDates"), outs("IR_cf", "IR_nDates"),
                               out("price")}),
     [](void* fn, const Args& a) {
       // The deal occupies 1 to 54, so the seven outputs p, cf, coupon_p, coupon_cf, IR_p, IR_cf
       // and price are at 55 to 61. The return is treated as a code, so describeCode interprets
       // it.
       constexpr std::size_t after = 1 + kUnpacked;
       return code(withUnpacked(a, 1, [&](auto... deal) {
         return reinterpret_cast<Coupon_Tessel_Swap_Value_fn>(fn)(a.i32(0), deal..., a.f64p(after),
                                                                  a.f64p(after + 1), a.f64p(after + 2),
                                                                  a.f64p(after + 3), a.f64p(after + 4),
                                                                  a.f64p(after + 5), a.f64p(after + 6));
       }));
     },
     CodeFamily::Equity, describeCode},
    sensitivity<Coupon_Tessel_Swap_Delta_fn>(COUPON_TESSEL_SWAP_DELTA_EXPORT, {i32("i")}),
    sensitivity<Coupon_Tessel_Swap_Gamma_fn>(COUPON_TESSEL_SWAP_GAMMA_EXPORT, {i32("i")}),
    sensitivity<Coupon_Tessel_Swap_Cross_fn>(COUPON_TESSEL_SWAP_CROSS_EXPORT, {i32("i"), i32("m")}),
    sensitivity<Coupon_Tessel_Swap_Vega_fn>(COUPON_TESSEL_SWAP_VEGA_EXPORT, {i32("i")}),
    sensitivity<Coupon_Tessel_Swap_Theta_fn>(COUPON_TESSEL_SWAP_THETA_EXPORT, {}),
    sensitivity<Coupon_Tessel_Swap_Rho_fn>(COUPON_TESSEL_SWAP_RHO_EXPORT, {}),
});

}  // namespace
}  // namespace notes::price
