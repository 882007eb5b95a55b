// Coupon_Tessel_Swap's sensitivities: the coupon autocallable's bumps of the equity leg, each
// revalued by the full valuation of the swap with private outputs. The funding leg is not bumped.
#include <vector>

#include "equity/coupon_note/sensitivities.h"
#include "swap.h"

namespace notes::coupon_tessel_swap {
namespace {

using coupon_tessel::sizeOf;

// Price per 10,000 of notional of the swap on a (bumped) equity leg, with outputs nobody reads.
double priceOf(const SwapDeal& deal, const Deal& note, int32_t seed) {
  std::vector<double> p(sizeOf(note.nStrike + 2)), cf(p.size());
  std::vector<double> couponP(sizeOf(note.n_coupon + 1)), couponCf(couponP.size());
  std::vector<double> fundingP(deal.funding.payDays.size()), fundingCf(fundingP.size());
  double price = 0.0;
  SwapDeal bumped = deal;
  bumped.note = note;
  value(bumped, seed, SwapResults{Results{p, cf, {}, couponP, couponCf, {}, &price}, fundingP, fundingCf});
  return price;
}

coupon_tessel::sensitivity::Revaluation revaluation(const SwapDeal& deal, int32_t seed) {
  return [&deal, seed](const Deal& note) { return priceOf(deal, note, seed); };
}

}  // namespace

namespace bump = coupon_tessel::sensitivity;

double delta(const SwapDeal& deal, int32_t seed, int32_t i) {
  return bump::delta(deal.note, revaluation(deal, seed), i);
}
double gamma(const SwapDeal& deal, int32_t seed, int32_t i) {
  return bump::gamma(deal.note, revaluation(deal, seed), i);
}
double crossGamma(const SwapDeal& deal, int32_t seed, int32_t i, int32_t m) {
  return bump::crossGamma(deal.note, revaluation(deal, seed), i, m);
}
double vega(const SwapDeal& deal, int32_t seed, int32_t i) { return bump::vega(deal.note, revaluation(deal, seed), i); }
double theta(const SwapDeal& deal, int32_t seed) { return bump::theta(deal.note, revaluation(deal, seed)); }
double rho(const SwapDeal& deal, int32_t seed) { return bump::rho(deal.note, revaluation(deal, seed)); }

int32_t valueWithSensitivities(const SwapDeal& deal, int32_t seed, const SwapResults& out,
                               std::span<double> resultPrice) {
  return bump::valueWithSensitivities(
      deal.note, revaluation(deal, seed),
      [&](double* price) {
        SwapResults priced = out;
        priced.note.price = price;
        return value(deal, seed, priced);
      },
      resultPrice);
}

}  // namespace notes::coupon_tessel_swap
