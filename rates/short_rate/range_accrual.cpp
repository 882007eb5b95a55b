#include "rates/short_rate/range_accrual.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/notes_math.h"
#include "rates/short_rate/coupons.h"
#include "rates/short_rate/exercise.h"

namespace notes::short_rate {
namespace {

constexpr double kDayFraction = 0.0027397260273972603;  // 1/365
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// The exercise regression: 1, x, x^2, x^3, x^4 of the factor.
constexpr int kRegressionDegree = 4;

// An exact step of the factor over one link of a chain of times: x' = decay x + deviation z.
struct Step {
  double decay = 1.0, deviation = 0.0;
};

Step stepBetween(const ShortRateModel& model, double from, double to) {
  if (!(to > from)) return {};  // a time not after the one before it leaves the factor where it is
  return {math::exp(-model.kappa() * (to - from)), std::sqrt(model.variance(from, to))};
}

// A leg's coupons still ahead and where they sit on the event grid.
struct LegPlan {
  std::size_t first = 0;           // first coupon ending on or after the origin
  std::vector<std::size_t> point;  // per coupon: its end's grid point, kNone when already paid

  bool live(std::size_t c) const { return point[c] != kNone; }
};

// The observation chain of one leg: point 0 is the origin, point j >= 1 the coupon first + j - 1.
// Each link is driven by the normal of the grid point `normal[j]`.
struct Chain {
  std::vector<double> times;  // years from the origin, never below 0
  std::vector<std::size_t> normal;
  std::vector<Step> steps;
  std::vector<RateReader> rates[2];  // readers of up to two rates at each point

  // The factor along the chain for normals z; the antithetic path's factor is its negative.
  void simulate(std::span<const double> z, std::span<double> x) const {
    x[0] = 0.0;
    for (std::size_t j = 1; j < times.size(); ++j) x[j] = steps[j].decay * x[j - 1] + steps[j].deviation * z[normal[j]];
  }

  // Rate r at every point for the factor x (first half of `out`) and for -x (second half).
  void readRates(std::size_t r, std::span<const double> x, std::span<double> out) const {
    const std::size_t n = times.size();
    for (std::size_t j = 0; j < n; ++j) rates[r][j].readPair(x[j], out[j], out[n + j]);
  }
};

// The coupon rules of the structured leg for coupon c.
struct StructuredCoupon {
  double w1, w2, lower, upper, gearing[3], spread[3];

  double index(double r1, double r2) const { return w1 * r1 + w2 * r2; }

  // Single fixing: the rate of the zone the index lies in.
  double fixed(double x) const {
    const auto z = static_cast<std::size_t>(zoneOf(x, lower, upper));
    return gearing[z] * x + spread[z];
  }

  // Range mode: the line from x1 to x2 across the period, each zone's rate on the line's mean
  // weighted by the share of the period the line spends in it.
  double ranged(double x1, double x2) const {
    const ZoneShares s = zoneShares(x1, x2, lower, upper);
    const double mean = 0.5 * (x1 + x2);
    return s.below * (gearing[0] * mean + spread[0]) + s.inside * (gearing[1] * mean + spread[1]) +
           s.above * (gearing[2] * mean + spread[2]);
  }
};

class Engine {
 public:
  Engine(const RangeAccrualDeal& deal, const ShortRateModel& model, const ParCurve& forecast,
         const ParCurve& discount)
      : deal_(deal), model_(model), origin_(deal.valuationDate + 1.0) {
    readCoupons();
    buildGrid();
    buildChains(forecast);
    for (std::size_t k = 0; k + 1 < times_.size(); ++k) discountBonds_.push_back(model.bond(discount, times_[k], times_[k + 1]));
    gridSteps_.resize(times_.size());
    for (std::size_t k = 1; k < times_.size(); ++k) gridSteps_[k] = stepBetween(model, times_[k - 1], times_[k]);
    prepareCurrentCoupon();
    prepareExercise();
  }

  RangeAccrualValue run(mc::PolarNormal& normals);

 private:
  const RangeAccrualDeal& deal_;
  const ShortRateModel& model_;
  double origin_;

  std::vector<double> dates_, times_;  // event grid
  LegPlan fx_, fl_;
  Chain first_, second_, fixing_;
  std::vector<BondCoefficients> discountBonds_;
  std::vector<Step> gridSteps_;

  // Current structured coupon from its past fixings.
  bool historyUsable_ = false;                       // range mode: rate 1 has a known past fixing
  bool firstKnown1_ = false, firstKnown2_ = false;    // single fixing, per rate
  double historyFirst1_ = 0.0, historyFirst2_ = 0.0;
  double pastDays_ = 0.0, futureDays_ = 0.0, pastSum_ = 0.0;  // range mode

  // Exercise dates after the origin, ascending, with the coupon of each leg running over them.
  struct Exercise {
    std::size_t point;
    int32_t type;
    std::size_t coupon[2];
    double share[2];
  };
  std::vector<Exercise> exercises_;
  int32_t originType_ = 0;  // type of an exercise date on the origin, 0 when none

  std::size_t pointOf(double date) const {
    return static_cast<std::size_t>(std::lower_bound(dates_.begin(), dates_.end(), date) - dates_.begin());
  }

  std::vector<StructuredCoupon> coupons_;  // the structured coefficients, coupon by coupon

  void readCoupons() {
    const std::size_t n = deal_.structured.size();
    for (std::size_t c = 0; c < n; ++c) {
      const auto at = [&](std::size_t row) { return deal_.structuredCoef[row * n + c]; };
      coupons_.push_back({at(0), at(1), at(2), at(3), {at(4), at(5), at(6)}, {at(7), at(8), at(9)}});
    }
  }
  const StructuredCoupon& structuredCoupon(std::size_t c) const { return coupons_[c]; }

  void planLeg(const LegSchedule& leg, LegPlan& plan) {
    plan.first = leg.size();
    for (std::size_t c = 0; c < leg.size(); ++c)
      if (leg.end[c] >= origin_) {
        plan.first = c;
        break;
      }
    plan.point.assign(leg.size(), kNone);
  }

  void buildGrid() {
    planLeg(deal_.structured, fx_);
    planLeg(deal_.floating, fl_);
    dates_.push_back(origin_);
    const auto addEnds = [&](const LegSchedule& leg, const LegPlan& plan) {
      for (std::size_t c = plan.first; c < leg.size(); ++c)
        if (leg.end[c] >= origin_) dates_.push_back(leg.end[c]);
    };
    addEnds(deal_.structured, fx_);
    addEnds(deal_.floating, fl_);
    for (double d : deal_.exerciseDates)
      if (d > origin_) dates_.push_back(d);
    std::sort(dates_.begin(), dates_.end());
    dates_.erase(std::unique(dates_.begin(), dates_.end()), dates_.end());
    for (double d : dates_) times_.push_back((d - origin_) * kDayFraction);
    const auto placeEnds = [&](const LegSchedule& leg, LegPlan& plan) {
      for (std::size_t c = plan.first; c < leg.size(); ++c)
        if (leg.end[c] >= origin_) plan.point[c] = pointOf(leg.end[c]);
    };
    placeEnds(deal_.structured, fx_);
    placeEnds(deal_.floating, fl_);
  }

  // The chain of one leg's observation dates `fixings`. Link j is driven by the normal of the grid
  // point on which its coupon ends (`own`) or on which the coupon before it ended (else; the
  // origin's normal for the first coupon): for dates on the grid this is the grid's own factor.
  Chain chainOf(const LegSchedule& leg, const LegPlan& plan, const std::vector<double>& fixings, bool own,
                const ParCurve& forecast, std::span<const RateDefinition* const> rates) const {
    Chain chain;
    chain.times.push_back(0.0);
    chain.normal.push_back(0);
    const auto pointOrOrigin = [&](std::size_t c) { return plan.live(c) ? plan.point[c] : 0; };
    for (std::size_t c = plan.first; c < leg.size(); ++c) {
      chain.times.push_back(std::max(0.0, (fixings[c] - origin_) * kDayFraction));
      chain.normal.push_back(own ? pointOrOrigin(c) : (c == plan.first ? 0 : pointOrOrigin(c - 1)));
    }
    chain.steps.resize(chain.times.size());
    for (std::size_t j = 1; j < chain.times.size(); ++j)
      chain.steps[j] = stepBetween(model_, chain.times[j - 1], chain.times[j]);
    for (std::size_t r = 0; r < rates.size(); ++r)
      for (double t : chain.times) chain.rates[r].emplace_back(model_, forecast, *rates[r], t);
    return chain;
  }

  void buildChains(const ParCurve& forecast) {
    const RateDefinition* structuredRates[] = {&deal_.rates[0], &deal_.rates[1]};
    const RateDefinition* floatingRate[] = {&deal_.rates[2]};
    first_ = chainOf(deal_.structured, fx_, deal_.structured.fixing1, false, forecast, structuredRates);
    second_ = chainOf(deal_.structured, fx_, deal_.structured.fixing2, true, forecast, structuredRates);
    fixing_ = chainOf(deal_.floating, fl_, deal_.floating.fixing1, false, forecast, floatingRate);
  }

  void prepareCurrentCoupon() {
    if (fx_.first >= deal_.structured.size()) return;
    const PastFixings past1 = pastFixings(deal_.historyDates, deal_.history1, origin_);
    const PastFixings past2 = pastFixings(deal_.historyDates, deal_.history2, origin_);
    const StructuredCoupon& coupon = structuredCoupon(fx_.first);
    // Single fixing: each rate from its own column when that column has a known fixing.
    firstKnown1_ = past1.usable;
    firstKnown2_ = past2.usable;
    if (firstKnown1_) historyFirst1_ = past1.values[0];
    if (firstKnown2_) historyFirst2_ = past2.values[0];
    // Range mode: the days already fixed, each at its own zone's rate, beside the days to come.
    historyUsable_ = past1.usable;
    if (!historyUsable_) return;
    pastDays_ = static_cast<double>(past1.values.size());
    for (std::size_t i = 0; i < past1.values.size(); ++i)
      pastSum_ += coupon.fixed(coupon.index(past1.values[i], past2.values[i]));
    const std::size_t c = fx_.first;
    futureDays_ = std::max(0.0, std::trunc((deal_.structured.end[c] - deal_.structured.start[c]) - pastDays_));
  }

  void prepareExercise() {
    std::vector<std::size_t> order;
    bool originSeen = false;
    for (std::size_t i = 0; i < deal_.exerciseDates.size(); ++i) {
      const double d = deal_.exerciseDates[i];
      if (!originSeen && d >= origin_) {
        originSeen = true;
        if (d == origin_) originType_ = deal_.exerciseTypes[i];
      }
      if (d > origin_) order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return deal_.exerciseDates[a] < deal_.exerciseDates[b]; });
    for (std::size_t i : order) {
      const double date = deal_.exerciseDates[i];
      Exercise e{pointOf(date), deal_.exerciseTypes[i], {kNone, kNone}, {0.0, 0.0}};
      const LegSchedule* legs[] = {&deal_.structured, &deal_.floating};
      const LegPlan* plans[] = {&fx_, &fl_};
      for (int l = 0; l < 2; ++l) {
        const LegSchedule& leg = *legs[l];
        for (std::size_t c = plans[l]->first; c < leg.size(); ++c) {
          if (plans[l]->live(c) && leg.start[c] < date && date <= leg.end[c]) {
            e.coupon[l] = c;
            e.share[l] = runShare(leg.start[c], leg.end[c], date);
            break;
          }
        }
      }
      exercises_.push_back(e);
    }
  }

  // Rate of structured coupon c at chain point j on a path's observations.
  double structuredRate(std::size_t c, std::size_t j, std::span<const double> r1a, std::span<const double> r2a,
                        std::span<const double> r1b, std::span<const double> r2b) const {
    const StructuredCoupon& coupon = structuredCoupon(c);
    if (c == fx_.first) {
      if (deal_.currentStructuredFixed) return deal_.currentStructuredRate;
      if (!deal_.rangeMode) {
        const double r1 = firstKnown1_ ? historyFirst1_ : r1b[0];
        const double r2 = firstKnown2_ ? historyFirst2_ : r2b[0];
        return coupon.fixed(coupon.index(r1, r2));
      }
      const double future = coupon.ranged(coupon.index(r1a[j], r2a[j]), coupon.index(r1b[j], r2b[j]));
      if (!historyUsable_) return future;
      return (future * futureDays_ + pastSum_) / (futureDays_ + pastDays_);
    }
    // Single fixing: the index at the previous coupon's second observation.
    if (!deal_.rangeMode) return coupon.fixed(coupon.index(r1b[j - 1], r2b[j - 1]));
    return coupon.ranged(coupon.index(r1a[j], r2a[j]), coupon.index(r1b[j], r2b[j]));
  }

  double floatingRate(std::size_t c, double simulated) const {
    const std::size_t n = deal_.floating.size();
    const double gearing = deal_.floatingCoef[c], spread = deal_.floatingCoef[n + c];
    if (c == fl_.first) {
      if (deal_.currentFloatingFixed) return deal_.currentFloatingRate;
      if (knownFixing(deal_.floatingFixing)) return deal_.floatingFixing * gearing + spread;
    }
    return simulated * gearing + spread;
  }
};

RangeAccrualValue Engine::run(mc::PolarNormal& normals) {
  const LegSchedule& sx = deal_.structured;
  const LegSchedule& sl = deal_.floating;
  const std::size_t K = times_.size(), J1 = first_.times.size(), Jf = fixing_.times.size();
  const std::size_t paths = static_cast<std::size_t>(2 * deal_.pathPairs);
  const double notional = deal_.notional;

  ExerciseTable table(exercises_.size(), paths, 1);
  std::vector<double> z(K), xg(K), x1(J1), x2(J1), xf(Jf);
  // Rates and one-step discount factors of both paths of a pair: the path on z, then its antithetic.
  std::vector<double> r1a(2 * J1), r2a(2 * J1), r1b(2 * J1), r2b(2 * J1), r3(2 * Jf), stepFactor(2 * K);
  std::vector<double> paid1(K), paid2(K), pathDiscount(K), value1(K), value2(K);
  std::vector<double> amounts1(sx.size()), amounts2(sl.size()), sum1(sx.size()), sum2(sl.size());
  double legSum1 = 0.0, legSum2 = 0.0;

  // A rate of no periods reads 0 everywhere (the vectors stay as initialised).
  const bool rate2Used = deal_.rates[1].count > 0 && deal_.rates[1].period > 0.0;

  restartForValuation(normals);
  std::size_t path = 0;
  for (int64_t pair = 0; pair < deal_.pathPairs; ++pair) {
    for (std::size_t k = 0; k < K; ++k) z[k] = normals.next(1);
    // Every factor is linear in the normals from 0: the antithetic path's factors are the negatives.
    xg[0] = 0.0;
    for (std::size_t k = 1; k < K; ++k) xg[k] = gridSteps_[k].decay * xg[k - 1] + gridSteps_[k].deviation * z[k];
    first_.simulate(z, x1);
    second_.simulate(z, x2);
    fixing_.simulate(z, xf);
    first_.readRates(0, x1, r1a);
    second_.readRates(0, x2, r1b);
    if (rate2Used) {
      first_.readRates(1, x1, r2a);
      second_.readRates(1, x2, r2b);
    }
    fixing_.readRates(0, xf, r3);
    for (std::size_t k = 0; k + 1 < K; ++k) {
      const double e = math::exp(-discountBonds_[k].B * xg[k]);
      stepFactor[k] = discountBonds_[k].A * e;
      stepFactor[K + k] = discountBonds_[k].A / e;
    }

    for (std::size_t side = 0; side < 2; ++side) {
      const double sign = side == 0 ? 1.0 : -1.0;
      const std::span<const double> R1a(&r1a[side * J1], J1), R2a(&r2a[side * J1], J1), R1b(&r1b[side * J1], J1),
          R2b(&r2b[side * J1], J1), R3(&r3[side * Jf], Jf);
      const double* step = &stepFactor[side * K];

      std::fill(paid1.begin(), paid1.end(), 0.0);
      std::fill(paid2.begin(), paid2.end(), 0.0);
      for (std::size_t j = 1; j < J1; ++j) {
        const std::size_t c = fx_.first + j - 1;
        if (!fx_.live(c)) continue;
        amounts1[c] = structuredRate(c, j, R1a, R2a, R1b, R2b) * sx.accrual[c] * notional;
        sum1[c] += amounts1[c];
        paid1[fx_.point[c]] += amounts1[c];
      }
      for (std::size_t j = 1; j < Jf; ++j) {
        const std::size_t c = fl_.first + j - 1;
        if (!fl_.live(c)) continue;
        amounts2[c] = floatingRate(c, R3[j]) * sl.accrual[c] * notional;
        sum2[c] += amounts2[c];
        paid2[fl_.point[c]] += amounts2[c];
      }
      if (deal_.principal) {
        if (!sx.end.empty() && fx_.live(sx.size() - 1)) paid1[fx_.point[sx.size() - 1]] += notional;
        if (!sl.end.empty() && fl_.live(sl.size() - 1)) paid2[fl_.point[sl.size() - 1]] += notional;
      }

      // One-step bonds on the discount curve along the path, then both legs backward.
      pathDiscount[0] = 1.0;
      for (std::size_t k = 0; k + 1 < K; ++k) pathDiscount[k + 1] = pathDiscount[k] * step[k];
      double v1 = 0.0, v2 = 0.0;
      for (std::size_t k = K; k-- > 0;) {
        if (k + 1 < K) {
          v1 *= step[k];
          v2 *= step[k];
        }
        v1 += paid1[k];
        v2 += paid2[k];
        value1[k] = v1;
        value2[k] = v2;
      }
      legSum1 += v1;
      legSum2 += v2;

      for (std::size_t e = 0; e < exercises_.size(); ++e) {
        const Exercise& ex = exercises_[e];
        const double accrued1 = ex.coupon[0] == kNone ? 0.0 : ex.share[0] * amounts1[ex.coupon[0]];
        const double accrued2 = ex.coupon[1] == kNone ? 0.0 : ex.share[1] * amounts2[ex.coupon[1]];
        const double clean = (value1[ex.point] - accrued1) - (value2[ex.point] - accrued2);
        const double factor[] = {sign * xg[ex.point]};
        table.record(e, path, clean, pathDiscount[ex.point], factor);
      }
      ++path;
    }
  }

  RangeAccrualValue out;
  out.valued = true;
  const double perPath = 1.0 / static_cast<double>(paths);
  const double L1 = legSum1 * perPath, L2 = legSum2 * perPath;
  double option = 0.0;
  if (!exercises_.empty()) {
    std::vector<int32_t> types;
    for (const Exercise& e : exercises_) types.push_back(e.type);
    option = clampToHolder(exerciseValue(table, types, PolynomialBasis(1, kRegressionDegree)), types[0]);
  }
  double total = deal_.receiveOnly != 0 ? L1 + option : L1 - L2 + option;

  out.expectedAmounts.resize(sx.size() + sl.size());
  for (std::size_t c = 0; c < sx.size(); ++c) out.expectedAmounts[c] = sum1[c] * perPath;
  for (std::size_t c = 0; c < sl.size(); ++c) out.expectedAmounts[sx.size() + c] = sum2[c] * perPath;

  // Cancelling on the origin itself leaves the accrued parts of the running coupons.
  if (originType_ == 1 || originType_ == 2) {
    const auto accrued = [&](const LegSchedule& leg, const LegPlan& plan, std::size_t offset) {
      if (plan.first >= leg.size()) return 0.0;
      const std::size_t c = plan.first;
      return runShare(leg.start[c], leg.end[c], origin_) * out.expectedAmounts[offset + c];
    };
    const double A1 = accrued(sx, fx_, 0), A2 = accrued(sl, fl_, sx.size());
    // Decided on the swap's own value, whichever total is reported.
    const double kept = (L1 - L2 + option) - A1 + A2;
    if ((originType_ == 1 && kept > 0.0) || (originType_ == 2 && kept < 0.0)) {
      total = A1 - A2;
      option = total - (L1 - L2);
      if (deal_.receiveOnly != 0) total = A1 + option;
    }
  }
  if (deal_.principal) {
    if (!sx.end.empty() && fx_.live(sx.size() - 1)) out.expectedAmounts[sx.size() - 1] += notional;
    if (!sl.end.empty() && fl_.live(sl.size() - 1)) out.expectedAmounts[sx.size() + sl.size() - 1] += notional;
  }
  out.total = total;
  out.option = option;
  out.structuredLeg = L1;
  out.floatingLeg = deal_.receiveOnly == 1 ? 0.0 : L2;
  return out;
}

}  // namespace

RangeAccrualValue valueRangeAccrual(const RangeAccrualDeal& deal, const ShortRateModel& model,
                                    const ParCurve& forecast, const ParCurve& discount, mc::PolarNormal& normals) {
  const std::size_t nx = deal.structured.size(), nl = deal.floating.size();
  if (nx == 0 && nl == 0) return {};
  if (nx > 0 && !(deal.valuationDate < deal.structured.end[nx - 1])) return {};
  if (nl > 0 && !(deal.valuationDate < deal.floating.end[nl - 1])) return {};
  if (deal.pathPairs < 1) return {};
  Engine engine(deal, model, forecast, discount);
  return engine.run(normals);
}

}  // namespace notes::short_rate
