// cmsgapnote: callable CMS spread range-accrual note, its value with straight and call parts, and
// its curve, volatility and time sensitivities.
#include "notes/cmsgapnote.h"
#include "registry.h"

namespace notes::price {
namespace {

// The 33 leading arguments of every entry, in export order.
std::vector<Arg> termArgs() {
  // The export order of these arguments is fixed by callWithTerms, which reads each position with
  // its own accessor. Counts are declared as doubles (CapCount, IndexCurveCount, CallCount,
  // CouponCount), and the two ReservedSlot values are the only int32 scalars. An extent can name a
  // count that appears later, such as CouponCount at position 31.
  return {f64("AccrualStartDate"),
          f64("MaturityDate"),
          f64("Reserved1"),
          f64("FactorCorrelation"),
          f64s("Cms1Terms", "2"),
          f64s("Cms2Terms", "2"),
          f64s("InRangeCoupons", "CouponCount"),
          f64s("OutRangeCoupons", "CouponCount"),
          f64("CapCount"),
          f64s("CapMaturities", "CapCount"),
          f64s("CapVols", "CapCount"),
          f64("MeanReversion"),
          f64("Reserved2"),
          f64("Reserved3"),
          f64s("Gearing1", "CouponCount"),
          f64s("Gearing2", "CouponCount"),
          f64s("IndexShift", "CouponCount"),
          f64("Seed"),
          f64("ValuationDate"),
          f64s("IndexCurveTenors", "IndexCurveCount"),
          f64s("DiscountCurveTenors", "DiscountCurveCount"),
          f64s("IndexCurveRates", "IndexCurveCount"),
          f64s("DiscountCurveRates", "DiscountCurveCount"),
          f64("IndexCurveCount"),
          f64("DiscountCurveCount"),
          f64s("CouponDates", "CouponCount"),
          f64("CallCount"),
          f64s("CallDates", "CallCount"),
          f64s("CallPrices", "CallCount"),
          i32("ReservedSlot0"),
          i32("ReservedSlot1"),
          f64("CouponCount"),
          f64s("DayCountCodes", "3")};
}

// Must equal termArgs().size(). Tail arguments begin at this index: an entry's Results is at 33,
// and the price entry's ReservedSlot2 is at 34.
constexpr std::size_t kTerms = 33;

// Appends the tail after the 33 terms, so every entry shares positions 0 to 32.
std::vector<Arg> withTail(std::vector<Arg> tail) {
  std::vector<Arg> args = termArgs();
  for (Arg& a : tail) args.push_back(std::move(a));
  return args;
}

// Passes the leading arguments, then `tail...`, to the export.
template <class Fn, class... Tail>
double callWithTerms(void* fn, const Args& a, Tail... tail) {
  // Scalars declared with f64 are read with a.f64, arrays with a.f64p, and positions 29 and 30
  // with a.i32. Changing a kind in termArgs without changing it here reads the slot as the wrong
  // type. The tail values are passed on unchanged as the export's remaining parameters.
  return reinterpret_cast<Fn>(fn)(
      a.f64(0), a.f64(1), a.f64(2), a.f64(3), a.f64p(4), a.f64p(5), a.f64p(6), a.f64p(7), a.f64(8), a.f64p(9),
      a.f64p(10), a.f64(11), a.f64(12), a.f64(13), a.f64p(14), a.f64p(15), a.f64p(16), a.f64(17), a.f64(18),
      a.f64p(19), a.f64p(20), a.f64p(21), a.f64p(22), a.f64(23), a.f64(24), a.f64p(25), a.f64(26), a.f64p(27),
      a.f64p(28), a.i32(29), a.i32(30), a.f64(31), a.f64p(32), tail...);
}

// Each of the five entries wraps the export's double return as a value, not a result code. The
// plain pricing entry passes no tail.
const Register cmsGapNote({
    {"cmsgapnote", "cmsgapnote_pricing", termArgs(),
     [](void* fn, const Args& a) { return value(callWithTerms<cmsgapnote_pricing_fn>(fn, a)); }},
    {"cmsgapnote", "cmsgapnote_pricing_price", withTail({outs("Results", "2"), i32("ReservedSlot2")}),
     [](void* fn, const Args& a) {
       // Results is an array of 2 doubles at position 33, followed by the int ReservedSlot2 at 34.
       return value(callWithTerms<cmsgapnote_pricing_price_fn>(fn, a, a.f64p(kTerms), a.i32(kTerms + 1)));
     }},
    {"cmsgapnote", "cmsgapnote_pricing_dr", withTail({outs("Results", "4")}),
     [](void* fn, const Args& a) { return value(callWithTerms<cmsgapnote_pricing_dr_fn>(fn, a, a.f64p(kTerms))); }},
    {"cmsgapnote", "cmsgapnote_pricing_vega", withTail({outs("Results", "1")}),
     [](void* fn, const Args& a) {
       // The vega export, like theta, takes a single-element Results array after the terms.
       return value(callWithTerms<cmsgapnote_pricing_vega_fn>(fn, a, a.f64p(kTerms)));
     }},
    {"cmsgapnote", "cmsgapnote_pricing_theta", withTail({outs("Results", "1")}),
     [](void* fn, const Args& a) {
       return value(callWithTerms<cmsgapnote_pricing_theta_fn>(fn, a, a.f64p(kTerms)));
     }},
});

}  // namespace
}  // namespace notes::price
