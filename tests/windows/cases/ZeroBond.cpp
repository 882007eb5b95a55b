// Reference cases of ZeroBond.
#include "notes/ZeroBond.h"
#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// ---- ZeroBond --------------------------------------------------------------------------------

Results zeroBondPrice(void* entry) {
  double out = 0.0;
  // The status code comes back alongside the value written into out, and the registration expects
  // code 1.
  const int16_t code = as<ZeroBond_Price_fn>(entry)(kTenors, kRates, kPoints, 10000.0, 913, &out);
  return {double(code), out};
}

// This variant returns the value directly with no code, hence kNoCode. It is priced at 1461 days
// rather than 913.
Results zeroBondPriceValue(void* entry) {
  return {as<ZeroBond_Price_Value_fn>(entry)(kTenors, kRates, kPoints, 10000.0, 1461)};
}

const Register kRegistered({
    {"ZeroBond.ZeroBond_Price", "ZeroBond", "ZeroBond_Price", zeroBondPrice, 1},
    {"ZeroBond.ZeroBond_Price_Value", "ZeroBond", ZEROBOND_PRICE_VALUE_EXPORT, zeroBondPriceValue, kNoCode},
});

}  // namespace
}  // namespace notes::crossbuild
