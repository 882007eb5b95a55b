// Coupon_Tessel's sensitivities: the coupon autocallable's bumps, each revalued by the full
// valuation of the note with private outputs.
#include <vector>

#include "engine.h"
#include "equity/coupon_note/sensitivities.h"

namespace notes::coupon_tessel {
namespace {

// Price per 10,000 of notional of a deal, with outputs nobody reads.
double priceOf(const Deal& deal, int32_t seed) {
  // Sized exactly as value writes them: nStrike + 2 outcome slots and n_coupon + 1 coupon slots.
  std::vector<double> p(sizeOf(deal.nStrike + 2)), cf(p.size());
  std::vector<double> couponP(sizeOf(deal.n_coupon + 1)), couponCf(couponP.size());
  double price = 0.0;
  // The return code is ignored and only the price is read. The discount-factor slots stay empty,
  // which value allows.
  value(deal, seed, Results{p, cf, {}, couponP, couponCf, {}, &price});
  return price;
}

// Every bumped revaluation reuses `seed`. With seed 0 each run restarts the thread's normal
// stream, so all bumps share the same draws; a nonzero seed lets each run continue the stream.
sensitivity::Revaluation revaluation(int32_t seed) {
  return [seed](const Deal& deal) { return priceOf(deal, seed); };
}

}  // namespace

double delta(const Deal& deal, int32_t seed, int32_t i) { return sensitivity::delta(deal, revaluation(seed), i); }
double gamma(const Deal& deal, int32_t seed, int32_t i) { return sensitivity::gamma(deal, revaluation(seed), i); }
double crossGamma(const Deal& deal, int32_t seed, int32_t i, int32_t m) {
  return sensitivity::crossGamma(deal, revaluation(seed), i, m);
}
double vega(const Deal& deal, int32_t seed, int32_t i) { return sensitivity::vega(deal, revaluation(seed), i); }
double theta(const Deal& deal, int32_t seed) { return sensitivity::theta(deal, revaluation(seed)); }
double rho(const Deal& deal, int32_t seed) { return sensitivity::rho(deal, revaluation(seed)); }
double vanna(const Deal& deal, int32_t seed, int32_t i) { return sensitivity::vanna(deal, revaluation(seed), i); }
double volga(const Deal& deal, int32_t seed, int32_t i) { return sensitivity::volga(deal, revaluation(seed), i); }

int32_t valueWithSensitivities(const Deal& deal, int32_t seed, const Results& out, std::span<double> resultPrice) {
  return sensitivity::valueWithSensitivities(
      deal, revaluation(seed),
      [&](double* price) {
        // The price run works on a copy of `out`, so it alone fills the host's outcome and coupon
        // slots, and its price lands in the slot the sensitivity layer passes.
        Results priced = out;
        priced.price = price;
        return value(deal, seed, priced);
      },
      resultPrice);
}

}  // namespace notes::coupon_tessel
