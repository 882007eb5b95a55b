// rateoptions exports: the checks in their order, then the valuation, then the writes.
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "common/result_codes.h"
#include "notes/rateoptions.h"
#include "pricers/rateoptions/capfloor.h"
#include "pricers/rateoptions/sensitivities.h"
#include "pricers/rateoptions/swaption.h"

namespace {

using namespace notes::rateoptions;

// Wraps a host pointer and count as a read-only span. A count of zero or below gives an empty
// span, so a negative count never turns into a huge size_t extent and the pointer is never read.
template <typename T>
std::span<const T> view(const T* p, int32_t n) {
  return n > 0 ? std::span<const T>(p, static_cast<std::size_t>(n)) : std::span<const T>();
}

// Writable counterpart of view. With a count below one the span is empty, and valueCapFloor then
// skips writing the per-period figures meant for it.
template <typename T>
std::span<T> outputs(T* p, int32_t n) {
  return n > 0 ? std::span<T>(p, static_cast<std::size_t>(n)) : std::span<T>();
}

// Checks shared by every entry, on the option type (or collar side), the first curve and the
// volatilities. Counts below one read nothing.
int32_t checkMarket(int32_t type, const double* tenors, const double* rates, int32_t count,
                    const double* volTenors, const double* vols, int32_t volCount) {
  // Checks run in a fixed order and the first failure decides the code: type or side, then every
  // tenor, then every rate, and only then the count. The element loops run no iteration for a
  // count below one, so those arrays are not read then. The negated comparisons also reject NaN.
  // Only 1 and 2 pass, so a collar side is either 1 or 2.
  if (type != 1 && type != 2) return notes::OptionTypeInvalid;
  for (int32_t i = 0; i < count; ++i)
    if (!(tenors[i] >= 0.0)) return notes::CurveTenorOutOfRange;
  for (int32_t i = 0; i < count; ++i)
    if (!(rates[i] <= 1.0)) return notes::DriftRateOutOfRange;
  if (count < 1) return notes::CurveTooShort;
  for (int32_t i = 0; i < volCount; ++i)
    if (!(volTenors[i] > 0.0)) return notes::VolTenorOutOfRange;
  for (int32_t i = 0; i < volCount; ++i)
    if (!(vols[i] >= 0.0)) return notes::VolatilityOutOfRange;
  if (volCount < 1) return notes::VolCurveTooShort;
  return notes::Success;
}

// A period paid before it starts; for the cap schedules also a period whose rate is read from the
// curve over a forward of no length (every period but a first one that has already fixed).
int32_t checkPeriods(const int32_t* start, const int32_t* end, const int32_t* pay, int32_t count) {
  // The payment may not precede the start. The second test applies only when an end array is
  // given, which the cap schedules do and the digital does not. A period whose forward comes from
  // the curve needs end different from start, because ZeroCurve::forwardRate divides by t2 - t1.
  // Example: start {0, 90} with end {0, 180} passes, since period 0 has fixed, while start {10,
  // 90} with end {10, 180} fails. readFromCurve mirrors valueCapFloor, which treats only period 0
  // with start <= 0 as fixed.
  for (int32_t i = 0; i < count; ++i) {
    if (pay[i] < start[i]) return notes::FundingDaysOutOfOrder;
    const bool readFromCurve = i > 0 || start[i] > 0;
    if (end != nullptr && readFromCurve && end[i] == start[i]) return notes::FundingDaysOutOfOrder;
  }
  return notes::Success;
}

// NaN notional fails the negated comparison. Day basis codes 0 and 1 are the only ones accepted,
// giving 365 and 360 days in daysInYear.
int32_t checkNotionalAndBasis(double notional, int32_t dayBasis) {
  if (!(notional >= 0.0)) return notes::NotionalNegative;
  if (!validDayBasis(dayBasis)) return notes::DayBasisInvalid;
  return notes::Success;
}

// The arguments shared by the cap/floor and collar entries, as the host passes them.
struct CapScheduleArgs {
  // Handed to checkMarket as its type, so only 1 or 2 get through.
  int32_t selector;  // option type or collar side
  const double *projTenors, *projPar;
  int32_t projCount;
  const double *discTenors, *discPar;
  int32_t discCount;
  const double *volTenors, *vols;
  int32_t volCount;
  const int32_t *start, *end, *pay;
  // The three day arrays share periodCount. firstPeriodDays becomes the schedule's first-period
  // length as a double.
  int32_t periodCount, firstPeriodDays;
  double notional;
  int32_t dayBasis;
};

// Checks a cap-schedule product in order; on success values it with `value`(schedule, projection,
// discount, vols, base) and writes the value or, with `table`, the sensitivity table to `results`.
// The base case is valued last with base = true, for the per-period figures.
template <typename Value>
int32_t capScheduleEntry(const CapScheduleArgs& a, bool table, double* results, Value value) {
  // Validation stops at the first failing group and returns its code before any curve is built or
  // anything is written to results.
  int32_t code = checkMarket(a.selector, a.projTenors, a.projPar, a.projCount, a.volTenors, a.vols, a.volCount);
  if (code == notes::Success) code = checkPeriods(a.start, a.end, a.pay, a.periodCount);
  if (code == notes::Success) code = checkNotionalAndBasis(a.notional, a.dayBasis);
  if (code != notes::Success) return code;

  // Index 0 is the projection curve and index 1 the discount curve. sensitivityTable hands the
  // zero curves back to revalue in this order, which is why z[0] projects and z[1] discounts.
  const ParCurve curves[2] = {{view(a.projTenors, a.projCount), view(a.projPar, a.projCount)},
                              {view(a.discTenors, a.discCount), view(a.discPar, a.discCount)}};
  const auto volTenors = view(a.volTenors, a.volCount);
  const auto vols = view(a.vols, a.volCount);
  // Today's schedule views the host's day arrays through spans, with no copy.
  const Schedule today{view(a.start, a.periodCount), view(a.end, a.periodCount), view(a.pay, a.periodCount),
                       static_cast<double>(a.firstPeriodDays)};
  if (table) {
    // Built once per call and captured by reference. It owns the shifted day vectors its schedule
    // views, so it must live until sensitivityTable returns.
    const ScheduleOneDayLater later(today);
    const Revaluation revalue = [&](std::span<const ZeroCurve> z, const VolCurve& v, bool oneDayLater) {
      // Bumped revaluations pass false for the base flag, so they never write the caller's
      // per-period arrays.
      return value(oneDayLater ? later.schedule() : today, z[0], z[1], v, false);
    };
    // The table holds 6 + 2 x (projCount + discCount) + volCount entries, with counts below one
    // taken as zero, and results must hold that many doubles. Example: 10 projection, 10 discount
    // and 5 volatility points give 51 entries.
    std::vector<double> figures(sensitivityTableSize(curves, vols.size()));
    sensitivityTable(curves, volTenors, vols, revalue, figures);
    std::copy(figures.begin(), figures.end(), results);
  }
  // The base case is valued after the table so that the per-period arrays end holding base
  // figures. In table mode its total is not used, because table[0] already holds the same base
  // value from the same bootstrapped curves.
  const double total = value(today, ZeroCurve::fromParRates(curves[0].tenors, curves[0].parRates),
                             ZeroCurve::fromParRates(curves[1].tenors, curves[1].parRates),
                             VolCurve(volTenors, vols), true);
  // A plain valuation writes only results[0].
  if (!table) results[0] = total;
  return notes::Success;
}

}  // namespace

// ---- caps and floors ----------------------------------------------------------------------------

namespace {

// Shared body of CapFloor and Calc_CapFloor. table chooses between a single value and the
// sensitivity table in Results.
int32_t capFloor(bool table, int32_t OptionType, const double* ProjTenors, const double* ProjParRates,
                 int32_t ProjCount, const double* DiscTenors, const double* DiscParRates, int32_t DiscCount,
                 const double* VolTenors, const double* Vols, int32_t VolCount, double Strike,
                 const int32_t* StartDays, const int32_t* EndDays, const int32_t* PayDays, int32_t PeriodCount,
                 int32_t FirstPeriodDays, double CurrentFixing, double Notional, int32_t DayBasis,
                 double* PeriodValues, double* DiscountFactors, double* Results) {
  const CapScheduleArgs args{OptionType, ProjTenors, ProjParRates, ProjCount, DiscTenors, DiscParRates,
                             DiscCount, VolTenors, Vols, VolCount, StartDays, EndDays, PayDays,
                             PeriodCount, FirstPeriodDays, Notional, DayBasis};
  // Built once outside the lambda and captured by reference. These spans over PeriodValues and
  // DiscountFactors are used only for the base case.
  const PeriodOutputs base{outputs(PeriodValues, PeriodCount), outputs(DiscountFactors, PeriodCount)};
  return capScheduleEntry(args, table, Results,
                          [&](const Schedule& s, const ZeroCurve& proj, const ZeroCurve& disc, const VolCurve& v,
                              bool isBase) {
                            // Inside this function the parameter named OptionType hides the type
                            // alias, so the cast has to spell out notes::rateoptions::OptionType.
                            const CapFloorTerms terms{static_cast<notes::rateoptions::OptionType>(OptionType),
                                                      Strike, s, CurrentFixing, Notional, daysInYear(DayBasis)};
                            return valueCapFloor(terms, proj, disc, v, isBase ? base : PeriodOutputs{});
                          });
}

}  // namespace

// Values a cap or floor chosen by OptionType into Results[0]. When PeriodCount is positive,
// per-period values and discount factors also go to PeriodValues and DiscountFactors.
NOTES_EXPORT int32_t NOTES_CALL CapFloor(int32_t OptionType, const double* ProjTenors, const double* ProjParRates,
                                         int32_t ProjCount, const double* DiscTenors, const double* DiscParRates,
                                         int32_t DiscCount, const double* VolTenors, const double* Vols,
                                         int32_t VolCount, double Strike, const int32_t* StartDays,
                                         const int32_t* EndDays, const int32_t* PayDays, int32_t PeriodCount,
                                         int32_t FirstPeriodDays, double CurrentFixing, double Notional,
                                         int32_t DayBasis, double* PeriodValues, double* DiscountFactors,
                                         double* Results) {
  return capFloor(false, OptionType, ProjTenors, ProjParRates, ProjCount, DiscTenors, DiscParRates, DiscCount,
                  VolTenors, Vols, VolCount, Strike, StartDays, EndDays, PayDays, PeriodCount, FirstPeriodDays,
                  CurrentFixing, Notional, DayBasis, PeriodValues, DiscountFactors, Results);
}
// Compilation fails if this definition's signature drifts from the function-pointer type declared
// for it.
static_assert(std::is_same_v<decltype(&CapFloor), CapFloor_fn>);

// Same inputs as CapFloor, but Results receives the sensitivity table while the per-period arrays
// still receive the base case.
int32_t NOTES_CALL Calc_CapFloor(int32_t OptionType, const double* ProjTenors, const double* ProjParRates,
                                 int32_t ProjCount, const double* DiscTenors, const double* DiscParRates,
                                 int32_t DiscCount, const double* VolTenors, const double* Vols, int32_t VolCount,
                                 double Strike, const int32_t* StartDays, const int32_t* EndDays,
                                 const int32_t* PayDays, int32_t PeriodCount, int32_t FirstPeriodDays,
                                 double CurrentFixing, double Notional, int32_t DayBasis, double* PeriodValues,
                                 double* DiscountFactors, double* Results) {
  return capFloor(true, OptionType, ProjTenors, ProjParRates, ProjCount, DiscTenors, DiscParRates, DiscCount,
                  VolTenors, Vols, VolCount, Strike, StartDays, EndDays, PayDays, PeriodCount, FirstPeriodDays,
                  CurrentFixing, Notional, DayBasis, PeriodValues, DiscountFactors, Results);
}
static_assert(std::is_same_v<decltype(&Calc_CapFloor), Calc_CapFloor_fn>);

// ---- collars ------------------------------------------------------------------------------------

namespace {

// Shared body of Collar and Calc_Collar. The side goes through the same 1-or-2 check as an option
// type.
int32_t collar(bool table, int32_t CollarSide, const double* ProjTenors, const double* ProjParRates,
               int32_t ProjCount, const double* DiscTenors, const double* DiscParRates, int32_t DiscCount,
               const double* VolTenors, const double* Vols, int32_t VolCount, double CapStrike, double FloorStrike,
               const int32_t* StartDays, const int32_t* EndDays, const int32_t* PayDays, int32_t PeriodCount,
               int32_t FirstPeriodDays, double CurrentFixing, double Notional, int32_t DayBasis, double* CapValues,
               double* FloorValues, double* DiscountFactors, double* Results) {
  const CapScheduleArgs args{CollarSide, ProjTenors, ProjParRates, ProjCount, DiscTenors, DiscParRates,
                             DiscCount, VolTenors, Vols, VolCount, StartDays, EndDays, PayDays,
                             PeriodCount, FirstPeriodDays, Notional, DayBasis};
  return capScheduleEntry(args, table, Results,
                          [&](const Schedule& s, const ZeroCurve& proj, const ZeroCurve& disc, const VolCurve& v,
                              bool isBase) {
                            // CollarSide is passed on unchanged, and valueCollar returns cap minus
                            // floor for side 1 and floor minus cap otherwise.
                            const CollarTerms terms{CollarSide, CapStrike, FloorStrike, s, CurrentFixing, Notional,
                                                    daysInYear(DayBasis)};
                            if (!isBase) return valueCollar(terms, proj, disc, v);
                            // Only the cap leg writes DiscountFactors. Both legs share the
                            // schedule and the discount curve, so one set serves.
                            return valueCollar(terms, proj, disc, v, outputs(CapValues, PeriodCount),
                                               outputs(FloorValues, PeriodCount), outputs(DiscountFactors, PeriodCount));
                          });
}

}  // namespace

// Writes the collar value to Results[0] and the cap and floor per-period values to their own
// arrays.
NOTES_EXPORT int32_t NOTES_CALL Collar(int32_t CollarSide, const double* ProjTenors, const double* ProjParRates,
                                       int32_t ProjCount, const double* DiscTenors, const double* DiscParRates,
                                       int32_t DiscCount, const double* VolTenors, const double* Vols,
                                       int32_t VolCount, double CapStrike, double FloorStrike,
                                       const int32_t* StartDays, const int32_t* EndDays, const int32_t* PayDays,
                                       int32_t PeriodCount, int32_t FirstPeriodDays, double CurrentFixing,
                                       double Notional, int32_t DayBasis, double* CapValues, double* FloorValues,
                                       double* DiscountFactors, double* Results) {
  return collar(false, CollarSide, ProjTenors, ProjParRates, ProjCount, DiscTenors, DiscParRates, DiscCount,
                VolTenors, Vols, VolCount, CapStrike, FloorStrike, StartDays, EndDays, PayDays, PeriodCount,
                FirstPeriodDays, CurrentFixing, Notional, DayBasis, CapValues, FloorValues, DiscountFactors, Results);
}
static_assert(std::is_same_v<decltype(&Collar), Collar_fn>);

// Sensitivity table for the collar, with the per-period arrays holding the base case.
int32_t NOTES_CALL Calc_Collar(int32_t CollarSide, const double* ProjTenors, const double* ProjParRates,
                               int32_t ProjCount, const double* DiscTenors, const double* DiscParRates,
                               int32_t DiscCount, const double* VolTenors, const double* Vols, int32_t VolCount,
                               double CapStrike, double FloorStrike, const int32_t* StartDays,
                               const int32_t* EndDays, const int32_t* PayDays, int32_t PeriodCount,
                               int32_t FirstPeriodDays, double CurrentFixing, double Notional, int32_t DayBasis,
                               double* CapValues, double* FloorValues, double* DiscountFactors, double* Results) {
  return collar(true, CollarSide, ProjTenors, ProjParRates, ProjCount, DiscTenors, DiscParRates, DiscCount,
                VolTenors, Vols, VolCount, CapStrike, FloorStrike, StartDays, EndDays, PayDays, PeriodCount,
                FirstPeriodDays, CurrentFixing, Notional, DayBasis, CapValues, FloorValues, DiscountFactors, Results);
}
static_assert(std::is_same_v<decltype(&Calc_Collar), Calc_Collar_fn>);

// ---- digital caps and floors --------------------------------------------------------------------

NOTES_EXPORT int32_t NOTES_CALL Digital_CapFloor(int32_t OptionType, const double* ZeroTenors,
                                                 const double* ZeroRates, int32_t ZeroCount,
                                                 const double* VolTenors, const double* Vols, int32_t VolCount,
                                                 double Strike, const int32_t* StartDays, const int32_t* PayDays,
                                                 int32_t PeriodCount, double CurrentFixing, double Notional,
                                                 double Payout, double* Results) {
  // The market is checked as for the other entries. The periods are checked without an end array,
  // so each period only needs start <= pay. There is no day basis, since valueDigital reads every
  // time on 365 days.
  int32_t code = checkMarket(OptionType, ZeroTenors, ZeroRates, ZeroCount, VolTenors, Vols, VolCount);
  if (code == notes::Success) code = checkPeriods(StartDays, nullptr, PayDays, PeriodCount);
  // Notional is checked inline because there is no day basis to pass to checkNotionalAndBasis.
  if (code == notes::Success && !(Notional >= 0.0)) code = notes::NotionalNegative;
  if (code != notes::Success) return code;

  const DigitalTerms terms{static_cast<notes::rateoptions::OptionType>(OptionType), Strike,
                           view(StartDays, PeriodCount), view(PayDays, PeriodCount), CurrentFixing, Notional, Payout};
  // Zero rates are taken as they stand, with no bootstrap. This single curve both discounts and
  // supplies the forwards.
  Results[0] = valueDigital(terms, ZeroCurve::fromZeroRates(view(ZeroTenors, ZeroCount), view(ZeroRates, ZeroCount)),
                            VolCurve(view(VolTenors, VolCount), view(Vols, VolCount)));
  return notes::Success;
}
static_assert(std::is_same_v<decltype(&Digital_CapFloor), Digital_CapFloor_fn>);

// ---- swaptions ----------------------------------------------------------------------------------

namespace {

// Shared body of Swaption and Calc_Swaption. One par curve serves for both projection and
// discounting.
int32_t swaption(bool table, int32_t OptionType, const double* CurveTenors, const double* CurveParRates,
                 int32_t CurveCount, const double* VolTenors, const double* Vols, int32_t VolCount, double Strike,
                 int32_t ExpiryDays, int32_t PaymentsPerYear, int32_t PaymentCount, double Notional,
                 int32_t DayBasis, double* Results) {
  int32_t code = checkMarket(OptionType, CurveTenors, CurveParRates, CurveCount, VolTenors, Vols, VolCount);
  if (code == notes::Success) code = checkNotionalAndBasis(Notional, DayBasis);
  // A payment frequency below one is rejected, while PaymentCount is passed on as given.
  if (code == notes::Success && PaymentsPerYear < 1) code = notes::SwaptionFrequencyInvalid;
  if (code != notes::Success) return code;

  const ParCurve curve{view(CurveTenors, CurveCount), view(CurveParRates, CurveCount)};
  const SwaptionTerms terms{static_cast<notes::rateoptions::OptionType>(OptionType), Strike, ExpiryDays,
                            PaymentsPerYear, PaymentCount, Notional, daysInYear(DayBasis)};
  const auto volTenors = view(VolTenors, VolCount);
  const auto vols = view(Vols, VolCount);
  if (table) {
    const Revaluation revalue = [&](std::span<const ZeroCurve> z, const VolCurve& v, bool oneDayLater) {
      // Each revaluation works on its own copy, so the decrement never reaches the base terms.
      SwaptionTerms t = terms;
      // The swap keeps its payments and starts a day earlier.
      if (oneDayLater && t.expiryDays > INT32_MIN) --t.expiryDays;
      return valueSwaption(t, z[0], v);
    };
    // A one-element span over the local curve, so the table has 6 + 2 x CurveCount + VolCount
    // entries.
    const std::span<const ParCurve> curves(&curve, 1);
    std::vector<double> out(sensitivityTableSize(curves, vols.size()));
    sensitivityTable(curves, volTenors, vols, revalue, out);
    std::copy(out.begin(), out.end(), Results);
  } else {
    // Without a table only the value is computed, and only Results[0] is written.
    Results[0] = valueSwaption(terms, ZeroCurve::fromParRates(curve.tenors, curve.parRates), VolCurve(volTenors, vols));
  }
  return notes::Success;
}

}  // namespace

// Writes the swaption value to Results[0].
NOTES_EXPORT int32_t NOTES_CALL Swaption(int32_t OptionType, const double* CurveTenors, const double* CurveParRates,
                                         int32_t CurveCount, const double* VolTenors, const double* Vols,
                                         int32_t VolCount, double Strike, int32_t ExpiryDays, int32_t PaymentsPerYear,
                                         int32_t PaymentCount, double Notional, int32_t DayBasis, double* Results) {
  return swaption(false, OptionType, CurveTenors, CurveParRates, CurveCount, VolTenors, Vols, VolCount, Strike,
                  ExpiryDays, PaymentsPerYear, PaymentCount, Notional, DayBasis, Results);
}
static_assert(std::is_same_v<decltype(&Swaption), Swaption_fn>);

// Writes the swaption sensitivity table to Results.
int32_t NOTES_CALL Calc_Swaption(int32_t OptionType, const double* CurveTenors, const double* CurveParRates,
                                 int32_t CurveCount, const double* VolTenors, const double* Vols, int32_t VolCount,
                                 double Strike, int32_t ExpiryDays, int32_t PaymentsPerYear, int32_t PaymentCount,
                                 double Notional, int32_t DayBasis, double* Results) {
  return swaption(true, OptionType, CurveTenors, CurveParRates, CurveCount, VolTenors, Vols, VolCount, Strike,
                  ExpiryDays, PaymentsPerYear, PaymentCount, Notional, DayBasis, Results);
}
static_assert(std::is_same_v<decltype(&Calc_Swaption), Calc_Swaption_fn>);
