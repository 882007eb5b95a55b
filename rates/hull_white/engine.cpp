/*
 * Simulates the two-factor note in two stages. layOut first builds everything the paths share: the
 * merged time grid with per-step shocks, swap-bond coefficients at the observation points,
 * per-coupon discount data, and the calls mapped onto coupons. runEngine then draws the paths from
 * a single PolarNormal stream, so each path's draws depend on every path before it. Each path
 * steps the correlated factors and reads the swap rates where observations fall, feeding them to
 * the CouponRule. It then rolls the cash flows back through per-period growth factors. The
 * rolled-back value and the path discount at each call's coupon are stored for valueIssuerCall.
 */
#include "rates/hull_white/engine.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "common/notes_math.h"
#include "rates/hull_white/random.h"

namespace notes::hw {

double RegimeCoupon::rate(std::size_t p, double rate1, double rate2) const {
  const double X = gearing1[p] * rate1 + gearing2[p] * rate2 + shift[p];
  // X equal to upper falls in regime 1; a NaN X fails both comparisons and lands in regime 2.
  const std::size_t regime = X < lower[p] ? 0 : X <= upper[p] ? 1 : 2;
  return slope[regime][p] * X + constant[regime][p];
}

namespace {

// A call that remains: the coupon it belongs to and its price.
struct RemainingCall {
  std::size_t coupon;
  double price;
};

// The Hull-White bond prices A exp(-B x) of one index's swap, read at one time.
struct SwapBonds {
  std::vector<double> A, B;
  double annuityPeriod = 0.0;  // the index's period length under its day count

  // The par rate is (1 - P_n) / (period x sum of P_i), where the last bond of the loop is P_n.
  double rate(double x) const {
    if (A.empty()) return 0.0;
    double sum = 0.0, last = 0.0;
    for (std::size_t i = 0; i < A.size(); ++i) {
      last = A[i] * math::exp(-B[i] * x);
      sum += last;
    }
    const double annuity = annuityPeriod * sum;
    return annuity == 0.0 ? 0.0 : (1.0 - last) / annuity;
  }
};

SwapBonds swapBonds(const EngineFactor& f, double t) {
  SwapBonds bonds;
  const int n = std::max(f.index.periods, 0);
  bonds.A.resize(static_cast<std::size_t>(n));
  bonds.B.resize(bonds.A.size());
  for (int i = 1; i <= n; ++i) {
    // The bonds mature at the index's fixed dates t + i x periodYears, i = 1 .. periods. B uses
    // the unadjusted period length; only the annuity uses the day-count-adjusted one.
    const double T = t + i * f.index.periodYears;
    bonds.A[static_cast<std::size_t>(i - 1)] = bondA(f.model, f.curve, t, T);
    bonds.B[static_cast<std::size_t>(i - 1)] = bondB(f.model.meanReversion, t, T);
  }
  bonds.annuityPeriod = dayCountAdjusted(f.index.periodYears, f.index.dayCountCode);
  return bonds;
}

// Everything a path needs that does not depend on its random numbers.
struct Layout {
  std::size_t first = 0;  // S0
  std::size_t periods = 0;
  // Per remaining coupon k (indexed from 0 = S0): its rounded day after v, D_k and V_k / 2.
  std::vector<double> couponDay, discount, halfVariance;
  // Per grid point j.
  std::vector<double> roundedDay;            // nint(365 t_j)
  std::vector<double> step;                  // t_(j+1) - t_j
  std::vector<double> shock1, shock2;        // sigma sqrt(dt) of each factor for the step from t_j
  std::vector<std::size_t> obsBegin, obsEnd;  // observations read at t_j, in `order`
  std::vector<std::size_t> bondsAt;          // index into `bonds`, when observations lie on t_j
  std::vector<std::size_t> order;            // observations by day
  std::vector<std::array<SwapBonds, 2>> bonds;
  std::vector<RemainingCall> calls;
};

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

double daysAfter(double date, double v) {
  const double days = date - v;
  return days > 0.0 ? days : 0.0;  // a past (or undefined) date is read at the valuation date
}

Layout layOut(const EngineInputs& in) {
  Layout L;
  const double v = in.valuationDate;
  const auto dates = in.couponDates;
  L.first = firstRemainingPeriod(dates, v);
  L.periods = dates.size();
  const Factor& discountFactor = in.factors[0].model;

  // The grid always starts at day 0.
  std::vector<double> events{0.0};
  for (std::size_t k = L.first; k < L.periods; ++k) {
    const double day = daysAfter(dates[k], v);
    const double tau = day * kDayFraction;
    events.push_back(day);
    // The per-coupon vectors are indexed from S0, that is, k - first.
    L.couponDay.push_back(nearestWhole(day));
    L.discount.push_back(in.discountCurve.discountFactor(tau));
    // The convexity term uses factor 1's model only, matching the integral of x in the paths.
    L.halfVariance.push_back(0.5 * integratedVariance(discountFactor, 0.0, tau));
  }

  for (std::size_t o = 0; o < in.observations.size(); ++o) {
    const Observation& obs = in.observations[o];
    // Observations on day 0 or before, a NaN day, or a period outside the remaining ones are
    // dropped.
    if (obs.day > 0.0 && obs.period >= L.first && obs.period < L.periods) L.order.push_back(o);
  }
  // Equal days keep their input order, so under Accrual::Replace the later listed observation
  // wins.
  std::stable_sort(L.order.begin(), L.order.end(), [&](std::size_t a, std::size_t b) {
    return in.observations[a].day < in.observations[b].day;
  });
  for (std::size_t o : L.order) events.push_back(in.observations[o].day);

  const std::size_t calls = std::min(in.callDates.size(), in.callPrices.size());
  for (std::size_t c = 0; c < calls; ++c) {
    // Unlike coupon days, the call day is not clamped; the negated test also drops a NaN day.
    const double day = in.callDates[c] - v;
    if (!(day >= 0.0)) continue;
    const double rounded = nearestWhole(day);
    for (std::size_t k = 0; k < L.couponDay.size(); ++k) {
      // Matching is on rounded days, so a call 0.4 days after a coupon still belongs to that
      // coupon.
      if (L.couponDay[k] >= rounded) {
        L.calls.push_back({L.first + k, in.callPrices[c]});
        events.push_back(day);
        break;
      }
    }
  }

  std::sort(events.begin(), events.end());
  // Only exactly equal days merge; days 10.0 and 10.2 stay two points with the same rounded day.
  events.erase(std::unique(events.begin(), events.end()), events.end());
  const std::size_t G = events.size();
  L.roundedDay.resize(G);
  L.step.assign(G, 0.0);
  L.shock1.assign(G, 0.0);
  L.shock2.assign(G, 0.0);
  L.obsBegin.assign(G, 0);
  L.obsEnd.assign(G, 0);
  L.bondsAt.assign(G, kNone);
  std::size_t o = 0;
  for (std::size_t j = 0; j < G; ++j) {
    const double t = events[j] * kDayFraction;
    L.roundedDay[j] = nearestWhole(365.0 * t);
    // The last point has no step, so its step and shocks stay 0.
    if (j + 1 < G) {
      const double dt = events[j + 1] * kDayFraction - t;
      L.step[j] = dt;
      L.shock1[j] = in.factors[0].model.volatility.at(t) * std::sqrt(dt);
      L.shock2[j] = in.factors[1].model.volatility.at(t) * std::sqrt(dt);
    }
    L.obsBegin[j] = o;
    while (o < L.order.size() && in.observations[L.order[o]].day == events[j]) ++o;
    L.obsEnd[j] = o;
    if (L.obsEnd[j] > L.obsBegin[j]) {
      // Bond coefficients are built only at points that carry observations.
      L.bondsAt[j] = L.bonds.size();
      L.bonds.push_back({swapBonds(in.factors[0], t), swapBonds(in.factors[1], t)});
    }
  }
  return L;
}

}  // namespace

EngineResult runEngine(const EngineInputs& in) {
  EngineResult result;
  if (in.couponDates.empty() || in.paths == 0 || in.coupon == nullptr) return result;
  const Layout L = layOut(in);
  const std::size_t N = L.periods, S0 = L.first, G = L.roundedDay.size(), P = in.paths, Q = L.calls.size();
  const double a1 = in.factors[0].model.meanReversion, a2 = in.factors[1].model.meanReversion;
  const double rho = std::clamp(in.correlation, -1.0, 1.0);
  const double rhoBar = std::sqrt(1.0 - rho * rho);

  std::vector<double> coupon(N), growth(N), value(N + 1), discounted(N);
  // Each call has its own row of P values, read as q x P + p.
  std::vector<double> Y(Q * P), W(Q * P);
  PolarNormal normal(in.seed);
  double straightSum = 0.0;

  for (std::size_t p = 0; p < P; ++p) {
    // The factors restart at 0 on each path while the generator stream continues.
    double x = 0.0, y = 0.0, integral = 0.0;
    // Coupons before S0 stay 0 and are never paid.
    std::fill(coupon.begin(), coupon.end(), 0.0);

    const auto observe = [&](std::size_t j) {
      if (L.bondsAt[j] == kNone) return;
      const auto& bonds = L.bonds[L.bondsAt[j]];
      const double rate1 = bonds[0].rate(x), rate2 = bonds[1].rate(y);
      for (std::size_t i = L.obsBegin[j]; i < L.obsEnd[j]; ++i) {
        const Observation& obs = in.observations[L.order[i]];
        const double amount = in.coupon->rate(obs.period, rate1, rate2) * obs.yearFraction;
        coupon[obs.period] = in.accrual == Accrual::Add ? coupon[obs.period] + amount : amount;
      }
    };

    std::size_t j = 0;
    double previous = 1.0;
    for (std::size_t k = S0; k < N; ++k) {
      const std::size_t r = k - S0;
      // Stepping stops at the first point whose rounded day reaches the coupon day, where df is
      // read. For points 0, 30, 91 and coupon day 91, points 0 and 30 are observed and stepped
      // from, and point 91's observations wait for the next period or the final observe.
      while (j + 1 < G && L.roundedDay[j] < L.couponDay[r]) {
        observe(j);
        const double z1 = normal.next();
        const double z2 = normal.next();
        const double dt = L.step[j];
        x = x - a1 * x * dt + L.shock1[j] * z1;
        y = y - a2 * y * dt + L.shock2[j] * (rho * z1 + rhoBar * z2);
        // The integral uses the factor after the step, a right-end rule.
        integral = integral + dt * x;
        ++j;
      }
      const double df = L.discount[r] * math::exp(-L.halfVariance[r] - integral);
      // Growth is the ratio of consecutive path discount factors; the first one discounts from v.
      growth[k] = k == S0 ? df : df / previous;
      previous = df;
    }
    observe(j);  // an observation on the last coupon date fixes the last period
    // This is added after the observations, so Accrual::Replace cannot erase it.
    coupon[S0] += in.currentPeriodAccrued;

    value[N] = 1.0;  // the principal
    // value[k] is the worth at coupon k - 1's date, or at v for S0, of everything from coupon k
    // on. With one period left, value[S0] = (1 + coupon) x df.
    for (std::size_t k = N; k-- > S0;) value[k] = (value[k + 1] + coupon[k]) * growth[k];
    straightSum += value[S0];

    double cumulative = 1.0;  // G_S0 x ... x G_k: the path's discount factor to coupon k
    for (std::size_t k = S0; k < N; ++k) {
      cumulative *= growth[k];
      discounted[k] = cumulative;
    }
    for (std::size_t q = 0; q < Q; ++q) {
      const std::size_t c = L.calls[q].coupon;
      // value[c + 1] is what the note is worth at coupon c's date after coupon c is paid, which is
      // what the issuer gives up against the call price.
      Y[q * P + p] = value[c + 1];
      W[q * P + p] = discounted[c];
    }
  }
  // The straight value is the plain path average of value[S0].
  result.straight = straightSum / static_cast<double>(P);

  if (Q > 0) {
    std::vector<double> strikes(Q);
    for (std::size_t q = 0; q < Q; ++q) strikes[q] = L.calls[q].price;
    const CallValuation call = valueIssuerCall(Y, W, strikes, P);
    result.call = call.value;
    // The sink runs only when it was set and at least one call remains.
    if (in.exerciseSink) in.exerciseSink(ExerciseMatrix{call.firstExercise, Q}, call.value);
  }
  return result;
}

}  // namespace notes::hw
