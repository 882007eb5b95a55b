// Cliquet: period-performance coupons on a basket with early redemption at a target, with delta,
// gamma, vega and cross gamma per asset.
#include "notes/Cliquet.h"

#include "by_position.h"
#include "cliquet_market.h"

namespace notes::price {
namespace {

// Arguments 2 to 29 of every entry, in export order.
std::vector<Arg> dealArgs() {
  // The 12 market arguments come first and the 16 deal terms follow, 28 in all. Their positions
  // depend on how many integers lead the entry: 1 for the value entry, 2 for the main, delta,
  // gamma and vega entries, and 3 for cross. callByPosition hands position i to parameter i with
  // no names involved, so this order must match every Cliquet export signature exactly. Extent
  // strings such as "nPay" name count arguments in the same list.
  return joined({cliquetMarketArgs(),
                 {i16s("fixingDays", "nFix"), i16("nFix"), i16s("blockEnd", "nPay"), i16s("payDays", "nPay"),
                  i16("nPay"), f64("target"), i16("periodType"), f64s("periodTerms", "6"), f64("accruedStart"),
                  f64("lastPaidLevel"), i16("runningTotal"), f64("redemptionBonus"), i16("bestOrWorst"),
                  i16("principalFlag"), i16("payStyle"), f64("nPaths")}});
}
// Two output arrays of nPay doubles each. Only the main and value entries append them after the
// deal.
std::vector<Arg> dateOutputs() { return {outs("probByDate", "nPay"), outs("pvByDate", "nPay")}; }

// The main export's result is wrapped as a result code, and the other five are wrapped as values.
// Gamma appends V0 and cross appends gammaI after the deal. If a parameter type has no Args
// accessor, the static_assert in argumentAt rejects it at compile time.
const Register cliquet({
    codeEntry<Cliquet_fn>("Cliquet", "Cliquet",
                          joined({{i16("seed"), i16("mode")}, dealArgs(), dateOutputs(), cliquetGreekOutputs()})),
    valueEntry<Cliquet_Value_fn>("Cliquet", CLIQUET_VALUE_EXPORT, joined({{i16("seed")}, dealArgs(), dateOutputs()})),
    valueEntry<Cliquet_Delta_fn>("Cliquet", CLIQUET_DELTA_EXPORT, joined({{i16("seed"), i16("asset")}, dealArgs()})),
    valueEntry<Cliquet_Gamma_fn>("Cliquet", CLIQUET_GAMMA_EXPORT,
                                 joined({{i16("seed"), i16("asset")}, dealArgs(), {f64("V0")}})),
    valueEntry<Cliquet_Cross_fn>("Cliquet", CLIQUET_CROSS_EXPORT,
                                 joined({{i16("seed"), i16("assetI"), i16("assetJ")}, dealArgs(), {f64("gammaI")}})),
    valueEntry<Cliquet_Vega_fn>("Cliquet", CLIQUET_VEGA_EXPORT, joined({{i16("seed"), i16("asset")}, dealArgs()})),
});

}  // namespace
}  // namespace notes::price
