// swapval: one deal drives the set-up calls (InitSwapDataIn, PullSwapInfo, PullZeroRate,
// PullFXRate) and then CalcSwap. The deal gives its schedule, curves and FX curves at their own
// lengths; the calls pad them to the library's 120 slots with the -1.0 terminator (dates and
// tenors) and zeros (everything else), and the outputs come back at the same lengths.
#include <string>

#include "by_position.h"
#include "notes/swapval.h"

namespace notes::price {
namespace {

constexpr int kSlots = 120;

const char* const kLegs[] = {"Leg1", "Leg2"};
const char* const kCurves[] = {"Leg1Discount", "Leg1Forward", "Leg2Discount", "Leg2Forward"};
const char* const kPeriodInputs[] = {"AccrualStart", "AccrualEnd", "FixingDate", "PaymentDate", "PeriodNotional",
                                     "KnownRate"};
const char* const kPeriodOutputs[] = {"Start", "End", "Rate", "Coupon", "DiscountFactor", "PresentValue",
                                      "ConvertedCoupon", "ConvertedPresentValue"};
const char* const kKeyRateOutputs[] = {"Tenors", "Leg1Duration", "Leg2Duration", "SwapDuration",
                                       "Leg1Convexity", "Leg2Convexity", "SwapConvexity"};
const char* const kFxOutputs[] = {"Tenors", "Delta", "Gamma"};

std::vector<Arg> swapArgs() {
  std::vector<Arg> a{i32("SwapType"),       text("SwapName"),     f64("ValuationDate"),
                     f64("ForwardDate"),    i32("AmortizingFlag"), i32("ExtraPaymentsOff")};
  for (std::string leg : kLegs)
    for (Arg arg : {i32(leg + "ExtraOff"), f64(leg + "ExtraAmount"), f64(leg + "ExtraDate")}) a.push_back(arg);
  for (std::string leg : kLegs)
    for (Arg arg : {f64(leg + "Notional"), i32(leg + "Type"), f64(leg + "FixedRate"), f64(leg + "Spread"),
                    i32(leg + "DayCount"), text(leg + "Name")})
      a.push_back(arg);
  // At most 119 periods and points: the 120th slot holds the terminator.
  a.push_back(i32in("PeriodCount", 0, kSlots - 1));
  for (std::string leg : kLegs)
    for (std::string column : kPeriodInputs) a.push_back(f64s(leg + column, "PeriodCount"));
  a.push_back(i32in("CurvePoints", 0, kSlots - 1));
  for (std::string curve : kCurves)
    for (Arg arg : {f64s(curve + "Tenors", "CurvePoints"), f64io(curve + "ParRates", "CurvePoints"),
                    text(curve + "Name"), i32(curve + "Spline")})
      a.push_back(arg);
  a.push_back(i32in("FxPoints", 0, kSlots - 1));
  for (std::string fx : {"Fx1", "Fx2", "Fx3"})
    for (Arg arg : {f64s(fx + "Tenors", "FxPoints"), f64s(fx + "Rates", "FxPoints"), text(fx + "Name")})
      a.push_back(arg);

  a.push_back(out("Value"));
  for (const char* name : {"LegValues", "LegDurations", "LegConvexities"}) a.push_back(outs(name, "2"));
  for (std::string leg : kLegs)
    for (std::string column : kPeriodOutputs) a.push_back(outs(leg + column, "PeriodCount"));
  for (std::string block : {"KeyRate1", "KeyRate2", "KeyRate3", "KeyRate4"})
    for (std::string column : kKeyRateOutputs) a.push_back(outs(block + column, "CurvePoints"));
  for (std::string block : {"FxBlock1", "FxBlock2", "FxBlock3"})
    for (std::string column : kFxOutputs) a.push_back(outs(block + column, "FxPoints"));
  return a;
}

std::string describe(int64_t code) {
  switch (code) {
    case 0: return "valued";
    case -2000: return "an amortising leg has a period of notional 0";
    case -1111: return "the stored swap type is not 0 to 3";
    default: return "not valued";
  }
}

// The calls, every parameter named as the header names it. Schedules and curves travel in the
// library's 120 slots: dates and tenors padded with the -1.0 terminator, everything else with 0.
std::vector<Step> steps(const std::vector<Arg>& args) {
  std::vector<Pass> info{pass("SwapType"),       pass("SwapName"),       pass("ValuationDate"),
                         reserved("ReservedDate"), pass("ForwardDate"),    pass("AmortizingFlag"),
                         reserved("ReservedCode"), reserved("ReservedFlag"), pass("ExtraPaymentsOff")};
  for (std::string leg : kLegs)
    for (const char* field : {"ExtraOff", "ExtraAmount", "ExtraDate"}) info.push_back(pass(leg + field));
  for (std::string leg : kLegs)
    for (const char* field : {"Notional", "Type", "FixedRate", "Spread", "DayCount", "Name"})
      info.push_back(pass(leg + field));
  for (std::string leg : kLegs) {
    for (int c = 0; c < 6; ++c) info.push_back(padded(leg + kPeriodInputs[c], kSlots, c < 4 ? -1.0 : 0.0));
    info.push_back(reserved(leg + "Reserved", kSlots));
  }
  // The par rates come back converted to zero rates.
  std::vector<Pass> zero;
  for (std::string curve : kCurves)
    for (Pass p : {padded(curve + "Tenors", kSlots, -1.0), padded(curve + "ParRates", kSlots, 0.0),
                   pass(curve + "Name"), pass(curve + "Spline")})
      zero.push_back(p);
  std::vector<Pass> fx;
  for (std::string block : {"Fx1", "Fx2", "Fx3"})
    for (Pass p : {padded(block + "Tenors", kSlots, -1.0), padded(block + "Rates", kSlots, 0.0), pass(block + "Name")})
      fx.push_back(p);
  // CalcSwap writes all 120 slots of every output; the deal's outputs take their leading entries.
  std::vector<Pass> outputs;
  for (const Arg& a : args)
    if (a.kind == Kind::OutF64 || a.kind == Kind::OutF64Array) outputs.push_back(padded(a.name, kSlots, 0.0));
  return {codeStep<InitSwapDataIn_fn>("InitSwapDataIn", {}), codeStep<PullSwapInfo_fn>("PullSwapInfo", info),
          codeStep<PullZeroRate_fn>("PullZeroRate", zero), codeStep<PullFXRate_fn>("PullFXRate", fx),
          codeStep<CalcSwap_fn>("CalcSwap", outputs)};
}

const Register swapval({{.library = "swapval",
                         .entry = "CalcSwap",
                         .args = swapArgs(),
                         .family = CodeFamily::RateSwap,
                         .describe = describe,
                         .succeeded = [](int64_t c) { return c == 0; },
                         .steps = steps(swapArgs())}});

}  // namespace
}  // namespace notes::price
