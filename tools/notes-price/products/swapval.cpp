// swapval: one deal drives the set-up calls (InitSwapDataIn, PullSwapInfo, PullZeroRate,
// PullFXRate) and then CalcSwap. The deal gives its schedule, curves and FX curves at their own
// lengths; the call pads them to the library's 120 slots with the -1.0 terminator (dates and
// tenors) and zeros (everything else), and prints the outputs at the same lengths.
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "notes/swapval.h"
#include "registry.h"

namespace notes::price {
namespace {

constexpr int kSlots = 120;
using Slots = std::array<double, kSlots>;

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

const std::vector<Arg>& declaration() {
  static const std::vector<Arg> args = swapArgs();
  return args;
}

// Position of a declared argument.
std::size_t at(const std::string& name) {
  const auto& args = declaration();
  for (std::size_t i = 0; i < args.size(); ++i)
    if (args[i].name == name) return i;
  throw std::logic_error("swapval deal adapter: no argument " + name);
}

// The deal's array of `count` values in 120 slots, padded with `pad`.
Slots padded(const Args& a, const std::string& name, int count, double pad) {
  Slots s;
  s.fill(pad);
  std::copy(a.f64p(at(name)), a.f64p(at(name)) + count, s.begin());
  return s;
}

std::string describe(int64_t code) {
  switch (code) {
    case 0: return "valued";
    case -2000: return "an amortising leg has a period of notional 0";
    case -1111: return "the stored swap type is not 0 to 3";
    default: return "not valued";
  }
}

Outcome callSequence(const std::vector<void*>& fns, const Args& a) {
  const auto init = reinterpret_cast<InitSwapDataIn_fn>(fns[0]);
  const auto pullSwapInfo = reinterpret_cast<PullSwapInfo_fn>(fns[1]);
  const auto pullZeroRate = reinterpret_cast<PullZeroRate_fn>(fns[2]);
  const auto pullFxRate = reinterpret_cast<PullFXRate_fn>(fns[3]);
  const auto calcSwap = reinterpret_cast<CalcSwap_fn>(fns[4]);
  const int periods = a.i32(at("PeriodCount")), points = a.i32(at("CurvePoints")), fxPoints = a.i32(at("FxPoints"));
  const auto i32 = [&](const std::string& name) { return a.i32(at(name)); };
  const auto f64 = [&](const std::string& name) { return a.f64(at(name)); };

  init();

  // PullSwapInfo: scalars by address, the reserved fields 0.
  struct Leg {
    int32_t extraOff, type, dayCount;
    double extraAmount, extraDate, notional, fixedRate, spread;
    Slots columns[6], reserved;
  } legs[2];
  for (int k = 0; k < 2; ++k) {
    const std::string leg = kLegs[k];
    Leg& l = legs[k];
    l = {i32(leg + "ExtraOff"), i32(leg + "Type"), i32(leg + "DayCount"), f64(leg + "ExtraAmount"),
         f64(leg + "ExtraDate"), f64(leg + "Notional"), f64(leg + "FixedRate"), f64(leg + "Spread"), {}, {}};
    for (int c = 0; c < 6; ++c) l.columns[c] = padded(a, leg + kPeriodInputs[c], periods, c < 4 ? -1.0 : 0.0);
  }
  const int32_t swapType = i32("SwapType"), amortizing = i32("AmortizingFlag"), extraOff = i32("ExtraPaymentsOff");
  const int32_t reservedCode = 0, reservedFlag = 0;
  const double valuationDate = f64("ValuationDate"), forwardDate = f64("ForwardDate"), reservedDate = 0.0;
  const Leg &l1 = legs[0], &l2 = legs[1];
  pullSwapInfo(&swapType, a.text(at("SwapName")), &valuationDate, &reservedDate, &forwardDate, &amortizing,
               &reservedCode, &reservedFlag, &extraOff, &l1.extraOff, &l1.extraAmount, &l1.extraDate, &l2.extraOff,
               &l2.extraAmount, &l2.extraDate, &l1.notional, &l1.type, &l1.fixedRate, &l1.spread, &l1.dayCount,
               a.text(at("Leg1Name")), &l2.notional, &l2.type, &l2.fixedRate, &l2.spread, &l2.dayCount,
               a.text(at("Leg2Name")), l1.columns[0].data(), l1.columns[1].data(), l1.columns[2].data(),
               l1.columns[3].data(), l1.columns[4].data(), l1.columns[5].data(), l1.reserved.data(),
               l2.columns[0].data(), l2.columns[1].data(), l2.columns[2].data(), l2.columns[3].data(),
               l2.columns[4].data(), l2.columns[5].data(), l2.reserved.data());

  // PullZeroRate converts the par rates in place; the deal's in/out arrays show the zero rates.
  Slots tenors[4], rates[4];
  int32_t spline[4];
  for (int c = 0; c < 4; ++c) {
    const std::string curve = kCurves[c];
    tenors[c] = padded(a, curve + "Tenors", points, -1.0);
    rates[c] = padded(a, curve + "ParRates", points, 0.0);
    spline[c] = i32(curve + "Spline");
  }
  const auto name = [&](const std::string& n) { return a.text(at(n)); };
  pullZeroRate(tenors[0].data(), rates[0].data(), name("Leg1DiscountName"), &spline[0], tenors[1].data(),
               rates[1].data(), name("Leg1ForwardName"), &spline[1], tenors[2].data(), rates[2].data(),
               name("Leg2DiscountName"), &spline[2], tenors[3].data(), rates[3].data(), name("Leg2ForwardName"),
               &spline[3]);
  for (int c = 0; c < 4; ++c)
    std::copy(rates[c].begin(), rates[c].begin() + points, a.f64p(at(std::string(kCurves[c]) + "ParRates")));

  Slots fxTenors[3], fxRates[3];
  for (int k = 0; k < 3; ++k) {
    const std::string fx = "Fx" + std::to_string(k + 1);
    fxTenors[k] = padded(a, fx + "Tenors", fxPoints, -1.0);
    fxRates[k] = padded(a, fx + "Rates", fxPoints, 0.0);
  }
  pullFxRate(fxTenors[0].data(), fxRates[0].data(), name("Fx1Name"), fxTenors[1].data(), fxRates[1].data(),
             name("Fx2Name"), fxTenors[2].data(), fxRates[2].data(), name("Fx3Name"));

  // CalcSwap into full-size arrays; the deal's outputs take their leading entries.
  std::array<Slots, 57> o{};
  double* p[57];
  for (int i = 0; i < 57; ++i) p[i] = o[i].data();
  const double result =
      calcSwap(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15],
               p[16], p[17], p[18], p[19], p[20], p[21], p[22], p[23], p[24], p[25], p[26], p[27], p[28], p[29], p[30],
               p[31], p[32], p[33], p[34], p[35], p[36], p[37], p[38], p[39], p[40], p[41], p[42], p[43], p[44], p[45],
               p[46], p[47], p[48], p[49], p[50], p[51], p[52], p[53], p[54], p[55], p[56]);
  const std::size_t first = at("Value");
  const int lengths[] = {1, 2, 2, 2};
  for (int i = 0; i < 57; ++i) {
    const int n = i < 4 ? lengths[i] : i < 20 ? periods : i < 48 ? points : fxPoints;
    std::copy(o[i].begin(), o[i].begin() + n, a.f64p(first + i));
  }
  return code(std::isnan(result) ? -1 : static_cast<int64_t>(result));
}

const Register swapval({{"swapval",
                         "CalcSwap",
                         declaration(),
                         nullptr,
                         CodeFamily::RateSwap,
                         describe,
                         [](int64_t c) { return c == 0; },
                         {"InitSwapDataIn", "PullSwapInfo", "PullZeroRate", "PullFXRate"},
                         callSequence}});

}  // namespace
}  // namespace notes::price
