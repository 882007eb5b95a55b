// Knock-out barrier warrants of the KOBA class: the terms of one warrant and its valuation.
#pragma once

namespace notes::warrant {

// Bull: a call that dies when the underlying falls to the barrier (barrier below the spot).
// Bear: a put that dies when the underlying rises to the barrier (barrier above the spot).
enum class Side { Bull, Bear };

// One warrant with its market, as the host passes it. Times are in years.
struct Warrant {
  bool knockedOut = false;  // the barrier has already been touched
  Side side = Side::Bull;
  double spot = 0.0;
  double strike = 0.0;
  double barrier = 0.0;
  double maturity = 0.0;     // to expiry
  double settleLag = 0.0;    // the whole value is discounted further by this
  double residualLag = 0.0;  // from knock-out to payment of the residual value
  double ratio = 0.0;        // multiplier of the value
  double dividendPV = 0.0;   // present value of the dividends to expiry
  double rate = 0.0;         // continuously compounded
  double vol = 0.0;
};

// Price of a live warrant whose spot is on or beyond its barrier: it is already dead. Returned as
// it stands, not scaled by the ratio.
inline constexpr double kKnockedOutPrice = -1.0;

// True when the spot is strictly on the live side of the barrier.
bool spotIsLive(const Warrant& w);

// Value of the warrant, ratio and settlement discount included.
double warrantValue(const Warrant& w);

struct WarrantResults {
  double price = 0.0;
  double delta = 0.0;
  double gamma = 0.0;
  double vega = 0.0;
  double theta = 0.0;
  double rho = 0.0;
};

// Price and Greeks, the Greeks by bumping the closed form.
WarrantResults warrantResults(const Warrant& w);

}  // namespace notes::warrant
