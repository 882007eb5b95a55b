// Reference cases of barrierwarrant.
#include "notes/barrierwarrant.h"
#include "../reference_support.h"

namespace notes::crossbuild {
namespace {

// ---- barrierwarrant: a live bull and a live bear warrant ----------------------------------------

Results kobaResults(void* entry, int16_t side, double strike, double barrier) {
  // The export fills a six-slot results buffer. All six slots are recorded after the code, and the
  // code is expected to be 0.
  double results[6];
  const int16_t code = as<KOBA_RESULTS_fn>(entry)(0, side, 100.0, strike, barrier, 0.5, 2.0 / 365, 1.0 / 365, 0.1,
                                                  1.5, 0.03, 0.3, results);
  return Collect{}(code)(results).r;
}
// Bull case: side 0, with strike 80 below barrier 85, both under the spot of 100.
Results kobaBull(void* entry) { return kobaResults(entry, 0, 80.0, 85.0); }
// Bear case: side 1, mirrored, with strike 120 above barrier 115, both over the spot of 100.
Results kobaBear(void* entry) { return kobaResults(entry, 1, 120.0, 115.0); }

const Register kRegistered({
    {"barrierwarrant.KOBA_RESULTS.bull", "barrierwarrant", "KOBA_RESULTS", kobaBull, 0},
    {"barrierwarrant.KOBA_RESULTS.bear", "barrierwarrant", "KOBA_RESULTS", kobaBear, 0},
});

}  // namespace
}  // namespace notes::crossbuild
