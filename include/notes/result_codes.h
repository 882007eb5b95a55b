/* notes/result_codes.h: the text of every result code of the suite, readable from C.
 *
 * Header only (no library exports it): include it and call notes_result_message(code, family).
 * The checking entries share one numbering of negative codes; -300 to -303 mean one thing in the
 * step-down autocallable (Tessel_MC) and another in the range-accrual swaps (ratecorridor,
 * spreadcorridor), so the family of the library that returned the code picks the table:
 *
 *   NOTES_FAMILY_EQUITY     every library except the two below
 *   NOTES_FAMILY_RATE_SWAP  ratecorridor and spreadcorridor
 *
 * A code that a library's header describes as success (1, or 0 and 1 for the coupon notes, or a
 * calibration iteration count for the range-accrual swaps) is that header's to explain; this table
 * gives 1 the text "success" and every negative code its condition.
 */
#ifndef NOTES_RESULT_CODES_H
#define NOTES_RESULT_CODES_H

#include <stddef.h>
#include <stdint.h>

#define NOTES_FAMILY_EQUITY 0
#define NOTES_FAMILY_RATE_SWAP 1

struct notes_result_text {
  int32_t code;
  const char* text;
};

/* Codes with one meaning in every library. */
static const struct notes_result_text notes_result_common[] = {
    {1, "success"},
    {-100, "a current level of an underlying (or a past fixing) out of range"},
    {-101, "a curve tenor out of range (negative, or not increasing)"},
    {-102, "a rate of the drift (underlying) curve out of range"},
    {-103, "a rate of the discount curve out of range"},
    {-104, "a volatility out of range"},
    {-105, "a dividend yield out of range"},
    {-106, "observation days out of range or not strictly increasing"},
    {-107, "payment days out of range, not strictly increasing, or before their observation day"},
    {-108, "a curve has too few points"},
    {-109, "a volatility tenor out of range"},
    {-110, "a correlation entry outside [-1, 1]"},
    {-111, "number of observations out of range"},
    {-112, "number of paths out of range"},
    {-113, "maximum loss out of range"},
    {-114, "maximum profit negative"},
    {-115, "number of underlyings below one"},
    {-116, "a redemption level or strike not positive, or levels not ordered"},
    {-117, "a volatility curve has fewer than one point"},
    {-119, "an early-redemption (up) barrier not above 1"},
    {-120, "a knock-in (down) barrier outside [0, 1)"},
    {-121, "redemption amounts or fixed coupons out of range or not ordered"},
    {-125, "the up-barrier switch or the already-redeemed flag not 0 or 1"},
    {-126, "the knock-in type or switch out of its range"},
    {-127, "an up-barrier-touched or already-redeemed flag not 0 or 1"},
    {-128, "a knocked-in (down-barrier-touched) flag not 0 or 1"},
    {-129, "a participation or loss gearing negative"},
    {-130, "a basket weight negative"},
    {-132, "number of past fixings negative"},
    {-134, "basket kind not 0, 1 or 2"},
    {-135, "option type or side selector out of range"},
    {-136, "a funding-curve tenor out of range"},
    {-137, "the funding curve has fewer than one point"},
    {-138, "a rate of the funding forecasting curve above 1"},
    {-139, "a rate of the funding discount curve above 1"},
    {-140, "funding payment days out of order (or a period paid before it starts)"},
    {-141, "number of funding periods below one"},
    {-142, "funding index tenor below one day"},
    {-143, "previous funding fixing day negative"},
    {-147, "previous funding fixing rate outside (-1, 1)"},
    {-148, "number of coupon periods negative"},
    {-149, "a coupon barrier negative"},
    {-150, "coupon days not strictly increasing"},
    {-151, "coupon payment days not strictly increasing or before their coupon day"},
    {-152, "coupon barrier type out of range"},
    {-153, "coupon-barrier-breached flag not 0 or 1"},
    {-205, "number of fixings below one"},
    {-208, "a period-start level negative"},
    {-209, "period payoff type outside 1 to 8"},
    {-210, "period terms inconsistent for the barrier payoff types"},
    {-211, "best-or-worst selector not 1 or 2"},
    {-212, "principal flag not 0 or 1"},
    {-213, "payment style not 1 or 2"},
    {-214, "early-redemption amount rule not 1 to 3"},
    {-215, "maturity style not 1 or 2"},
    {-216, "knock-in payoff rule not 1 to 4"},
    {-217, "reset-after-observation flag not 0 or 1"},
    {-218, "a fixing index negative"},
    {-224, "finite-difference grid half-size out of range"},
    {-400, "working memory for the valuation could not be allocated"},
    {-312, "day basis code not 0 or 1"},
    {-317, "notional negative"},
};

/* -300 to -303 in the step-down autocallable. */
static const struct notes_result_text notes_result_equity_only[] = {
    {-300, "result type not 1 or 2"},
    {-301, "averaging window length negative"},
    {-302, "number of past fixings negative"},
    {-303, "upside switch not 0 or 1"},
};

/* The range-accrual swaps' own codes (-300 to -342; -300 to -303 only in these libraries). */
static const struct notes_result_text notes_result_rate_swap_only[] = {
    {-300, "number of coupons of a leg negative"},
    {-301, "structured-leg dates out of range or not ascending"},
    {-302, "reference rate 1 definition out of range"},
    {-303, "day-count code of reference rate 1 outside 1 to 3"},
    {-304, "reference rate 2 definition out of range"},
    {-305, "reference rate 3 period length or count negative"},
    {-306, "day-count code of reference rate 3 outside 1 to 3"},
    {-307, "a coupon switch out of range"},
    {-308, "a current-period rate outside [-1, 1]"},
    {-309, "number of historical fixings negative"},
    {-310, "number of floating-leg coupons negative"},
    {-311, "floating-leg dates out of range or not ascending"},
    {-313, "an exercise type other than 1, 2 or -1"},
    {-314, "a curve size negative"},
    {-315, "a curve tenor or par rate negative"},
    {-316, "valuation date negative"},
    {-318, "number of path pairs below one"},
    {-319, "principal flag not 0 or 1"},
    {-320, "number of calibration caps negative"},
    {-321, "a calibration cap maturity out of range"},
    {-322, "a calibration cap volatility out of range"},
    {-323, "a cap payments-per-year entry not positive"},
    {-324, "number of calibration swaptions negative"},
    {-325, "a swaption expiry negative"},
    {-326, "a swaption tenor negative"},
    {-327, "a swaption volatility out of range"},
    {-328, "a swaption payments-per-year entry not positive"},
    {-329, "mean-reversion calibration flag not 0 or 1"},
    {-330, "number of exercise dates negative"},
    {-334, "calibration-set selector not 0, 1 or 2"},
    {-335, "an exercise date after the end of both legs (or dates not ascending)"},
    {-336, "a quanto switch not 0 or 1"},
    {-337, "number of caps of a quanto calibration set negative"},
    {-338, "a cap maturity or volatility of a quanto calibration set negative"},
    {-339, "an FX-volatility or FX-forward curve size negative"},
    {-340, "an FX-volatility entry negative"},
    {-342, "an FX-forward entry negative"},
};

static inline const char* notes_result_find(const struct notes_result_text* table, size_t n, int32_t code) {
  size_t i;
  for (i = 0; i < n; ++i)
    if (table[i].code == code) return table[i].text;
  return NULL;
}

#define NOTES_RESULT_COUNT(table) (sizeof(table) / sizeof((table)[0]))

/* One line of text for a result code; never NULL ("unknown result code" for a code of no table). */
static inline const char* notes_result_message(int32_t code, int family) {
  const char* text;
  /* The rate-swap table comes first for that family: it owns -300 to -316 and -318 onwards there,
   * while codes such as -102 and -108 still come from the common table. */
  if (family == NOTES_FAMILY_RATE_SWAP) {
    text = notes_result_find(notes_result_rate_swap_only, NOTES_RESULT_COUNT(notes_result_rate_swap_only), code);
  } else {
    text = notes_result_find(notes_result_equity_only, NOTES_RESULT_COUNT(notes_result_equity_only), code);
  }
  if (text) return text;
  text = notes_result_find(notes_result_common, NOTES_RESULT_COUNT(notes_result_common), code);
  if (text) return text;
  /* Outside the overlap, a rate-swap code keeps its one meaning in every library (rateoptions
   * refuses a swaption's payment frequency with -328, for instance). */
  if (code > -300 || code < -303) {
    text = notes_result_find(notes_result_rate_swap_only, NOTES_RESULT_COUNT(notes_result_rate_swap_only), code);
    if (text) return text;
  }
  return "unknown result code";
}

#endif
