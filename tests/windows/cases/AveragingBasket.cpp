// Reference cases of AveragingBasket.
#include "notes/AveragingBasket.h"
#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// ---- AveragingBasket: two underlyings, one past fixing, all Greeks ------------------------------

Results averagingBasket(void* entry) {
  // Two underlyings with equal weights and a single past fixing, 0.97; delta, gamma and vega below
  // get one slot for each underlying.
  const double spots[] = {1.0, 0.9}, weights[] = {0.5, 0.5}, past[] = {0.97};
  const int16_t avgDays[] = {60, 120, 180};
  double price, delta[2], gamma[2], vega[2];
  const int16_t code = as<AveragingBasket_fn>(entry)(
      7, 0, spots, kTenors, kDriftRates2, kRates, kPoints, kVolTenors, kVols2, 3, kCorrelation2, kDividends2, 2,
      0.95, 1.0, avgDays, 3, 183, weights, past, 1, 1, 500.0, &price, delta, gamma, vega);
  // Values are recorded in the order Collect receives them: the code, the price, then each
  // two-slot Greek array.
  return Collect{}(code)(price)(delta)(gamma)(vega).r;
}

// The row's last field is 1, the code this main entry is expected to return.
const Register kRegistered({
    {"AveragingBasket.AveragingBasket", "AveragingBasket", "AveragingBasket", averagingBasket, 1},
});

}  // namespace
}  // namespace notes::crossbuild
