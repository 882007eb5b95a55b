#include "two_asset_grid.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Values on the (2M + 1)^2 nodes, one row after the other, with the row pointers that notes_util's
// line solver takes. The note's states are kept by eta rows (row q holds the nodes (p, q) for all
// p), the half-step between by xi rows: each half-step then reads its input along rows and solves
// along the first index, as notes_util does, and no grid is ever transposed on its own.
class SquareGrid {
 public:
  explicit SquareGrid(int size) : values_(static_cast<std::size_t>(size) * size), rows_(size) {
    for (int r = 0; r < size; ++r) rows_[r] = values_.data() + static_cast<std::size_t>(r) * size;
  }
  SquareGrid(const SquareGrid&) = delete;
  SquareGrid& operator=(const SquareGrid&) = delete;

  double* operator[](int r) { return rows_[r]; }
  const double* operator[](int r) const { return rows_[r]; }
  double** rows() { return rows_.data(); }

 private:
  std::vector<double> values_;
  std::vector<double*> rows_;
};

// The edge nodes extrapolated linearly from the two nearest nodes inside: first the edge xi rows
// (p = 0 and 2M), then the edge eta columns (q = 0 and 2M) of every xi row, corners included.
// `byXiRows` tells how the grid is kept.
void extrapolateEdges(SquareGrid& g, int last, bool byXiRows) {
  // Along the first index, for every second index in `from` .. `to`.
  const auto alongFirst = [&](int from, int to) {
    for (int c = from; c <= to; ++c) {
      g[0][c] = 2.0 * g[1][c] - g[2][c];
      g[last][c] = 2.0 * g[last - 1][c] - g[last - 2][c];
    }
  };
  // Along the second index, for every first index in `from` .. `to`.
  const auto alongSecond = [&](int from, int to) {
    for (int r = from; r <= to; ++r) {
      double* row = g[r];
      row[0] = 2.0 * row[1] - row[2];
      row[last] = 2.0 * row[last - 1] - row[last - 2];
    }
  };
  if (byXiRows) {
    alongFirst(1, last - 1);
    alongSecond(0, last);
  } else {
    alongSecond(1, last - 1);
    alongFirst(0, last);
  }
}

// One calendar day of the heat equation, backwards: a half-step implicit along xi and explicit
// along eta, then one implicit along eta and explicit along xi (a Peaceman-Rachford step), the edge
// nodes extrapolated after each. Both half-steps solve the same tridiagonal system on every
// interior line, whose end rows take the value beyond the end as the linear extrapolation of the
// two nodes inside.
class HeatStep {
 public:
  explicit HeatStep(const GridNodes& nodes)
      : last_(nodes.last),
        lambda_(kDayFraction / (nodes.spacing * nodes.spacing)),
        lower_(last_, -lambda_),
        diagonal_(last_, 2.0 * (lambda_ + 1.0)),
        upper_(last_, -lambda_),
        half_(last_ + 1) {
    const int m = last_ - 1;
    diagonal_[1] += 2.0 * lower_[1];
    upper_[1] -= lower_[1];
    diagonal_[m] += 2.0 * upper_[m];
    lower_[m] -= upper_[m];
  }

  // Steps a state kept by eta rows, in place: half-step one into the scratch grid (kept by xi
  // rows), half-step two back into the state.
  void apply(SquareGrid& state) {
    explicitHalfTransposed(state, half_);
    solveLines(half_);
    extrapolateEdges(half_, last_, true);
    explicitHalfTransposed(half_, state);
    solveLines(state);
    extrapolateEdges(state, last_, false);
  }

 private:
  // The right-hand side of a half-step, explicit along the rows of `in` and written transposed:
  // out[c][r] = 2 in[r][c] + lambda (in[r + 1][c] + in[r - 1][c] - 2 in[r][c]) for r, c in
  // 1 .. 2M-1. Two rows and two columns at a time, so that the transposed writes go out in pairs.
  void explicitHalfTransposed(const SquareGrid& in, SquareGrid& out) const {
    const int m = last_ - 1;  // odd: the pairs cover 1 .. m-1, then row and column m one by one
    const double l = lambda_;
    const auto one = [&](int r, int c) {
      out[c][r] = 2.0 * in[r][c] + l * (in[r + 1][c] + in[r - 1][c] - 2.0 * in[r][c]);
    };
    for (int r = 1; r < m; r += 2) {
      const double* x0 = in[r - 1];
      const double* x1 = in[r];
      const double* x2 = in[r + 1];
      const double* x3 = in[r + 2];
#if defined(__SSE2__)
      const __m128d two = _mm_set1_pd(2.0), lv = _mm_set1_pd(l);
      for (int c = 1; c < m; c += 2) {
        const __m128d a0 = _mm_loadu_pd(x0 + c), a1 = _mm_loadu_pd(x1 + c), a2 = _mm_loadu_pd(x2 + c),
                      a3 = _mm_loadu_pd(x3 + c);
        const __m128d t1 = _mm_mul_pd(two, a1), t2 = _mm_mul_pd(two, a2);
        const __m128d y1 = _mm_add_pd(t1, _mm_mul_pd(lv, _mm_sub_pd(_mm_add_pd(a2, a0), t1)));  // row r
        const __m128d y2 = _mm_add_pd(t2, _mm_mul_pd(lv, _mm_sub_pd(_mm_add_pd(a3, a1), t2)));  // row r + 1
        _mm_storeu_pd(out[c] + r, _mm_unpacklo_pd(y1, y2));
        _mm_storeu_pd(out[c + 1] + r, _mm_unpackhi_pd(y1, y2));
      }
#else
      for (int c = 1; c < m; ++c) {
        out[c][r] = 2.0 * x1[c] + l * (x2[c] + x0[c] - 2.0 * x1[c]);
        out[c][r + 1] = 2.0 * x2[c] + l * (x3[c] + x1[c] - 2.0 * x2[c]);
      }
#endif
      one(r, m);
      one(r + 1, m);
    }
    for (int c = 1; c <= m; ++c) one(m, c);
  }

  void solveLines(SquareGrid& g) {
    UtilTridiagLines(lower_.data(), diagonal_.data(), upper_.data(), g.rows(), last_ - 1, last_);
  }

  int last_;
  double lambda_;
  std::vector<double> lower_, diagonal_, upper_;  // 1 .. 2M-1; entry 0 unused
  SquareGrid half_;
};

// A day's levels and factors at the nodes, each the product of a xi part and an eta part:
// S1 = exp(xi k dXi) exp(-eta s dEta), S2 = exp(xi s dXi) exp(eta k dEta) and
// e = exp(-alpha xi - gamma day dt) exp(-beta eta), the factor between a node's value and its
// stored u.
class NodeAxes {
 public:
  explicit NodeAxes(const GridNodes& nodes)
      : nodes_(nodes),
        level1Xi_(nodes.last + 1),
        level1Eta_(nodes.last + 1),
        level2Xi_(nodes.last + 1),
        level2Eta_(nodes.last + 1),
        factorXi_(nodes.last + 1),
        factorEta_(nodes.last + 1) {}

  void set(const DayTransform& t, int day) {
    const double inTime = math::exp(-t.gamma * day * kDayFraction);
    for (int j = 0; j <= nodes_.last; ++j) {
      const double x = nodes_.at[j];
      level1Xi_[j] = math::exp(x * t.cosTheta * t.scaleXi);
      level1Eta_[j] = math::exp(-x * t.sinTheta * t.scaleEta);
      level2Xi_[j] = math::exp(x * t.sinTheta * t.scaleXi);
      level2Eta_[j] = math::exp(x * t.cosTheta * t.scaleEta);
      factorXi_[j] = math::exp(-t.alpha * x) * inTime;
      factorEta_[j] = math::exp(-t.beta * x);
    }
  }

  // The worst level min(S1, S2) of node (p, q).
  double worst(int p, int q) const {
    return std::min(level1Xi_[p] * level1Eta_[q], level2Xi_[p] * level2Eta_[q]);
  }
  double factor(int p, int q) const { return factorXi_[p] * factorEta_[q]; }

 private:
  const GridNodes& nodes_;
  std::vector<double> level1Xi_, level1Eta_, level2Xi_, level2Eta_, factorXi_, factorEta_;
};

// The two states of the note, kept by eta rows; a state that nobody reads is not kept (null).
struct States {
  SquareGrid* notKnocked;
  SquareGrid* knocked;
};

// The daily knock-in watch: at or below the knock-in barrier the note is knocked in.
void watchKnockIn(const NoteTerms& terms, const NodeAxes& axes, SquareGrid& notKnocked, const SquareGrid& knocked,
                  int last) {
  const double barrier = terms.kiBarrier;
  for (int q = 0; q <= last; ++q) {
    double* a = notKnocked[q];
    const double* b = knocked[q];
    for (int p = 0; p <= last; ++p) {
      const double alive = a[p], knockedIn = b[p];  // both read: the select stays branch-free
      a[p] = axes.worst(p, q) <= barrier ? knockedIn : alive;
    }
  }
}

// Observation k before maturity: the tier reached redeems, else the period coupon is added.
void observe(const NoteTerms& terms, int k, double discount, const NodeAxes& axes, const States& states, int last) {
  for (int q = 0; q <= last; ++q) {
    double* a = states.notKnocked ? (*states.notKnocked)[q] : nullptr;
    double* b = states.knocked ? (*states.knocked)[q] : nullptr;
    for (int p = 0; p <= last; ++p) {
      const double scale = discount * axes.factor(p, q);
      if (const auto amount = redemptionAt(terms, k, axes.worst(p, q))) {
        if (a) a[p] = scale * *amount;
        if (b) b[p] = scale * *amount;
      } else {
        const double coupon = scale * terms.periodCoupon[k];
        if (a) a[p] += coupon;
        if (b) b[p] += coupon;
      }
    }
  }
}

// The daily early redemption at the up barrier of period k. The redeemed values of a row are
// worked out first, so that the choice between them and the live ones is a plain select.
void redeemEarly(const NoteTerms& terms, int k, double discount, const NodeAxes& axes, const States& states, int last,
                 std::vector<double>& redeemed) {
  const double barrier = terms.upBarrier[k];
  const double amount = terms.highAmount[k];
  for (int q = 0; q <= last; ++q) {
    for (int p = 0; p <= last; ++p) redeemed[p] = discount * axes.factor(p, q) * amount;
    for (SquareGrid* state : {states.notKnocked, states.knocked}) {
      if (!state) continue;
      double* v = (*state)[q];
      for (int p = 0; p <= last; ++p) {
        const double alive = v[p], early = redeemed[p];
        v[p] = axes.worst(p, q) >= barrier ? early : alive;
      }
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

Local localAt(const SquareGrid& state, int p, int q, double h) {
  const auto g = [&](int i, int j) { return state[j][i]; };  // node (i, j) of a state kept by eta rows
  const double u = g(p, q);
  return {u,
          (g(p + 1, q) - g(p - 1, q)) / (2.0 * h),
          (g(p, q + 1) - g(p, q - 1)) / (2.0 * h),
          (g(p + 1, q) + g(p - 1, q) - 2.0 * u) / (h * h),
          (g(p, q + 1) + g(p, q - 1) - 2.0 * u) / (h * h),
          (g(p + 1, q + 1) - g(p + 1, q - 1) - g(p - 1, q + 1) + g(p - 1, q - 1)) / (4.0 * h * h)};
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

  NodeAxes axes(nodes);
  {
    const DayTransform& t = transforms[std::max(maturity - 1, 0)];
    axes.set(t, maturity);
    const double toPayment = discount.discountFactor(terms.payDays[n - 1]) / discount.discountFactor(maturity);
    for (int q = 0; q <= nodes.last; ++q)
      for (int p = 0; p <= nodes.last; ++p) {
        const StateValues v = maturityValues(terms, axes.worst(p, q));
        const double e = axes.factor(p, q);
        if (states.notKnocked) (*states.notKnocked)[q][p] = e * v.notKnocked * toPayment;
        if (states.knocked) (*states.knocked)[q][p] = e * v.knocked * toPayment;
      }
  }

  const DayCalendar calendar(terms);
  HeatStep step(nodes);
  std::vector<double> redeemedRow(nodes.last + 1);
  for (int day = days - 1; day >= 0; --day) {
    if (states.notKnocked) step.apply(*states.notKnocked);
    if (states.knocked) step.apply(*states.knocked);

    // The day's events at every node, edges included, in this order: the knock-in watch, an
    // observation, the early redemption at the period's up barrier. Values are stored as u = e V.
    axes.set(transforms[day], day);
    if (terms.kiWatch == 1 && states.notKnocked && states.knocked)
      watchKnockIn(terms, axes, *states.notKnocked, *states.knocked, nodes.last);
    if (const int k = calendar.observationOn(day); k >= 0)
      observe(terms, k, discount.discountFactor(terms.payDays[k]) / discount.discountFactor(terms.obsDays[k]), axes,
              states, nodes.last);
    const int k = calendar.periodOf(day);
    const double early = discount.discountFactor(terms.payDays[k]) / discount.discountFactor(day);
    redeemEarly(terms, k, early, axes, states, nodes.last, redeemedRow);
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
