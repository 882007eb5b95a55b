// rateoptions: Black caps, floors, collars, digital caps and floors, and swaptions.
#include "notes/rateoptions.h"
#include "registry.h"

namespace notes::price {
namespace {

// Extent of the table-form Results of the cap and collar entries. For example, ProjCount 10,
// DiscCount 12 and VolCount 8 give 6+20+24+8 = 58 doubles.
const char* const kCapTable = "6+2*ProjCount+2*DiscCount+VolCount";

// Curves and volatilities of the cap and collar entries (arguments 2 to 10).
void addCapMarket(std::vector<Arg>& a) {
  // Appends 9 arguments directly after the leading option or side integer, which puts them at
  // positions 1 to 9.
  for (Arg arg : {f64s("ProjTenors", "ProjCount"), f64s("ProjParRates", "ProjCount"), i32("ProjCount"),
                  f64s("DiscTenors", "DiscCount"), f64s("DiscParRates", "DiscCount"), i32("DiscCount"),
                  f64s("VolTenors", "VolCount"), f64s("Vols", "VolCount"), i32("VolCount")})
    a.push_back(std::move(arg));
}

// StartDays .. DayBasis of the cap and collar entries.
void addCapSchedule(std::vector<Arg>& a) {
  // Appends the 8 schedule arguments after the strike or strikes. The three day arrays are int
  // arrays sized by PeriodCount.
  for (Arg arg : {i32s("StartDays", "PeriodCount"), i32s("EndDays", "PeriodCount"), i32s("PayDays", "PeriodCount"),
                  i32("PeriodCount"), i32("FirstPeriodDays"), f64("CurrentFixing"), f64("Notional"), i32("DayBasis")})
    a.push_back(std::move(arg));
}

// The result has 22 arguments: type at 0, market 1 to 9, Strike 10, schedule 11 to 18 and outputs
// 19 to 21. Both cap entries share callCapFloor, so table changes only the declared extent of
// Results: a single double, or kCapTable doubles.
std::vector<Arg> capArgs(bool table) {
  std::vector<Arg> a{i32("OptionType")};
  addCapMarket(a);
  a.push_back(f64("Strike"));
  addCapSchedule(a);
  a.push_back(outs("PeriodValues", "PeriodCount"));
  a.push_back(outs("DiscountFactors", "PeriodCount"));
  a.push_back(table ? outs("Results", kCapTable) : out("Results"));
  return a;
}

// The two strikes at 10 and 11 shift the schedule to 12 to 19. The three output arrays are at 20
// to 22 and Results at 23, 24 arguments in all.
std::vector<Arg> collarArgs(bool table) {
  std::vector<Arg> a{i32("CollarSide")};
  addCapMarket(a);
  a.push_back(f64("CapStrike"));
  a.push_back(f64("FloorStrike"));
  addCapSchedule(a);
  a.push_back(outs("CapValues", "PeriodCount"));
  a.push_back(outs("FloorValues", "PeriodCount"));
  a.push_back(outs("DiscountFactors", "PeriodCount"));
  a.push_back(table ? outs("Results", kCapTable) : out("Results"));
  return a;
}

// The result has 14 arguments, with Results last at 13. In table form its extent is
// 6+2*CurveCount+VolCount; for example, CurveCount 15 and VolCount 9 give 45 doubles.
std::vector<Arg> swaptionArgs(bool table) {
  return {i32("OptionType"),      f64s("CurveTenors", "CurveCount"), f64s("CurveParRates", "CurveCount"),
          i32("CurveCount"),      f64s("VolTenors", "VolCount"),     f64s("Vols", "VolCount"),
          i32("VolCount"),        f64("Strike"),                     i32("ExpiryDays"),
          i32("PaymentsPerYear"), i32("PaymentCount"),               f64("Notional"),
          i32("DayBasis"),        table ? outs("Results", "6+2*CurveCount+VolCount") : out("Results")};
}

// The indices and accessor kinds mirror capArgs; the day arrays at 11 to 13 are read as int32
// pointers.
Outcome callCapFloor(void* fn, const Args& a) {
  return code(reinterpret_cast<CapFloor_fn>(fn)(a.i32(0), a.f64p(1), a.f64p(2), a.i32(3), a.f64p(4), a.f64p(5),
                                                a.i32(6), a.f64p(7), a.f64p(8), a.i32(9), a.f64(10), a.i32p(11),
                                                a.i32p(12), a.i32p(13), a.i32(14), a.i32(15), a.f64(16), a.f64(17),
                                                a.i32(18), a.f64p(19), a.f64p(20), a.f64p(21)));
}

// The indices mirror collarArgs: strikes at 10 and 11, day arrays at 12 to 14, and outputs at 20
// to 23.
Outcome callCollar(void* fn, const Args& a) {
  return code(reinterpret_cast<Collar_fn>(fn)(a.i32(0), a.f64p(1), a.f64p(2), a.i32(3), a.f64p(4), a.f64p(5),
                                              a.i32(6), a.f64p(7), a.f64p(8), a.i32(9), a.f64(10), a.f64(11),
                                              a.i32p(12), a.i32p(13), a.i32p(14), a.i32(15), a.i32(16), a.f64(17),
                                              a.f64(18), a.i32(19), a.f64p(20), a.f64p(21), a.f64p(22),
                                              a.f64p(23)));
}

// The indices mirror swaptionArgs. Only Results, at 13, is an output.
Outcome callSwaption(void* fn, const Args& a) {
  return code(reinterpret_cast<Swaption_fn>(fn)(a.i32(0), a.f64p(1), a.f64p(2), a.i32(3), a.f64p(4), a.f64p(5),
                                                a.i32(6), a.f64(7), a.i32(8), a.i32(9), a.i32(10), a.f64(11),
                                                a.i32(12), a.f64p(13)));
}

// The swaption entries refuse a payments-per-year entry below 1 with -328 of the rate-swap table.
const Register rateOptions({
    {"rateoptions", CAPFLOOR_EXPORT, capArgs(false), callCapFloor},
    {"rateoptions", "Calc_CapFloor", capArgs(true), callCapFloor},
    {"rateoptions", COLLAR_EXPORT, collarArgs(false), callCollar},
    {"rateoptions", "Calc_Collar", collarArgs(true), callCollar},
    {"rateoptions", DIGITAL_CAPFLOOR_EXPORT,
     {i32("OptionType"), f64s("ZeroTenors", "ZeroCount"), f64s("ZeroRates", "ZeroCount"), i32("ZeroCount"),
      f64s("VolTenors", "VolCount"), f64s("Vols", "VolCount"), i32("VolCount"), f64("Strike"),
      i32s("StartDays", "PeriodCount"), i32s("PayDays", "PeriodCount"), i32("PeriodCount"), f64("CurrentFixing"),
      f64("Notional"), f64("Payout"), out("Results")},
     [](void* fn, const Args& a) {
       // The digital entry uses a zero curve rather than par curves and has no end-day array. It
       // takes 15 arguments, ending in a single Results double at 14, and has no code family of
       // its own.
       return code(reinterpret_cast<Digital_CapFloor_fn>(fn)(a.i32(0), a.f64p(1), a.f64p(2), a.i32(3), a.f64p(4),
                                                             a.f64p(5), a.i32(6), a.f64(7), a.i32p(8), a.i32p(9),
                                                             a.i32(10), a.f64(11), a.f64(12), a.f64(13),
                                                             a.f64p(14)));
     }},
    {"rateoptions", SWAPTION_EXPORT, swaptionArgs(false), callSwaption, CodeFamily::RateSwap},
    {"rateoptions", "Calc_Swaption", swaptionArgs(true), callSwaption, CodeFamily::RateSwap},
});

}  // namespace
}  // namespace notes::price
