// The change of variables of one day that turns the two-underlying Black-Scholes equation into the
// heat equation u_t + u_xixi + u_etaeta = 0 (t running backwards from the last observation).
//
// In the log-levels x1 = ln S1, x2 = ln S2 the diffusion has the half-variances a = vol1^2 / 2,
// b = vol2^2 / 2 and the half-covariance c = correlation vol1 vol2 / 2. A rotation of the axes by
// theta, tan 2 theta = 2c / (a - b), removes the cross term; dividing each rotated axis by its scale
// (dXi, dEta: the square roots of the rotated half-variances) makes the diffusion 1 along both; and
// a value stored as u = V exp(-alpha xi - beta eta - gamma t) has neither drift nor discounting.
#pragma once

namespace notes::fdm {

// The annualised market inputs of one day.
struct DayMarket {
  double vol1, vol2;
  double correlation;
  double carry1, carry2;  // drift rate less dividend yield of each underlying
  double rate;            // discount short rate
};

// Smallest scale of a transformed axis: the scale of a 1 % volatility, sqrt(0.0001 / 2). Along an
// axis with less diffusion (a volatility of 0 on some day, a correlation of +-1) the day diffuses at
// this scale instead: the exponential factor then stays finite.
inline constexpr double kMinAxisScale = 0.0070710678118654752;

struct DayTransform {
  double sinTheta, cosTheta;  // s, k of the rotation
  double scaleXi, scaleEta;   // dXi, dEta
  double alpha, beta, gamma;  // the exponential factor

  double xi(double logLevel1, double logLevel2) const {
    return (cosTheta * logLevel1 + sinTheta * logLevel2) / scaleXi;
  }
  double eta(double logLevel1, double logLevel2) const {
    return (cosTheta * logLevel2 - sinTheta * logLevel1) / scaleEta;
  }
  // Back from (xi, eta): ln S1 = xi k dXi - eta s dEta, ln S2 = xi s dXi + eta k dEta.
};

DayTransform dayTransform(const DayMarket& day);

}  // namespace notes::fdm
