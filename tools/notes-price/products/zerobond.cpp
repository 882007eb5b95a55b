// ZeroBond: one payment discounted on a zero curve.
#include "notes/ZeroBond.h"
#include "registry.h"

namespace notes::price {
namespace {

// Both exports take these arguments in this order, since the thunks below read them by position:
// index 0 is tenors, 1 is rates, 2 is n, 3 is notional and 4 is days.
std::vector<Arg> bondArgs() {
  return {f64s("tenors", "n"), f64s("rates", "n"), i16("n"), f64("notional"), i16("days")};
}

const Register zeroBond({
    {"ZeroBond", "ZeroBond_Price",
     [] {
       auto a = bondArgs();
       // The price export also takes a pointer that receives the price, at index 5, after the
       // shared arguments.
       a.push_back(out("price"));
       return a;
     }(),
     [](void* fn, const Args& a) {
       return code(reinterpret_cast<ZeroBond_Price_fn>(fn)(a.f64p(0), a.f64p(1), a.i16(2), a.f64(3), a.i16(4),
                                                          a.f64p(5)));
     }},
    {"ZeroBond", ZEROBOND_PRICE_VALUE_EXPORT, bondArgs(),
     [](void* fn, const Args& a) {
       // This export returns the price itself as a double, so its outcome is a Value and it has no
       // output argument.
       return value(reinterpret_cast<ZeroBond_Price_Value_fn>(fn)(a.f64p(0), a.f64p(1), a.i16(2), a.f64(3),
                                                                  a.i16(4)));
     }},
});

}  // namespace
}  // namespace notes::price
