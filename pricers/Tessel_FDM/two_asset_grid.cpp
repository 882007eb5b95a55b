#include "two_asset_grid.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "common/notes_math.h"
#include "day_transform.h"
#include "market.h"
#include "note_rules.h"
#include "notes/notes_util.h"
#include "vega_bump.h"

namespace notes::fdm {
namespace {

// Node coordinates N[j] = (j - M) h, j = 0 .. 2M, h = kGridHalfWidth / M, the same on both axes.
struct GridNodes {
  int half, last;
  double spacing;
  std::vector<double> at;

  explicit GridNodes(int gridHalf)
      : half(gridHalf), last(2 * gridHalf), spacing(kGridHalfWidth / gridHalf), at(last + 1) {
    for (int j = 0; j <= last; ++j) at[j] = (j - half) * spacing;
  }

  // The read-out cell of a coordinate: the first p in 2 .. 2M-3 with N[p] <= x <= N[p+1]; 2 at or
  // below N[2] and 2M-2 at or above N[2M-2], so that the differences at the cell's corners, one
  // node further out, stay on the grid.
  int cellOf(double x) const {
    if (!(x > at[2])) return 2;
    if (x >= at[last - 2]) return last - 2;
    int p = 2;
    while (!(at[p] <= x && x <= at[p + 1])) ++p;
    return p;
  }
};

// Values on the (2M + 1)^2 nodes, row p (the xi index) after row p, with the row pointers that
// notes_util's line solver takes.
class SquareGrid {
 public:
  explicit SquareGrid(int size) : values_(static_cast<std::size_t>(size) * size), rows_(size) {
    for (int p = 0; p < size; ++p) rows_[p] = values_.data() + static_cast<std::size_t>(p) * size;
  }
  SquareGrid(const SquareGrid&) = delete;
  SquareGrid& operator=(const SquareGrid&) = delete;

  double* operator[](int p) { return rows_[p]; }
  const double* operator[](int p) const { return rows_[p]; }
  double** rows() { return rows_.data(); }

 private:
  std::vector<double> values_;
  std::vector<double*> rows_;
};

// The edge nodes extrapolated linearly from the two nearest nodes inside: first the edge rows,
// then the edge columns of every row, corners included.
void extrapolateEdges(SquareGrid& g, int last) {
  for (int q = 1; q < last; ++q) {
    g[0][q] = 2.0 * g[1][q] - g[2][q];
    g[last][q] = 2.0 * g[last - 1][q] - g[last - 2][q];
  }
  for (int p = 0; p <= last; ++p) {
    double* row = g[p];
    row[0] = 2.0 * row[1] - row[2];
    row[last] = 2.0 * row[last - 1] - row[last - 2];
  }
}

// One calendar day of the heat equation, backwards: a half-step implicit along xi and explicit
// along eta, then one implicit along eta and explicit along xi (a Peaceman-Rachford step). Both
// solve the same tridiagonal system on every interior line, whose end rows take the value beyond
// the end as the linear extrapolation of the two nodes inside. notes_util solves along the first
// index, so the second half-step works on the transposed grid.
class HeatStep {
 public:
  explicit HeatStep(const GridNodes& nodes)
      : last_(nodes.last),
        lambda_(kDayFraction / (nodes.spacing * nodes.spacing)),
        lower_(last_, -lambda_),
        diagonal_(last_, 2.0 * (lambda_ + 1.0)),
        upper_(last_, -lambda_),
        half_(last_ + 1),
        transposed_(last_ + 1) {
    const int m = last_ - 1;
    diagonal_[1] += 2.0 * lower_[1];
    upper_[1] -= lower_[1];
    diagonal_[m] += 2.0 * upper_[m];
    lower_[m] -= upper_[m];
  }

  void apply(SquareGrid& g) {
    const int m = last_ - 1;
    const double l = lambda_;
    for (int p = 1; p <= m; ++p) {
      const double* in = g[p];
      double* out = half_[p];
      for (int q = 1; q <= m; ++q) out[q] = 2.0 * in[q] + l * (in[q + 1] + in[q - 1] - 2.0 * in[q]);
    }
    solveLines(half_);
    extrapolateEdges(half_, last_);

    for (int p = 1; p <= m; ++p) {
      const double* above = half_[p - 1];
      const double* in = half_[p];
      const double* below = half_[p + 1];
      for (int q = 1; q <= m; ++q) transposed_[q][p] = 2.0 * in[q] + l * (above[q] + below[q] - 2.0 * in[q]);
    }
    solveLines(transposed_);
    for (int p = 1; p <= m; ++p) {
      double* out = g[p];
      for (int q = 1; q <= m; ++q) out[q] = transposed_[q][p];
    }
    extrapolateEdges(g, last_);
  }

 private:
  void solveLines(SquareGrid& g) {
    UtilTridiagLines(lower_.data(), diagonal_.data(), upper_.data(), g.rows(), last_ - 1, last_);
  }

  int last_;
  double lambda_;
  std::vector<double> lower_, diagonal_, upper_;  // 1 .. 2M-1; entry 0 unused
  SquareGrid half_, transposed_;
};

// The worst level min(S1, S2) at every node under a day's axes. The axes move only with the
// volatilities, so the levels are recomputed only on the days the axes change.
class WorstLevels {
 public:
  explicit WorstLevels(const GridNodes& nodes) : nodes_(nodes), levels_(nodes.last + 1) {}

  const SquareGrid& under(const DayTransform& t) {
    if (axes_ && axes_->sameAxes(t)) return levels_;
    axes_ = t;
    for (int p = 0; p <= nodes_.last; ++p)
      for (int q = 0; q <= nodes_.last; ++q) {
        const double xi = nodes_.at[p], eta = nodes_.at[q];
        levels_[p][q] = std::min(math::exp(t.logLevel1(xi, eta)), math::exp(t.logLevel2(xi, eta)));
      }
    return levels_;
  }

 private:
  const GridNodes& nodes_;
  SquareGrid levels_;
  std::optional<DayTransform> axes_;
};

// The factor e = exp(-alpha xi - beta eta - gamma day dt) between a node's value and its stored u,
// kept as its xi part, its eta part and its time part.
class NodeFactors {
 public:
  explicit NodeFactors(const GridNodes& nodes) : nodes_(nodes), alongXi_(nodes.last + 1), alongEta_(nodes.last + 1) {}

  void set(const DayTransform& t, int day) {
    for (int j = 0; j <= nodes_.last; ++j) {
      alongXi_[j] = math::exp(-t.alpha * nodes_.at[j]);
      alongEta_[j] = math::exp(-t.beta * nodes_.at[j]);
    }
    inTime_ = math::exp(-t.gamma * day * kDayFraction);
  }
  double at(int p, int q) const { return alongXi_[p] * alongEta_[q] * inTime_; }

 private:
  const GridNodes& nodes_;
  std::vector<double> alongXi_, alongEta_;
  double inTime_ = 1.0;
};

// The two states of the note on the grid; a state that nobody reads is not kept (null).
struct States {
  SquareGrid* notKnocked;
  SquareGrid* knocked;
};

// What one day of the sweep does at every node, edges included, in this order: the knock-in watch,
// an observation (the tier reached redeems, else the period coupon is added), and the early
// redemption at the period's up barrier. Values are stored as u = e V.
struct DayEvents {
  bool watch;
  int observation;             // -1 when no observation falls on the day
  double observationDiscount;  // DF(payment day) / DF(observation day) of that observation
  int period;                  // the observation whose up barrier is watched
  double earlyDiscount;        // DF(its payment day) / DF(day)
};

void applyEvents(const DayEvents& ev, const NoteTerms& terms, const SquareGrid& worst, const NodeFactors& factor,
                 const States& states, int last) {
  const double upBarrier = terms.upBarrier[ev.period];
  const double early = terms.highAmount[ev.period];
  for (int p = 0; p <= last; ++p) {
    const double* w = worst[p];
    double* a = states.notKnocked ? (*states.notKnocked)[p] : nullptr;
    double* b = states.knocked ? (*states.knocked)[p] : nullptr;
    const auto setBoth = [&](int q, double v) {
      if (a) a[q] = v;
      if (b) b[q] = v;
    };
    for (int q = 0; q <= last; ++q) {
      if (ev.watch && a && b && w[q] <= terms.kiBarrier) a[q] = b[q];
      if (ev.observation >= 0) {
        const double scale = ev.observationDiscount * factor.at(p, q);
        if (const auto amount = redemptionAt(terms, ev.observation, w[q])) {
          setBoth(q, scale * *amount);
        } else {
          const double coupon = scale * terms.periodCoupon[ev.observation];
          if (a) a[q] += coupon;
          if (b) b[q] += coupon;
        }
      }
      if (w[q] >= upBarrier) setBoth(q, ev.earlyDiscount * factor.at(p, q) * early);
    }
  }
}

std::vector<DayTransform> dailyTransforms(const TwoAssetMarket& m, const ZeroCurve& discount, int days) {
  const std::vector<double> drift1 = ZeroCurve(m.curveTenors, m.driftRates1).dailyRates(days);
  const std::vector<double> drift2 = ZeroCurve(m.curveTenors, m.driftRates2).dailyRates(days);
  const std::vector<double> rate = discount.dailyRates(days);
  const std::vector<double> vol1 = dailyVols(m.volTenors, m.vols1, days);
  const std::vector<double> vol2 = dailyVols(m.volTenors, m.vols2, days);
  std::vector<DayTransform> t(days);
  for (int i = 0; i < days; ++i)
    t[i] = dayTransform({vol1[i], vol2[i], m.correlation, drift1[i] - m.dividendYield1,
                         drift2[i] - m.dividendYield2, rate[i]});
  return t;
}

// u and its central differences at node (p, q), over one node on each side.
struct Local {
  double u, xi, eta, xixi, etaeta, xieta;
};

Local localAt(const SquareGrid& g, int p, int q, double h) {
  const double u = g[p][q];
  return {u,
          (g[p + 1][q] - g[p - 1][q]) / (2.0 * h),
          (g[p][q + 1] - g[p][q - 1]) / (2.0 * h),
          (g[p + 1][q] + g[p - 1][q] - 2.0 * u) / (h * h),
          (g[p][q + 1] + g[p][q - 1] - 2.0 * u) / (h * h),
          (g[p + 1][q + 1] - g[p + 1][q - 1] - g[p - 1][q + 1] + g[p - 1][q - 1]) / (4.0 * h * h)};
}

// u and its differences interpolated bilinearly inside the cell (p, q), then turned into the value
// and its derivatives in the levels: V = E0 u with E0 = exp(alpha xi + beta eta), then the chain
// rule through xi(S1, S2) and eta(S1, S2).
TwoAssetResult readOut(const SquareGrid& g, const GridNodes& nodes, const DayTransform& t, double level1,
                       double level2) {
  const double x1 = math::log(level1), x2 = math::log(level2);
  const double xi0 = t.xi(x1, x2), eta0 = t.eta(x1, x2);
  const int p = nodes.cellOf(xi0), q = nodes.cellOf(eta0);
  const double h = nodes.spacing;
  const double wXi = (xi0 - nodes.at[p]) / h, wEta = (eta0 - nodes.at[q]) / h;
  const Local c00 = localAt(g, p, q, h), c10 = localAt(g, p + 1, q, h), c01 = localAt(g, p, q + 1, h),
              c11 = localAt(g, p + 1, q + 1, h);
  const auto mix = [&](double Local::*f) {
    return (1.0 - wXi) * (1.0 - wEta) * c00.*f + wXi * (1.0 - wEta) * c10.*f + (1.0 - wXi) * wEta * c01.*f +
           wXi * wEta * c11.*f;
  };
  const double u = mix(&Local::u), uXi = mix(&Local::xi), uEta = mix(&Local::eta), uXiXi = mix(&Local::xixi),
               uEtaEta = mix(&Local::etaeta), uXiEta = mix(&Local::xieta);

  // The value and its derivatives in xi and eta.
  const double a = t.alpha, b = t.beta;
  const double e0 = math::exp(a * xi0 + b * eta0);
  const double vXi = e0 * (uXi + a * u);
  const double vEta = e0 * (uEta + b * u);
  const double vXiXi = e0 * (uXiXi + 2.0 * a * uXi + a * a * u);
  const double vEtaEta = e0 * (uEtaEta + 2.0 * b * uEta + b * b * u);
  const double vXiEta = e0 * (uXiEta + a * uEta + b * uXi + a * b * u);

  // First and second derivatives of xi and eta in the levels (the mixed ones are 0).
  const double k = t.cosTheta, s = t.sinTheta;
  const double xi1 = k / (t.scaleXi * level1), xi2 = s / (t.scaleXi * level2);
  const double eta1 = -s / (t.scaleEta * level1), eta2 = k / (t.scaleEta * level2);
  const double xi11 = -xi1 / level1, xi22 = -xi2 / level2;
  const double eta11 = -eta1 / level1, eta22 = -eta2 / level2;

  const double v1 = vXi * xi1 + vEta * eta1;
  const double v2 = vXi * xi2 + vEta * eta2;
  const double v11 = vXiXi * xi1 * xi1 + 2.0 * vXiEta * xi1 * eta1 + vEtaEta * eta1 * eta1 + vXi * xi11 + vEta * eta11;
  const double v22 = vXiXi * xi2 * xi2 + 2.0 * vXiEta * xi2 * eta2 + vEtaEta * eta2 * eta2 + vXi * xi22 + vEta * eta22;
  const double v12 = vXiXi * xi1 * xi2 + vXiEta * (xi1 * eta2 + xi2 * eta1) + vEtaEta * eta1 * eta2;
  return {10000.0 * e0 * u, 100.0 * v1, 100.0 * v2, v11, v22, v12};
}

}  // namespace

TwoAssetResult priceTwoAsset(const TwoAssetMarket& market, const NoteTerms& terms, int gridHalf) {
  const int n = terms.nObs();
  if (n < 1 || gridHalf < kMinGridHalf || gridHalf > kMaxGridHalf) return {};

  const bool knockedIn =
      terms.knockedIn != 0 || market.level1 <= terms.kiBarrier || market.level2 <= terms.kiBarrier;
  const ZeroCurve discount(market.curveTenors, market.discountRates);
  if (terms.redeemedFlag != 0) return {discount.discountFactor(terms.payDays[0]) * terms.highAmount[0] * 10000.0};

  const int maturity = terms.maturityDay();
  const int days = std::max(maturity, 0);
  // Day 0's transform reads the result out even when no day is stepped.
  const std::vector<DayTransform> transforms = dailyTransforms(market, discount, std::max(days, 1));

  // The read-out takes the knocked-in state only for a watched note that is already knocked in.
  // That state never depends on the other one, and the other one needs it only through the daily
  // watch, so a state nobody reads is not stepped.
  const bool readKnocked = terms.kiWatch != 0 && knockedIn;
  const GridNodes nodes(gridHalf);
  std::optional<SquareGrid> notKnockedGrid, knockedGrid;
  if (!readKnocked) notKnockedGrid.emplace(nodes.last + 1);
  if (readKnocked || terms.kiWatch == 1) knockedGrid.emplace(nodes.last + 1);
  const States states{notKnockedGrid ? &*notKnockedGrid : nullptr, knockedGrid ? &*knockedGrid : nullptr};

  WorstLevels worst(nodes);
  NodeFactors factor(nodes);
  {
    const DayTransform& t = transforms[std::max(maturity - 1, 0)];
    const SquareGrid& w = worst.under(t);
    factor.set(t, maturity);
    const double toPayment = discount.discountFactor(terms.payDays[n - 1]) / discount.discountFactor(maturity);
    for (int p = 0; p <= nodes.last; ++p)
      for (int q = 0; q <= nodes.last; ++q) {
        const StateValues v = maturityValues(terms, w[p][q]);
        const double e = factor.at(p, q);
        if (states.notKnocked) (*states.notKnocked)[p][q] = e * v.notKnocked * toPayment;
        if (states.knocked) (*states.knocked)[p][q] = e * v.knocked * toPayment;
      }
  }

  const DayCalendar calendar(terms);
  HeatStep step(nodes);
  for (int day = days - 1; day >= 0; --day) {
    if (states.notKnocked) step.apply(*states.notKnocked);
    if (states.knocked) step.apply(*states.knocked);

    const DayTransform& t = transforms[day];
    factor.set(t, day);
    DayEvents ev{terms.kiWatch == 1, calendar.observationOn(day), 0.0, calendar.periodOf(day), 0.0};
    if (ev.observation >= 0)
      ev.observationDiscount = discount.discountFactor(terms.payDays[ev.observation]) /
                               discount.discountFactor(terms.obsDays[ev.observation]);
    ev.earlyDiscount = discount.discountFactor(terms.payDays[ev.period]) / discount.discountFactor(day);
    applyEvents(ev, terms, worst.under(t), factor, states, nodes.last);
  }

  return readOut(readKnocked ? *states.knocked : *states.notKnocked, nodes, transforms[0], market.level1,
                 market.level2);
}

double vegaTwoAsset(const TwoAssetMarket& market, const NoteTerms& terms, int gridHalf, int asset) {
  const bool first = asset == 1;
  return volatilityPointVega(first ? market.vols1 : market.vols2, [&](std::span<const double> vols) {
    TwoAssetMarket bumped = market;
    (first ? bumped.vols1 : bumped.vols2) = vols;
    return priceTwoAsset(bumped, terms, gridHalf).price;
  });
}

}  // namespace notes::fdm
