// Closed form of a knock-out warrant: a continuously watched knock-out call or put with the barrier
// between strike and spot, plus a residual value |barrier - strike| paid a fixed lag after the hit.
#include <cmath>

#include "common/normal_cdf.h"
#include "common/notes_math.h"
#include "pricers/barrierwarrant/warrant.h"

namespace notes::warrant {
namespace {

double N(double x) { return hartNormalCdf(x); }

// +1 for the down-and-out call (bull), -1 for the up-and-out put (bear).
double sign(Side side) { return side == Side::Bull ? 1.0 : -1.0; }

// The quantities shared by every term, for one spot, maturity, rate and volatility.
struct Setting {
  double spot, strike, barrier;
  double phi;          // +1 bull, -1 bear
  double h;            // barrier / spot
  double carry;        // e^(-qT), q the dividend yield D / (S T)
  double discount;     // e^(-rT)
  double w;            // total volatility sigma sqrt(T)
  double x, y;         // standardised distances of the spot and of its image in the barrier
  double z;            // standardised distance of the first-passage term
  double lambda;       // exponent of the image: 2(r - q) / sigma^2
  double mu, root;     // exponents of the first-passage term: mu +- Lambda
};

Setting settingOf(const Warrant& d) {
  Setting s{};
  const double T = d.maturity;
  const double variance = d.vol * d.vol;
  const double q = d.dividendPV / (d.spot * T);
  const double logSpotOverBarrier = math::log(d.spot / d.barrier);
  s.spot = d.spot;
  s.strike = d.strike;
  s.barrier = d.barrier;
  s.phi = sign(d.side);
  s.h = d.barrier / d.spot;
  s.carry = math::exp(-q * T);
  s.discount = math::exp(-d.rate * T);
  s.w = d.vol * std::sqrt(T);
  s.x = (logSpotOverBarrier + (d.rate - q + variance / 2.0) * T) / s.w;
  s.y = s.x - 2.0 * logSpotOverBarrier / s.w;
  s.lambda = 2.0 * (d.rate - q) / variance;
  s.mu = (d.rate - q - variance / 2.0) / variance;
  s.root = std::sqrt(s.mu * s.mu + 2.0 * d.rate / variance);
  s.z = math::log(s.h) / s.w + s.root * s.w;
  return s;
}

// (H/S)^exponent x n, where n is a normal probability. Close to expiry or with a large yield the
// power can overflow exactly where its probability is 0; the product's limit there is 0, not NaN.
double weighted(double h, double exponent, double n) {
  if (n == 0.0) return 0.0;
  return math::pow(h, exponent) * n;
}

// The plain call (phi = 1) or put (phi = -1) part, exercised only when the spot ends on the live
// side of the barrier: phi (S e^(-qT) N(phi x) - K e^(-rT) N(phi (x - w))).
double liveSideTerm(const Setting& s) {
  return s.phi * (s.spot * s.carry * N(s.phi * s.x) - s.strike * s.discount * N(s.phi * (s.x - s.w)));
}

// The same payoff on the path reflected in the barrier, which the knock-out removes:
// phi (H e^(-qT) (H/S)^lambda N(phi y) - K e^(-rT) (H/S)^(lambda-1) N(phi (y - w))).
double reflectedTerm(const Setting& s) {
  return s.phi * (s.barrier * s.carry * weighted(s.h, s.lambda, N(s.phi * s.y)) -
                  s.strike * s.discount * weighted(s.h, s.lambda - 1.0, N(s.phi * (s.y - s.w))));
}

// Today's value of one unit paid at the moment the barrier is first touched before expiry:
// (H/S)^(mu+Lambda) N(phi z) + (H/S)^(mu-Lambda) N(phi (z - 2 Lambda w)).
double paidAtHitTerm(const Setting& s) {
  return weighted(s.h, s.mu + s.root, N(s.phi * s.z)) +
         weighted(s.h, s.mu - s.root, N(s.phi * (s.z - 2.0 * s.root * s.w)));
}

// Payoff of a live warrant at expiry: the spot is on the live side, so the barrier plays no part.
double payoffAtExpiry(const Warrant& d) {
  return std::fmax(sign(d.side) * (d.spot - d.strike), 0.0);
}

}  // namespace

bool spotIsLive(const Warrant& d) {
  return d.side == Side::Bull ? d.spot > d.barrier : d.spot < d.barrier;
}

double warrantValue(const Warrant& d) {
  const double settlement = math::exp(-d.rate * d.settleLag);
  // Residual value as of the knock-out: |H - K| paid residualLag later.
  const double residual = math::exp(-d.rate * d.residualLag) * std::fabs(d.barrier - d.strike);
  if (d.knockedOut) return settlement * residual * d.ratio;
  if (!spotIsLive(d)) return kKnockedOutPrice;
  // At expiry the yield D / (S T) is undefined; the live warrant is worth its payoff.
  if (d.maturity == 0.0) return settlement * payoffAtExpiry(d) * d.ratio;
  const Setting s = settingOf(d);
  const double knockOut = liveSideTerm(s) - reflectedTerm(s);
  return settlement * (residual * paidAtHitTerm(s) + knockOut) * d.ratio;
}

}  // namespace notes::warrant
