// barrierwarrant export: the two selector checks, then the closed form and its Greeks.
#include <cstdint>
#include <type_traits>

#include "common/result_codes.h"
#include "notes/barrierwarrant.h"
#include "pricers/barrierwarrant/warrant.h"

namespace {

// The warrant prices with 0; the refusals take the suite's codes of the same kind.
constexpr int16_t kPriced = 0;

// Only 0 and 1 pass; any other selector, such as 2 or -1, is refused before anything is priced or
// written.
bool isFlag(int16_t value) { return value == 0 || value == 1; }

}  // namespace

// Writes price, delta, gamma, vega, theta and rho to warrantResults[0..5], so the host's array
// needs six slots, and returns 0. The knock-in check runs first, so koState 2 with side 5 reports
// notes::KnockedInFlagInvalid.
int16_t NOTES_CALL KOBA_RESULTS(int16_t koState, int16_t warrantSide, double spot, double strike, double barrierLevel,
                                double maturity, double settleLag, double residualLag, double ratio,
                                double dividendPV, double rate, double vol, double* warrantResults) {
  if (!isFlag(koState)) return notes::KnockedInFlagInvalid;
  if (!isFlag(warrantSide)) return notes::OptionTypeInvalid;

  using notes::warrant::Side;
  // koState 1 marks the warrant as already knocked out, and side 0 selects Bull and 1 Bear; the
  // doubles pass through unchecked.
  const notes::warrant::Warrant warrant{.knockedOut = koState == 1,
                                        .side = warrantSide == 0 ? Side::Bull : Side::Bear,
                                        .spot = spot,
                                        .strike = strike,
                                        .barrier = barrierLevel,
                                        .maturity = maturity,
                                        .settleLag = settleLag,
                                        .residualLag = residualLag,
                                        .ratio = ratio,
                                        .dividendPV = dividendPV,
                                        .rate = rate,
                                        .vol = vol};
  const notes::warrant::WarrantResults r = notes::warrant::warrantResults(warrant);
  warrantResults[0] = r.price;
  warrantResults[1] = r.delta;
  warrantResults[2] = r.gamma;
  warrantResults[3] = r.vega;
  warrantResults[4] = r.theta;
  warrantResults[5] = r.rho;
  return kPriced;
}
// Fails the build if this definition drifts from the header's function-pointer type.
static_assert(std::is_same_v<decltype(&KOBA_RESULTS), KOBA_RESULTS_fn>);
