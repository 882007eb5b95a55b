// A step-down autocallable deal held in host-style arrays, for the tests of Tessel_MC.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace tessel_test {

// Three underlyings, six semiannual observations, knock-in type 1: every input valid.
struct NoteDeal {
  int16_t seed = 1;
  std::vector<double> S0 = {1.0, 0.95, 1.05};
  std::vector<double> pastFixings;
  int16_t nAverage = 1, nPastFixings = 0;
  std::vector<double> t = {0.25, 1.0, 3.0};
  std::vector<double> rf = {0.03, 0.032, 0.035, 0.02, 0.025, 0.03, 0.01, 0.015, 0.02};
  std::vector<double> rd = {0.03, 0.032, 0.035};
  int16_t nt = 3;
  std::vector<double> t_vol = {0.5, 1.0, 3.0};
  std::vector<double> vol = {0.25, 0.24, 0.23, 0.3, 0.29, 0.28, 0.2, 0.2, 0.2};
  int16_t n_vol = 3;
  std::vector<double> rho = {1.0, 0.5, 0.4, 0.5, 1.0, 0.3, 0.4, 0.3, 1.0};
  std::vector<double> div = {0.01, 0.0, 0.02};
  int16_t nStock = 3;
  std::vector<double> X1, X2, X3;
  std::vector<double> upBarrier = {1.1, 1.1, 1.1, 1.1, 1.1, 1.1};
  double downBarrier = 0.6;
  std::vector<double> lowAmount = {1.01, 1.02, 1.03, 1.04, 1.05, 1.06};
  std::vector<double> midAmount = {1.02, 1.04, 1.06, 1.08, 1.10, 1.12};
  std::vector<double> highAmount = {1.03, 1.06, 1.09, 1.12, 1.15, 1.18};
  std::vector<double> periodCoupon = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  std::vector<int16_t> dates = {182, 365, 547, 730, 912, 1095};
  std::vector<int16_t> pay_dates = {189, 372, 554, 737, 919, 1102};
  int16_t nStrike = 6;
  int16_t upBarrierFlag = 0, downBarrierFlag = 1;
  std::vector<int16_t> bUpHitted = {0, 0, 0};
  int16_t bDownHitted = 0;
  double nTrials = 200;
  double max_loss = 1.0, lossGearing = 1.0;
  int16_t upsideFlag = 0;

  NoteDeal() { setLevels({0.85, 0.95, 1.0}); }

  // The same low, middle and high level for every underlying and observation.
  void setLevels(const std::vector<double>& lmh) {
    const std::size_t n = static_cast<std::size_t>(nStock) * nStrike;
    X1.assign(n, lmh[0]);
    X2.assign(n, lmh[1]);
    X3.assign(n, lmh[2]);
  }

  // A deterministic market: no volatility, zero drift curve, and a dividend of -growth so that
  // every level grows as S0 exp(growth d / 365). The discount curve is one par rate at 0.2 years,
  // whose zero rate is ln(1 + 0.2 s) / 0.2 at every time.
  void deterministic(const std::vector<double>& s0, double growth, double discountPar) {
    S0 = s0;
    nStock = static_cast<int16_t>(s0.size());
    t = {0.2};
    nt = 1;
    rf.assign(nStock, 0.0);
    rd = {discountPar};
    t_vol = {1.0};
    n_vol = 1;
    vol.assign(nStock, 0.0);
    rho.assign(static_cast<std::size_t>(nStock) * nStock, 0.0);
    for (int k = 0; k < nStock; ++k) rho[k * nStock + k] = 1.0;
    div.assign(nStock, -growth);
    bUpHitted.assign(nStock, 0);
    nTrials = 2;
  }

  // Observation schedule with flat terms.
  void schedule(const std::vector<int16_t>& obs, const std::vector<int16_t>& pay) {
    dates = obs;
    pay_dates = pay;
    nStrike = static_cast<int16_t>(obs.size());
    upBarrier.assign(nStrike, upBarrier.empty() ? 1.1 : upBarrier[0]);
    lowAmount.assign(nStrike, 1.0);
    midAmount.assign(nStrike, 1.0);
    highAmount.assign(nStrike, 1.0);
    periodCoupon.assign(nStrike + 1, 0.0);
  }

  double discountZero() const { return std::log(1.0 + 0.2 * rd[0]) / 0.2; }
  double df(int days) const { return std::exp(-discountZero() * days * 0.0027397260273972603); }

  // Calls an entry with arguments 1, (resultType or index), 3 .. 36 and then `more...`.
  template <typename Fn, typename... More>
  auto call(Fn fn, int16_t second, More... more) const {
    return fn(seed, second, S0.data(), pastFixings.data(), nAverage, nPastFixings, t.data(), rf.data(), rd.data(),
              nt, t_vol.data(), vol.data(), n_vol, rho.data(), div.data(), nStock, X1.data(), X2.data(), X3.data(),
              upBarrier.data(), downBarrier, lowAmount.data(), midAmount.data(), highAmount.data(),
              periodCoupon.data(), dates.data(), pay_dates.data(), nStrike, upBarrierFlag, downBarrierFlag,
              bUpHitted.data(), bDownHitted, nTrials, max_loss, lossGearing, upsideFlag, more...);
  }
};

// Output arrays, larger than any test deal needs, filled with a marker value.
struct Outputs {
  static constexpr double kMarker = -12345.0;
  std::vector<double> p = std::vector<double>(64, kMarker), cf = p, delta = p, gamma = p, vega = p,
                      crossGamma = std::vector<double>(256, kMarker);
  double price = kMarker;
};

}  // namespace tessel_test
