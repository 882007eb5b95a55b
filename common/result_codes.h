// The one numbering of result codes shared by every checking entry of the suite.
//
// A code names a kind of condition, the same wherever it is used. The one exception is -300 to
// -303: the step-down autocallable uses them for its own four conditions and the rate-swap family
// (range-accrual swaps) for others, so the library, not the number alone, fixes the meaning. Both
// sets are enumerated below; `resultMessage` takes the family to tell them apart.
#pragma once

#include <cstdint>

namespace notes {

enum ResultCode : int32_t {
  Success = 1,

  // Equity-linked family and rate options.
  LevelOutOfRange = -100,
  CurveTenorOutOfRange = -101,
  DriftRateOutOfRange = -102,
  DiscountRateOutOfRange = -103,
  VolatilityOutOfRange = -104,
  DividendOutOfRange = -105,
  ObservationDaysOutOfRange = -106,
  PaymentDaysOutOfRange = -107,
  CurveTooShort = -108,
  VolTenorOutOfRange = -109,
  CorrelationOutOfRange = -110,
  ObservationCountOutOfRange = -111,
  PathCountOutOfRange = -112,
  MaxLossOutOfRange = -113,
  MaxProfitNegative = -114,
  UnderlyingCountBelowOne = -115,
  RedemptionLevelInvalid = -116,
  VolCurveTooShort = -117,
  UpBarrierNotAboveOne = -119,
  KnockInBarrierOutOfRange = -120,
  RedemptionAmountInvalid = -121,
  UpSwitchInvalid = -125,
  KnockInTypeInvalid = -126,
  UpHitFlagInvalid = -127,
  KnockedInFlagInvalid = -128,
  GearingNegative = -129,
  WeightNegative = -130,
  PastFixingCountNegative = -132,
  BasketKindInvalid = -134,
  OptionTypeInvalid = -135,
  FundingTenorOutOfRange = -136,
  FundingCurveTooShort = -137,
  FundingForecastRateTooHigh = -138,
  FundingDiscountRateTooHigh = -139,
  FundingDaysOutOfOrder = -140,
  FundingPeriodCountBelowOne = -141,
  FundingIndexTenorTooShort = -142,
  FundingFixingDayNegative = -143,
  FundingFixingRateOutOfRange = -147,
  CouponCountNegative = -148,
  CouponBarrierNegative = -149,
  CouponDaysNotIncreasing = -150,
  CouponPaymentDaysInvalid = -151,
  CouponBarrierTypeInvalid = -152,
  CouponBreachedFlagInvalid = -153,
  FixingCountBelowOne = -205,
  PeriodStartLevelNegative = -208,
  PeriodPayoffTypeInvalid = -209,
  PeriodTermsInconsistent = -210,
  BestWorstSelectorInvalid = -211,
  PrincipalFlagInvalid = -212,
  PaymentStyleInvalid = -213,
  RedemptionRuleInvalid = -214,
  MaturityStyleInvalid = -215,
  KnockInRuleInvalid = -216,
  ResetFlagInvalid = -217,
  FixingIndexNegative = -218,
  GridHalfSizeTooSmall = -224,
  ResultTypeInvalid = -300,           // step-down autocallable
  AveragingWindowNegative = -301,     // step-down autocallable
  PastFixingsNegative = -302,         // step-down autocallable
  UpsideSwitchInvalid = -303,         // step-down autocallable
  DayBasisInvalid = -312,             // rate options: day basis code not 0 or 1
  NotionalNegative = -317,

  // Not an input check: the working memory of a valuation could not be allocated (only absurd
  // sizes can cause it). Returned by main entries that guard their allocations; nothing is written.
  WorkingMemoryUnavailable = -400,

  // Rate-swap family (range-accrual swaps); -300 to -303 overlap the step-down autocallable.
  LegCouponCountNegative = -300,
  StructuredDatesInvalid = -301,
  RefRate1Invalid = -302,
  RefRate1DayCountInvalid = -303,
  RefRate2Invalid = -304,
  RefRate3Invalid = -305,
  RefRate3DayCountInvalid = -306,
  CouponSwitchInvalid = -307,
  CurrentRateOutOfRange = -308,
  HistoricalFixingCountNegative = -309,
  FloatingCouponCountNegative = -310,
  FloatingDatesInvalid = -311,
  ExerciseTypeInvalid = -313,
  CurveSizeNegative = -314,
  CurveTenorOrRateNegative = -315,
  ValuationDateNegative = -316,
  PathPairCountBelowOne = -318,
  SwapPrincipalFlagInvalid = -319,
  CalibCapCountNegative = -320,
  CalibCapMaturityOutOfRange = -321,
  CalibCapVolOutOfRange = -322,
  CalibCapFrequencyInvalid = -323,
  CalibSwaptionCountNegative = -324,
  SwaptionExpiryNegative = -325,
  SwaptionTenorNegative = -326,
  SwaptionVolOutOfRange = -327,
  SwaptionFrequencyInvalid = -328,
  MeanReversionFlagInvalid = -329,
  ExerciseCountNegative = -330,
  CalibSetSelectorInvalid = -334,
  ExerciseDateInvalid = -335,
  QuantoSwitchInvalid = -336,
  QuantoCapCountNegative = -337,
  QuantoCapInvalid = -338,
  FxCurveSizeNegative = -339,
  FxVolNegative = -340,
  FxForwardNegative = -342,
};

// Which table a code is read from: it matters only for -300 to -303.
enum class CodeFamily { Equity, RateSwap };

// One line of text for a result code: "success" for 1, the condition for a known negative code,
// "unknown result code" otherwise. The text is static; never null.
const char* resultMessage(int32_t code, CodeFamily family = CodeFamily::Equity);

}  // namespace notes
