// The engine's scenario evaluation against a plain day-by-day evaluation of every scenario on its
// own multiplied paths: the results must agree to the last bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/par_curve.h"
#include "equity/step_down/deal.h"
#include "engine.h"
#include "equity/mc_core/market_grid.h"
#include "equity/mc_core/paths.h"
#include "note_deal.h"

namespace {

using namespace notes::tessel;
using notes::mc::Sign;
using tessel_test::NoteDeal;

// NoteDeal::call passes the export's arguments in order; the lambda drops the second (ResultType,
// given as 0) and builds RawDeal from the rest.
Deal viewOfNote(const NoteDeal& n) {
  return viewOf(n.call([](int16_t seed, int16_t, auto... rest) { return RawDeal{seed, rest...}; }, 0));
}

// Vectors are compared whole with operator==, so every element must match exactly.
struct Figures {
  double price = 0;
  std::vector<double> p, cf, delta, gamma, crossGamma;
};

// Sizes the outputs as Tessel_MC does and also requires the engine's return value of 1.
Figures engineFigures(const Deal& d, Mode mode) {
  Figures f;
  const std::size_t n = d.nStock;
  f.p.assign(d.nStrike + 2, 0), f.cf = f.p, f.delta.assign(n, 0), f.gamma = f.delta, f.crossGamma.assign(n * n, 0);
  EXPECT_EQ(monteCarloEngine(d, mode, {f.p, f.cf, &f.price, f.delta, f.gamma, f.crossGamma}), 1);
  return f;
}

// Every scenario evaluated day by day on materialised paths (valid calendars only).
class DayByDay {
 public:
  DayByDay(const Deal& d, Mode mode) : d_(d), mode_(mode) {}

  // Rebuilds each stage independently: zero curves, payment-day discount factors, the initial
  // knock-in state, antithetic paths from the same seed, and a plain payoff for every scenario on
  // every trial pair.
  Figures run() {
    const int n = d_.nStock;
    std::vector<double> zd(d_.nt), zf(d_.rf.size());
    notes::curve::parToZero(d_.t, d_.rd, zd, notes::curve::Bootstrap::TenorGrid);
    // Foreign zero curve k fills zf[k * nt, (k + 1) * nt).
    for (int k = 0; k < n; ++k)
      notes::curve::parToZero(d_.t, d_.rfRow(k), std::span(zf).subspan(k * d_.nt, d_.nt),
                              notes::curve::Bootstrap::TenorGrid);
    for (int j = 0; j < d_.nStrike; ++j)
      df_.push_back(notes::curve::discountFactor(d_.t, zd, d_.payDates[j] * notes::mc::kDayFraction));
    // For flag 1, a spot already at or below the barrier counts as knocked in before any path is
    // drawn.
    knockedIn_ = d_.bDownHitted == 1;
    if (d_.downBarrierFlag == 1)
      for (double s : d_.s0) knockedIn_ = knockedIn_ || s <= d_.downBarrier;
    // Paths run from day 0 to the last observation date, days + 1 closes each.
    const int days = d_.dates[d_.nStrike - 1];
    notes::mc::AntitheticPaths paths(notes::mc::cholesky(d_.rho, n),
                                     notes::mc::dailySteps(d_.t, zf, d_.tVol, d_.vol, d_.div, n, days));
    // Kinds per scenario, in the accumulator order.
    std::vector<std::vector<int>> scen{std::vector<int>(n, notes::mc::Base)};
    // The order must match scenarioList, because the Greek offsets below index into sums; with n =
    // 3 there are 1 + 3 + 3 + 4 x 3 + 3 + 3 = 25 scenarios.
    if (mode_ == Mode::BumpedGreeks) {
      auto single = [&](int kind) {
        for (int k = 0; k < n; ++k) {
          scen.emplace_back(n, notes::mc::Base);
          scen.back()[k] = kind;
        }
      };
      auto pair = [&](int a, int b) {
        for (int i = 0; i < n; ++i)
          for (int j = i + 1; j < n; ++j) {
            scen.emplace_back(n, notes::mc::Base);
            scen.back()[i] = a, scen.back()[j] = b;
          }
      };
      single(notes::mc::Up1), single(notes::mc::Down1);
      pair(notes::mc::Up10, notes::mc::Up10), pair(notes::mc::Up10, notes::mc::Down10);
      pair(notes::mc::Down10, notes::mc::Up10), pair(notes::mc::Down10, notes::mc::Down10);
      single(notes::mc::Up10), single(notes::mc::Down10);
    }
    std::vector<double> sums(scen.size(), 0.0), count(d_.nStrike + 2, 0.0), paid(count);
    notes::mc::PolarNormal normals;
    normals.next(d_.seed);
    // c counts antithetic pairs: nTrials 41 gives c = 0..20, 21 pairs, and each of the 42 payoffs
    // adds v / 41.
    for (double c = 0; c < d_.nTrials / 2; c += 1) {
      paths.simulate(normals, d_.s0);
      for (Sign sign : {Sign::Plus, Sign::Minus}) {
        // Materialise every kind of every underlying.
        kinds_.assign(n * notes::mc::kPathKinds, std::vector<double>(days + 1));
        for (int k = 0; k < n; ++k)
          for (int kind = 0; kind < notes::mc::kPathKinds; ++kind)
            for (int day = 0; day <= days; ++day) kinds_[k * notes::mc::kPathKinds + kind][day] = paths.close(sign, k, kind, day);
        for (std::size_t s = 0; s < scen.size(); ++s) {
          int outcome;
          double amount;
          const double v = payoff(scen[s], outcome, amount);
          sums[s] += v / d_.nTrials;
          // Outcome probabilities and paid amounts come from the base scenario only.
          if (s == 0) count[outcome] += 1, paid[outcome] += amount;
        }
      }
    }
    Figures f;
    f.price = sums[0] * 10000;
    f.p.resize(d_.nStrike + 2), f.cf.resize(d_.nStrike + 2);
    for (int j = 0; j < d_.nStrike + 2; ++j) f.p[j] = count[j] / d_.nTrials, f.cf[j] = 10000 * paid[j] / d_.nTrials;
    f.delta.assign(n, 0), f.gamma.assign(n, 0), f.crossGamma.assign(n * n, 0);
    if (mode_ == Mode::BumpedGreeks) {
      // P is twice the number of pairs, so each of the four pair groups holds P / 2 scenarios; for
      // n = 3, P = 6 and the x1.1 singles start at 1 + 6 + 12 = 19.
      const int P = n * (n - 1);
      for (int k = 0; k < n; ++k) {
        const double S = d_.s0[k];
        // 100 * 0.01 * S equals S, so delta is 5000 times the x1.01 minus x0.99 sum, over S.
        f.delta[k] = 5000 * (sums[1 + k] - sums[1 + n + k]) / (100 * 0.01 * S);
        // Second difference of the x1.1 and x0.9 runs around the base, over (0.1 S)^2.
        f.gamma[k] = (sums[1 + 2 * n + 2 * P + k] + sums[1 + 3 * n + 2 * P + k] - 2 * sums[0]) / ((0.1 * S) * (0.1 * S));
      }
      int q = 0;
      // With one underlying the loop is skipped, leaving crossGamma all zero, diagonal included.
      for (int l = 0; l < n && n >= 2; ++l) {
        f.crossGamma[l * n + l] = f.gamma[l];
        for (int m = l + 1; m < n; ++m, ++q) {
          const int base = 1 + 2 * n;
          // q walks pairs row by row; the groups sit at offsets 0, P/2, P and 3P/2 (up-up,
          // up-down, down-up, down-down), giving up-up + down-down - up-down - down-up.
          const double x = sums[base + q] + sums[base + 3 * P / 2 + q] - sums[base + P / 2 + q] - sums[base + P + q];
          f.crossGamma[l * n + m] = f.crossGamma[m * n + l] = 2500 * x / (10000 * 0.1 * 0.1 * d_.s0[l] * d_.s0[m]);
        }
      }
    }
    return f;
  }

 private:
  double close(const std::vector<int>& kind, int k, int day) const {
    return kinds_[k * notes::mc::kPathKinds + kind[k]][day];
  }
  double worstClose(const std::vector<int>& kind, int day) const {
    double m = close(kind, 0, day);
    for (int k = 1; k < d_.nStock; ++k) m = std::min(m, close(kind, k, day));
    return m;
  }
  // For j = 0 with past fixings the window is the fixings plus the last nAverage - nPastFixings
  // days; nAverage 5 and 2 fixings add days dates[0] - 2 .. dates[0], five values over 5.
  double worstAverage(const std::vector<int>& kind, int j) const {
    double w = 0;
    for (int k = 0; k < d_.nStock; ++k) {
      double sum = 0;
      int from = d_.dates[j] - d_.nAverage + 1;
      if (j == 0 && d_.nPastFixings > 0) {
        for (double x : d_.fixingsRow(k)) sum += x;
        from = d_.dates[0] - (d_.nAverage - d_.nPastFixings) + 1;
      }
      for (int day = from; day <= d_.dates[j]; ++day) sum += close(kind, k, day);
      const double a = sum / d_.nAverage;
      w = k == 0 ? a : std::min(w, a);
    }
    return w;
  }

  // Period j covers the days after the previous observation (day 1 for j = 0) up to dates[j].
  double payoff(const std::vector<int>& kind, int& outcome, double& amount) const {
    const int n = d_.nStock, last = d_.nStrike - 1;
    double v = 0, w = 0;
    bool kappa = knockedIn_;
    for (int j = 0; j <= last; ++j) {
      const int prev = j == 0 ? 0 : d_.dates[j - 1];
      bool up = false;
      // Flag 0 needs the worst close to reach the barrier on one day; otherwise each underlying
      // must reach it on some day of the period, or be marked as hit in the first period.
      if (d_.upBarrierFlag == 0) {
        for (int day = prev + 1; day <= d_.dates[j] && !up; ++day) up = worstClose(kind, day) >= d_.upBarrier[j];
      } else {
        up = true;
        for (int k = 0; k < n; ++k) {
          bool counts = j == 0 && d_.bUpHitted[k] == 1;
          for (int day = prev + 1; day <= d_.dates[j]; ++day) counts = counts || close(kind, k, day) >= d_.upBarrier[j];
          up = up && counts;
        }
      }
      if (up) {
        v += df_[j] * d_.highAmount[j];
        outcome = j, amount = d_.highAmount[j];
        return v;
      }
      w = worstAverage(kind, j);
      const std::span<const double> levels[3] = {d_.x3, d_.x2, d_.x1};
      const std::span<const double> amounts[3] = {d_.highAmount, d_.midAmount, d_.lowAmount};
      // Tiers are tried from x3 with highAmount down to x1 with lowAmount; level k * nStrike + j
      // is underlying k's level at observation j.
      for (int tier = 0; tier < 3; ++tier) {
        bool met = true;
        for (int k = 0; k < n; ++k) met = met && w >= levels[tier][k * d_.nStrike + j];
        if (met) {
          amount = amounts[tier][j];
          // Amount 1.0 with w = 1.2 gives 1 + max(0, 0.2) = 1.2.
          if (j == last && d_.upsideFlag == 1) amount = 1 + std::max(0.0, amount * (w - 1));
          v += df_[j] * amount;
          outcome = j;
          return v;
        }
      }
      if (j < last) v += df_[j] * d_.periodCoupon[j];
    }
    const int T = d_.dates[last];
    bool loss = false;
    if (d_.downBarrierFlag == 1 || d_.downBarrierFlag == 3) {
      // Flags 1 and 3 scan every day from 0 to T, flag 2 only day T; other flags pay 1 +
      // periodCoupon[nStrike] in the loss slot when the final worst average is at or below the
      // barrier.
      for (int day = 0; day <= T && !kappa; ++day) kappa = worstClose(kind, day) <= d_.downBarrier;
      loss = kappa;
    } else if (d_.downBarrierFlag == 2) {
      loss = kappa || worstClose(kind, T) <= d_.downBarrier;
    } else if (w <= d_.downBarrier) {
      amount = 1 + d_.periodCoupon[d_.nStrike], outcome = d_.nStrike + 1;
      return v + df_[last] * amount;
    }
    if (!loss) {
      amount = 1 + d_.periodCoupon[last], outcome = d_.nStrike;
    } else {
      const double wl = worstAverage(kind, last);
      if (d_.downBarrierFlag == 3 && wl >= d_.downBarrier) {
        amount = 1 + d_.periodCoupon[d_.nStrike], outcome = d_.nStrike;
      } else {
        // lossGearing 1.5, wl 0.8, coupon 0.05 and maxLoss 0.4 give max(1 - 0.3 + 0.05, 0.6) =
        // 0.75.
        amount = std::max(1 + d_.lossGearing * (wl - 1) + d_.periodCoupon[d_.nStrike], 1 - d_.maxLoss);
        outcome = d_.nStrike + 1;
      }
    }
    return v + df_[last] * amount;
  }

  const Deal& d_;
  Mode mode_;
  std::vector<double> df_;
  bool knockedIn_ = false;
  std::vector<std::vector<double>> kinds_;
};

// EXPECT_EQ on doubles and vectors allows no tolerance, which is the bit-for-bit demand.
void expectSame(const Figures& a, const Figures& b, const char* what) {
  EXPECT_EQ(a.price, b.price) << what;
  EXPECT_EQ(a.p, b.p) << what;
  EXPECT_EQ(a.cf, b.cf) << what;
  EXPECT_EQ(a.delta, b.delta) << what;
  EXPECT_EQ(a.gamma, b.gamma) << what;
  EXPECT_EQ(a.crossGamma, b.crossGamma) << what;
}

TEST(TesselEngine, ScenariosMatchTheDayByDayEvaluationBitForBit) {
  struct Case {
    const char* what;
    void (*set)(NoteDeal&);
  } cases[] = {
      {"worst-of barrier, knock-in watched daily",
       [](NoteDeal& d) { d.upBarrier.assign(6, 1.04), d.downBarrier = 0.75; }},
      {"each underlying touches, averaged with past fixings, type 3, upside",
       [](NoteDeal& d) {
         d.upBarrierFlag = 1, d.bUpHitted = {1, 0, 0}, d.downBarrierFlag = 3, d.downBarrier = 0.8;
         d.nAverage = 5, d.nPastFixings = 2, d.pastFixings = {1.0, 1.01, 0.97, 0.96, 1.02, 1.05};
         d.upsideFlag = 1, d.upBarrier.assign(6, 1.03);
       }},
      {"two underlyings, barrier near 1, closing knock-in",
       [](NoteDeal& d) {
         d.nStock = 2, d.S0 = {1.0, 1.02}, d.rf.resize(6), d.vol.resize(6), d.div.resize(2);
         d.rho = {1.0, 0.9, 0.9, 1.0}, d.bUpHitted = {0, 0};
         d.setLevels({0.9, 0.97, 1.02});
         d.upBarrier.assign(6, 1.01), d.downBarrierFlag = 2, d.downBarrier = 0.9, d.lossGearing = 1.5;
         d.max_loss = 0.4, d.periodCoupon = {0.02, 0.02, 0.02, 0.02, 0.02, 0.05, 0.01};
       }},
      {"one underlying, no knock-in watch",
       [](NoteDeal& d) {
         d.nStock = 1, d.S0 = {0.97}, d.rf.resize(3), d.vol.resize(3), d.div.resize(1), d.rho = {1.0};
         d.bUpHitted = {0}, d.setLevels({0.9, 1.0, 1.1}), d.downBarrierFlag = 0, d.downBarrier = 0.85;
         d.upBarrier.assign(6, 1.08), d.periodCoupon.assign(7, 0.015);
       }},
      {"perfectly correlated pair among four, already knocked in",
       [](NoteDeal& d) {
         // Four underlyings give 41 scenarios and 625 kind combinations, within both limits, so
         // the engine marks the barrier through its lookup table.
         d.nStock = 4, d.S0 = {1.0, 1.0, 0.98, 1.03}, d.bUpHitted = {0, 0, 0, 0};
         d.rf = {0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02};
         d.vol = {0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.3, 0.3, 0.3, 0.15, 0.15, 0.15};
         d.div = {0, 0, 0.01, 0.02};
         d.rho = {1, 1, 0.3, 0.2, 1, 1, 0.3, 0.2, 0.3, 0.3, 1, 0.5, 0.2, 0.2, 0.5, 1};
         d.setLevels({0.8, 0.9, 1.0}), d.bDownHitted = 1, d.upBarrier.assign(6, 1.06);
         d.nAverage = 3;
       }},
      {"six underlyings (more scenarios than the barrier table holds), barrier near 1",
       [](NoteDeal& d) {
         // 1 + 12 + 4 x 15 + 12 = 85 scenarios exceed 64 bits, so the engine leaves its table
         // empty and takes the per-day candidate search.
         const int n = 6;
         d.nStock = n, d.S0 = {1.0, 0.99, 1.01, 1.0, 0.98, 1.02}, d.bUpHitted.assign(n, 0);
         d.rf.clear(), d.vol.clear();
         for (int k = 0; k < n; ++k) {
           d.rf.insert(d.rf.end(), {0.02 + 0.002 * k, 0.022, 0.025});
           d.vol.insert(d.vol.end(), {0.15 + 0.02 * k, 0.16, 0.17});
         }
         d.div.assign(n, 0.01);
         d.rho.assign(n * n, 0.35);
         for (int k = 0; k < n; ++k) d.rho[k * n + k] = 1.0;
         d.setLevels({0.85, 0.95, 1.0}), d.upBarrier.assign(6, 1.02);
       }},
  };
  for (const Case& c : cases) {
    NoteDeal note;
    note.nTrials = 41;
    c.set(note);
    const Deal deal = viewOfNote(note);
    // Each case is checked in both modes against a fresh reference, whose state holds a single
    // run.
    for (Mode mode : {Mode::PriceOnly, Mode::BumpedGreeks}) {
      DayByDay reference(deal, mode);
      expectSame(engineFigures(deal, mode), reference.run(), c.what);
    }
  }
}

}  // namespace
