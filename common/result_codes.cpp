/*
 * Looks up the one-line text for a numeric result code in three static tables: codes shared by
 * every library, codes only the step-down autocallable gives -300 to -303, and codes of the
 * rate-swap family. `resultMessage` picks the order of lookup from the family, so a code in the
 * overlap gets the right meaning. `find` scans one table linearly. Every text is a string literal,
 * so the returned pointer stays valid for the life of the program and needs no freeing.
 */
#include "common/result_codes.h"

namespace notes {
namespace {

// One row of a lookup table: a code and its literal text.
struct Entry {
  int32_t code;
  const char* text;
};

// Codes with the same meaning in every family, including `Success` and -400. -312 and -317 are
// listed here, not in the rate-swap table, so a rate-swap lookup of them reaches this table after
// missing its own.
constexpr Entry kCommon[] = {
    {Success, "success"},
    {LevelOutOfRange, "a current level of an underlying (or a past fixing) out of range"},
    {CurveTenorOutOfRange, "a curve tenor out of range (negative, or not increasing)"},
    {DriftRateOutOfRange, "a rate of the drift (underlying) curve out of range"},
    {DiscountRateOutOfRange, "a rate of the discount curve out of range"},
    {VolatilityOutOfRange, "a volatility out of range"},
    {DividendOutOfRange, "a dividend yield out of range"},
    {ObservationDaysOutOfRange, "observation days out of range or not strictly increasing"},
    {PaymentDaysOutOfRange,
     "payment days out of range, not strictly increasing, or before their observation day"},
    {CurveTooShort, "a curve has too few points"},
    {VolTenorOutOfRange, "a volatility tenor out of range"},
    {CorrelationOutOfRange, "a correlation entry outside [-1, 1]"},
    {ObservationCountOutOfRange, "number of observations out of range"},
    {PathCountOutOfRange, "number of paths out of range"},
    {MaxLossOutOfRange, "maximum loss out of range"},
    {MaxProfitNegative, "maximum profit negative"},
    {UnderlyingCountBelowOne, "number of underlyings below one"},
    {RedemptionLevelInvalid, "a redemption level or strike not positive, or levels not ordered"},
    {VolCurveTooShort, "a volatility curve has fewer than one point"},
    {UpBarrierNotAboveOne, "an early-redemption (up) barrier not above 1"},
    {KnockInBarrierOutOfRange, "a knock-in (down) barrier outside [0, 1)"},
    {RedemptionAmountInvalid, "redemption amounts or fixed coupons out of range or not ordered"},
    {UpSwitchInvalid, "the up-barrier switch or the already-redeemed flag not 0 or 1"},
    {KnockInTypeInvalid, "the knock-in type or switch out of its range"},
    {UpHitFlagInvalid, "an up-barrier-touched or already-redeemed flag not 0 or 1"},
    {KnockedInFlagInvalid, "a knocked-in (down-barrier-touched) flag not 0 or 1"},
    {GearingNegative, "a participation or loss gearing negative"},
    {WeightNegative, "a basket weight negative"},
    {PastFixingCountNegative, "number of past fixings negative"},
    {BasketKindInvalid, "basket kind not 0, 1 or 2"},
    {OptionTypeInvalid, "option type or side selector out of range"},
    {FundingTenorOutOfRange, "a funding-curve tenor out of range"},
    {FundingCurveTooShort, "the funding curve has fewer than one point"},
    {FundingForecastRateTooHigh, "a rate of the funding forecasting curve above 1"},
    {FundingDiscountRateTooHigh, "a rate of the funding discount curve above 1"},
    {FundingDaysOutOfOrder, "funding payment days out of order (or a period paid before it starts)"},
    {FundingPeriodCountBelowOne, "number of funding periods below one"},
    {FundingIndexTenorTooShort, "funding index tenor below one day"},
    {FundingFixingDayNegative, "previous funding fixing day negative"},
    {FundingFixingRateOutOfRange, "previous funding fixing rate outside (-1, 1)"},
    {CouponCountNegative, "number of coupon periods negative"},
    {CouponBarrierNegative, "a coupon barrier negative"},
    {CouponDaysNotIncreasing, "coupon days not strictly increasing"},
    {CouponPaymentDaysInvalid, "coupon payment days not strictly increasing or before their coupon day"},
    {CouponBarrierTypeInvalid, "coupon barrier type out of range"},
    {CouponBreachedFlagInvalid, "coupon-barrier-breached flag not 0 or 1"},
    {FixingCountBelowOne, "number of fixings below one"},
    {PeriodStartLevelNegative, "a period-start level negative"},
    {PeriodPayoffTypeInvalid, "period payoff type outside 1 to 8"},
    {PeriodTermsInconsistent, "period terms inconsistent for the barrier payoff types"},
    {BestWorstSelectorInvalid, "best-or-worst selector not 1 or 2"},
    {PrincipalFlagInvalid, "principal flag not 0 or 1"},
    {PaymentStyleInvalid, "payment style not 1 or 2"},
    {RedemptionRuleInvalid, "early-redemption amount rule not 1 to 3"},
    {MaturityStyleInvalid, "maturity style not 1 or 2"},
    {KnockInRuleInvalid, "knock-in payoff rule not 1 to 4"},
    {ResetFlagInvalid, "reset-after-observation flag not 0 or 1"},
    {FixingIndexNegative, "a fixing index negative"},
    {GridHalfSizeTooSmall, "finite-difference grid half-size below one"},
    {DayBasisInvalid, "day basis code not 0 or 1"},
    {NotionalNegative, "notional negative"},
    {WorkingMemoryUnavailable, "working memory for the valuation could not be allocated"},
};

// The step-down autocallable's meanings of -300 to -303. These are searched first for every family
// except `RateSwap`.
constexpr Entry kEquityOnly[] = {
    {ResultTypeInvalid, "result type not 1 or 2"},
    {AveragingWindowNegative, "averaging window length negative"},
    {PastFixingsNegative, "number of past fixings negative"},
    {UpsideSwitchInvalid, "upside switch not 0 or 1"},
};

// The rate-swap meanings of -300 onwards, skipping -312 and -317. -300 to -303 repeat numbers of
// `kEquityOnly` with other texts, which is why a table is picked by family rather than by code.
constexpr Entry kRateSwapOnly[] = {
    {LegCouponCountNegative, "number of coupons of a leg negative"},
    {StructuredDatesInvalid, "structured-leg dates out of range or not ascending"},
    {RefRate1Invalid, "reference rate 1 definition out of range"},
    {RefRate1DayCountInvalid, "day-count code of reference rate 1 outside 1 to 3"},
    {RefRate2Invalid, "reference rate 2 definition out of range"},
    {RefRate3Invalid, "reference rate 3 period length or count negative"},
    {RefRate3DayCountInvalid, "day-count code of reference rate 3 outside 1 to 3"},
    {CouponSwitchInvalid, "a coupon switch out of range"},
    {CurrentRateOutOfRange, "a current-period rate outside [-1, 1]"},
    {HistoricalFixingCountNegative, "number of historical fixings negative"},
    {FloatingCouponCountNegative, "number of floating-leg coupons negative"},
    {FloatingDatesInvalid, "floating-leg dates out of range or not ascending"},
    {ExerciseTypeInvalid, "an exercise type other than 1, 2 or -1"},
    {CurveSizeNegative, "a curve size negative"},
    {CurveTenorOrRateNegative, "a curve tenor or par rate negative"},
    {ValuationDateNegative, "valuation date negative"},
    {PathPairCountBelowOne, "number of path pairs below one"},
    {SwapPrincipalFlagInvalid, "principal flag not 0 or 1"},
    {CalibCapCountNegative, "number of calibration caps negative"},
    {CalibCapMaturityOutOfRange, "a calibration cap maturity out of range"},
    {CalibCapVolOutOfRange, "a calibration cap volatility out of range"},
    {CalibCapFrequencyInvalid, "a cap payments-per-year entry not positive"},
    {CalibSwaptionCountNegative, "number of calibration swaptions negative"},
    {SwaptionExpiryNegative, "a swaption expiry negative"},
    {SwaptionTenorNegative, "a swaption tenor negative"},
    {SwaptionVolOutOfRange, "a swaption volatility out of range"},
    {SwaptionFrequencyInvalid, "a swaption payments-per-year entry not positive"},
    {MeanReversionFlagInvalid, "mean-reversion calibration flag not 0 or 1"},
    {ExerciseCountNegative, "number of exercise dates negative"},
    {CalibSetSelectorInvalid, "calibration-set selector not 0, 1 or 2"},
    {ExerciseDateInvalid, "an exercise date after the end of both legs (or dates not ascending)"},
    {QuantoSwitchInvalid, "a quanto switch not 0 or 1"},
    {QuantoCapCountNegative, "number of caps of a quanto calibration set negative"},
    {QuantoCapInvalid, "a cap maturity or volatility of a quanto calibration set negative"},
    {FxCurveSizeNegative, "an FX-volatility or FX-forward curve size negative"},
    {FxVolNegative, "an FX-volatility entry negative"},
    {FxForwardNegative, "an FX-forward entry negative"},
};

// The array-reference parameter deduces the table's length, so one template serves all three
// tables of different sizes.
template <std::size_t N>
const char* find(const Entry (&table)[N], int32_t code) {
  // A linear scan: the first row with a matching code wins, so a code listed twice in one table
  // would give its earlier text.
  for (const Entry& e : table) {
    if (e.code == code) return e.text;
  }
  // Null means "not in this table" and tells the caller to try the next table. It never reaches
  // the caller of `resultMessage`.
  return nullptr;
}

}  // namespace

// Example: -300 gives "result type not 1 or 2" for `Equity` and "number of coupons of a leg
// negative" for `RateSwap`. -328 with `Equity` misses both the equity and common tables, lies
// outside the overlap, and so gets the rate-swap text. -118 is in no table and gets the fallback.
const char* resultMessage(int32_t code, CodeFamily family) {
  // The rate-swap table is read first for that family: it owns -300 to -316 and -318 onwards
  // there, while -102 and -108 still come from the common table.
  if (family == CodeFamily::RateSwap) {
    // A miss here (for example -103) falls through to the common table below.
    if (const char* text = find(kRateSwapOnly, code)) return text;
  } else if (const char* text = find(kEquityOnly, code)) {
    return text;
  }
  // Reached for the codes the family table lacks, `Success` among them.
  if (const char* text = find(kCommon, code)) return text;
  // Outside the overlap, a rate-swap code keeps its one meaning in every library (rateoptions
  // refuses a swaption's payment frequency with -328, for instance).
  const bool overlap = code <= ResultTypeInvalid && code >= UpsideSwitchInvalid;
  // Only codes -303 to -300 are held back from the rate-swap table. Those four are already
  // answered above for either family, so they never get the other family's text here.
  if (!overlap) {
    if (const char* text = find(kRateSwapOnly, code)) return text;
  }
  // A literal, so even an unknown code never yields null. This covers 0, positive codes other than
  // 1, and gaps such as -118.
  return "unknown result code";
}

}  // namespace notes
