/*
 * Values a two-leg swap by Monte Carlo over an event grid of the origin and every later coupon
 * end, coupon reset and exercise date. The Engine constructor builds both legs, the grid, the
 * deterministic discount factors at its points, the structured coupon's past fixings and the
 * exercise list, in that order, since the later steps look dates up on the grid. run() builds the
 * factor paths and then the rate readers, which need the factors' drifts. For each antithetic pair
 * it steps the factors, reads every needed rate on both sides, prices the coupons, discounts
 * backward through the grid and records exercise values with their regression variables. It then
 * averages the paths, values the exercise right by regression and fills the coupon report.
 */
#include "engine.h"

#include <algorithm>
#include <cmath>

#include "common/notes_math.h"
#include "common/par_curve.h"
#include "rates/short_rate/coupons.h"
#include "rates/short_rate/exercise.h"
#include "rates/short_rate/par_curve.h"
#include "rates/short_rate/range_accrual.h"

namespace notes::spreadcorridor {

using short_rate::ParCurve;
using short_rate::RateReader;
using short_rate::ShortRateModel;

// Precomputes, for each factor a rate reads, the one-step decay, the step's standard deviation and
// the forward drift at every grid point. With an empty grid both the point and step counts are 0.
FactorPaths::FactorPaths(std::span<const double> times,
                         const std::array<const ShortRateModel*, kFactors>& models, const Matrix4& rho)
    : points_(times.size()), steps_(times.empty() ? 0 : times.size() - 1), cholesky_(correlationFactor(rho)) {
  for (int f = 0; f < kFactors; ++f) {
    // An unread factor keeps empty vectors and is skipped by next(), so only read factors may be
    // asked for drift or deviations.
    read_[f] = models[f] != nullptr;
    if (!read_[f]) continue;
    const ShortRateModel& model = *models[f];
    // Decay 1 and deviation 0 at point 0 keep y(0) = 0.
    decay_[f].assign(points_, 1.0);
    deviation_[f].assign(points_, 0.0);
    drift_[f].assign(points_, 0.0);
    y_[f].assign(points_, 0.0);
    for (std::size_t m = 0; m < points_; ++m) {
      drift_[f][m] = model.forwardDrift(times[m]);
      if (m == 0) continue;
      // For example, kappa 0.05 and a half-year step give exp(-0.025) ≈ 0.9753.
      decay_[f][m] = math::exp(-model.kappa() * (times[m] - times[m - 1]));
      deviation_[f][m] = std::sqrt(model.variance(times[m - 1], times[m]));
    }
  }
  // One block of steps_ normals per factor.
  z_.resize(normalsPerPair());
}

void FactorPaths::next(mc::PolarNormal& normals) {
  // Normals are drawn for every factor, read or not, so the generator's stream does not depend on
  // which factors are read.
  for (double& z : z_) z = normals.next(1);
  for (int f = 0; f < kFactors; ++f) {
    if (!read_[f]) continue;
    // Row f of the lower-triangular factor, stored row-major with stride kFactors; only entries j
    // <= f are used.
    const double* L = &cholesky_[static_cast<std::size_t>(f) * kFactors];
    std::vector<double>& y = y_[f];
    for (std::size_t m = 1; m < points_; ++m) {
      double zeta = 0.0;
      // Factor j's normal for step m sits at j * steps_ + m - 1; with steps_ = 3, factor 1's
      // normal for step 2 is entry 4.
      for (int j = 0; j <= f; ++j) zeta += L[j] * z_[j * steps_ + m - 1];
      // y[0] is never written and stays 0, and each pair overwrites points 1 onward, so nothing
      // carries over between pairs.
      y[m] = decay_[f][m] * y[m - 1] + deviation_[f][m] * zeta;
    }
  }
}

namespace {

constexpr double kDayFraction = 0.0027397260273972603;  // 1/365
// Marks a date with no grid point, or an exercise with no running coupon on a leg.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// A quanto-adjusted rate never falls below this.
constexpr double kQuantoFloor = 0.0001;
// The exercise regression: a full quadratic in the factor values.
constexpr int kRegressionDegree = 2;

// A coupon runs from the previous coupon's end, or the issue date for the first, to its payment
// date `end`.
struct Coupon {
  double start = 0.0, end = 0.0, accrual = 0.0, reset = 0.0, notional = 0.0;
  std::size_t endPoint = kNone, resetPoint = kNone;  // grid points; kNone before the origin
};

// A leg's coupons; those from `first` on end on or after the origin and are still to be paid.
struct Leg {
  std::vector<Coupon> coupons;
  std::size_t first = 0;
  std::size_t size() const { return coupons.size(); }
};

// Coupon c takes resets[c] and notional[c], so both spans need schedule.n entries. `first` is the
// first coupon ending on or after the origin, or size() when every coupon is already paid.
Leg legOf(double issue, const Record& schedule, std::span<const double> resets, std::span<const double> notional,
          double origin) {
  Leg leg;
  double start = issue;
  for (std::size_t c = 0; c < schedule.n; ++c) {
    const double end = schedule.at(0, c);
    leg.coupons.push_back({start, end, schedule.at(1, c), resets[c], notional[c]});
    start = end;
  }
  leg.first = leg.size();
  for (std::size_t c = 0; c < leg.size(); ++c)
    if (leg.coupons[c].end >= origin) {
      leg.first = c;
      break;
    }
  return leg;
}

// A rate definition of Ref_Rate_Info: period length in years, number of periods (truncated; a
// negative or absurd count reads as none), day-count code.
short_rate::RateDefinition rateDefinition(const std::array<double, 12>& info, int rate) {
  // Three entries per rate: rate k reads info[3k] to info[3k + 2].
  const double* r = &info[3 * static_cast<std::size_t>(rate)];
  // For example, 4.7 periods read as 4 and 0.5 read as 0.
  const int32_t count = r[1] >= 1.0 && r[1] <= 1e9 ? static_cast<int32_t>(std::trunc(r[1])) : 0;
  return {r[0], count, short_rate::dayBasisOf(r[2])};
}

// A curve of (tenors, values) read linearly with flat ends; `empty` when it has no points.
double curveAt(const Record& curve, double t, double empty) {
  return curve.n > 0 ? curve::interpolate(curve.row(0), curve.row(1), t) : empty;
}

// The structured coupon's terms.
struct StructuredTerms {
  // The constructor fills these from rows 0 to 6, 9 and 10 of coefFX, in this order.
  double w1, w2, w3, lowerA, upperA, lowerB, upperB, inRange, outOfRange;

  double indexA(const double* r) const { return w1 * r[0] + w2 * r[1]; }
  double indexB(const double* r) const { return w3 * r[2]; }

  // One fixing: the in-range rate when both indices lie strictly inside their bounds.
  double digital(double a, double b) const {
    // Bounds are strict, so an index equal to a bound counts as out of range.
    return lowerA < a && a < upperA && lowerB < b && b < upperB ? inRange : outOfRange;
  }

  // Range mode: both indices on straight lines across the period; the in-range rate for the share
  // of the period on which both lie inside their bounds.
  double ranged(const double* from, const double* to) const {
    short_rate::Span a, b;
    if (!inside(indexA(from), indexA(to), lowerA, upperA, a) || !inside(indexB(from), indexB(to), lowerB, upperB, b))
      return outOfRange;
    // Spans are fractions of the period in [0, 1]. With a = [0, 0.6] and b = [0.2, 1], both is
    // 0.4, so the rate is 0.4 inRange + 0.6 outOfRange.
    const double both = std::min(a.to, b.to) - std::max(a.from, b.from);
    const double share = a.length() > 0.0 && b.length() > 0.0 && both > 0.0 ? both : 0.0;
    return share * inRange + (1.0 - share) * outOfRange;
  }

  // The part of the period on which the line from x1 to x2 lies strictly inside (lower, upper);
  // false when there is none. A line inside at both ends or outside on one side at both ends
  // needs no crossing points.
  static bool inside(double x1, double x2, double lower, double upper, short_rate::Span& span) {
    if (lower < x1 && x1 < upper && lower < x2 && x2 < upper) {
      span = {0.0, 1.0};
      return true;
    }
    // A line that starts below the band and ends above it, or the reverse, falls through to
    // insideSpan.
    if ((x1 <= lower && x2 <= lower) || (x1 >= upper && x2 >= upper)) return false;
    span = short_rate::insideSpan(x1, x2, lower, upper);
    return span.length() > 0.0;
  }
};

// One valuation: the constructor fixes everything that does not depend on the paths, and run()
// simulates. It keeps references to the deal and models, which must outlive it.
class Engine {
 public:
  Engine(const Deal& d, const RateModels& models);
  SwapValue run();

 private:
  const Deal& d_;
  const RateModels& models_;
  double origin_;
  // rateType[2] nonzero selects range mode; rateType[3] or rateType[5] equal to 1 fixes the first
  // live structured or floating coupon at fixedRate[0] or fixedRate[1].
  bool rangeMode_, structuredFixed_, floatingFixed_;

  std::vector<double> dates_, times_;
  Leg fx_, fl_;
  std::vector<StructuredTerms> terms_;
  std::vector<double> discount1_, discount2_;  // P1(0, t_m), P2(0, t_m)

  // Readers of rate k at grid point m (k M + m); `reads_` the points at which each rate is read.
  std::vector<RateReader> readers_;
  // Each list is ascending, since buildReaders scans points in order.
  std::array<std::vector<std::size_t>, kRates> reads_;
  std::array<bool, kRates> quanto_{};
  std::vector<double> quantoTerm_;  // sigma_FX sigma_cap rho t per (k, m)
  // The distinct factors of rates 1, 2 and 3 in first-seen order; one regression variable each.
  std::vector<int> regressionFactors_;

  // Current structured coupon from its past fixings.
  std::array<bool, 3> historyKnown_{};
  std::array<double, 3> historyFirst_{};
  bool historyUsable_ = false;
  double pastDays_ = 0.0, futureDays_ = 0.0, pastSum_ = 0.0;

  // coupon[l] is the coupon of leg l running over the exercise date (kNone when none), and
  // share[l] is the part of it accrued by then.
  struct Exercise {
    std::size_t point;
    int32_t type;
    double amount, fxRatio;
    std::size_t coupon[2];
    double share[2];
  };
  std::vector<Exercise> exercises_;
  int32_t originType_ = 0;  // type of an exercise date on the origin, 0 without one

  // Every date looked up is inserted by buildGrid, so lower_bound finds its exact index.
  std::size_t pointOf(double date) const {
    return static_cast<std::size_t>(std::lower_bound(dates_.begin(), dates_.end(), date) - dates_.begin());
  }
  std::size_t points() const { return times_.size(); }

  void buildGrid();
  void buildReaders(const FactorPaths& paths);
  void prepareHistory();
  void prepareExercises();

  // Rate of structured coupon c on one path's readings (rates k at point m at k M + m).
  double structuredRate(std::size_t c, const double* readings) const;
  double floatingRate(std::size_t c, const double* readings) const;
  // The three reference rates at a structured coupon's reset (0 before the origin).
  void resetRates(const Coupon& coupon, const double* readings, double* out) const {
    for (int k = 0; k < 3; ++k)
      out[k] = coupon.resetPoint == kNone ? 0.0 : readings[k * points() + coupon.resetPoint];
  }
  // Each curve reads as 1 when empty, so without FX forwards the ratio is 1.
  double fxRatio(double t) const { return curveAt(d_.fxForward[0], t, 1.0) / curveAt(d_.fxForward[1], t, 1.0); }
};

Engine::Engine(const Deal& d, const RateModels& models)
    : d_(d),
      models_(models),
      origin_(d.calcDate + 1.0),
      rangeMode_(d.rateType[2] != 0),
      structuredFixed_(d.rateType[3] == 1),
      floatingFixed_(d.rateType[5] == 1) {
  fx_ = legOf(d.issueDate, d.scheduleFX, d.resetFX, d.notional, origin_);
  // The floating notionals follow the structured ones in d.notional.
  fl_ = legOf(d.issueDate, d.scheduleFL, d.resetFL, d.notional.subspan(d.scheduleFX.n), origin_);
  for (std::size_t c = 0; c < fx_.size(); ++c) {
    const auto at = [&](std::size_t row) { return d.coefFX.at(row, c); };
    terms_.push_back({at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(9), at(10)});
  }
  // The grid must exist before discount factors, history and exercises, which use times_ and
  // pointOf.
  buildGrid();
  const ParCurve discount1(d.curves[kStructuredDiscount].row(0), d.curves[kStructuredDiscount].row(1));
  const ParCurve discount2(d.curves[kFloatingDiscount].row(0), d.curves[kFloatingDiscount].row(1));
  for (double t : times_) {
    discount1_.push_back(discount1.discount(t));
    discount2_.push_back(discount2.discount(t));
  }
  // The regression reads each distinct factor path of rates 1, 2 and 3 once.
  for (int k = 0; k < 3; ++k)
    if (std::find(regressionFactors_.begin(), regressionFactors_.end(), models.lender[k]) == regressionFactors_.end())
      regressionFactors_.push_back(models.lender[k]);
  // Both read the legs' `first` indices, and prepareExercises reads grid points.
  prepareHistory();
  prepareExercises();
}

void Engine::buildGrid() {
  // Every other date added is on or after the origin, so after sorting the origin is point 0 with
  // time 0.
  dates_.push_back(origin_);
  for (const Leg* leg : {&fx_, &fl_})
    for (std::size_t c = leg->first; c < leg->size(); ++c) {
      dates_.push_back(leg->coupons[c].end);
      // Resets before the origin are already fixed and keep resetPoint kNone.
      if (leg->coupons[c].reset >= origin_) dates_.push_back(leg->coupons[c].reset);
    }
  for (double date : d_.options.row(0))
    if (date >= origin_) dates_.push_back(date);
  std::sort(dates_.begin(), dates_.end());
  dates_.erase(std::unique(dates_.begin(), dates_.end()), dates_.end());
  // For example, a date 182 days after the origin lands at 182/365 ≈ 0.4986 years.
  for (double date : dates_) times_.push_back((date - origin_) * kDayFraction);
  for (Leg* leg : {&fx_, &fl_})
    for (std::size_t c = leg->first; c < leg->size(); ++c) {
      Coupon& coupon = leg->coupons[c];
      coupon.endPoint = pointOf(coupon.end);
      if (coupon.reset >= origin_) coupon.resetPoint = pointOf(coupon.reset);
    }
}

// Builds a reader only at each (rate, point) a coupon needs and lists those points in reads_, so
// the path loop reads nothing else.
void Engine::buildReaders(const FactorPaths& paths) {
  const std::size_t M = points();
  readers_.resize(kRates * M);
  quantoTerm_.assign(kRates * M, 0.0);
  // Rates 1, 2 and 3 where a structured coupon resets (and at the origin, where the line of the
  // first coupon starts in range mode) when some coupon weighs them; the floating index where a
  // floating coupon resets.
  std::vector<bool> at(kRates * M, false);
  for (std::size_t c = fx_.first; c < fx_.size(); ++c) {
    const double weights[3] = {terms_[c].w1, terms_[c].w2, terms_[c].w3};
    for (int k = 0; k < 3; ++k) {
      if (weights[k] == 0.0) continue;
      if (fx_.coupons[c].resetPoint != kNone) at[k * M + fx_.coupons[c].resetPoint] = true;
      // The first coupon's line in range mode starts at point 0, so weighed rates are read there
      // too.
      if (rangeMode_) at[k * M] = true;
    }
  }
  for (std::size_t c = fl_.first; c < fl_.size(); ++c)
    if (fl_.coupons[c].resetPoint != kNone) at[kFloating * M + fl_.coupons[c].resetPoint] = true;

  for (int k = 0; k < kRates; ++k) {
    const int factor = models_.lender[k];
    const ShortRateModel& model = models_.model[k];
    const ParCurve forecast(d_.curves[k].row(0), d_.curves[k].row(1));
    const short_rate::RateDefinition rate = rateDefinition(d_.rateInfo, k);
    quanto_[k] = d_.qFlag[k] == 1;
    for (std::size_t m = 0; m < M; ++m) {
      if (!at[k * M + m]) continue;
      reads_[k].push_back(m);
      readers_[k * M + m] = RateReader(model, forecast, rate, times_[m], paths.drift(factor, m));
      if (quanto_[k]) {
        const double t = times_[m];
        // Empty FX-vol and cap curves read as 0, so an unquoted rate gets no adjustment.
        quantoTerm_[k * M + m] =
            curveAt(d_.fxVol[k], t, 0.0) * d_.qCorr[k] * curveAt(d_.caps[k], t, 0.0) * t;
      }
    }
  }
}

// Only the first live structured coupon uses history: its first past fixing per rate in digital
// mode, and in range mode the sum of the past days' digital rates plus the count of days still to
// come.
void Engine::prepareHistory() {
  if (fx_.first >= fx_.size()) return;
  const auto dates = d_.history.row(0);
  std::array<short_rate::PastFixings, 3> past;
  for (int k = 0; k < 3; ++k) {
    past[k] = short_rate::pastFixings(dates, d_.history.row(1 + k), origin_);
    historyKnown_[k] = past[k].usable;
    if (past[k].usable) historyFirst_[k] = past[k].values[0];
  }
  // Range mode: the days already fixed count at their own single-day rate, when every rate the
  // coupon weighs has a known fixing.
  const StructuredTerms& terms = terms_[fx_.first];
  const double weights[3] = {terms.w1, terms.w2, terms.w3};
  bool weighed = false;
  historyUsable_ = true;
  for (int k = 0; k < 3; ++k) {
    if (weights[k] == 0.0) continue;
    weighed = true;
    historyUsable_ = historyUsable_ && past[k].usable;
  }
  // A coupon that weighs no rate has no usable history.
  historyUsable_ = historyUsable_ && weighed;
  if (!historyUsable_) return;
  // All three rates are indexed by rate 1's count, so their fixing lists are taken to be of equal
  // length.
  const std::size_t days = past[0].values.size();
  pastDays_ = static_cast<double>(days);
  for (std::size_t i = 0; i < days; ++i) {
    const double r[3] = {past[0].values[i], past[1].values[i], past[2].values[i]};
    pastSum_ += terms.digital(terms.indexA(r), terms.indexB(r));
  }
  const Coupon& coupon = fx_.coupons[fx_.first];
  // For example, a 90-day coupon with 30 past fixings leaves 60 future days; the rate becomes
  // (future * 60 + pastSum) / 90.
  futureDays_ = std::max(0.0, std::trunc((coupon.end - coupon.start) - pastDays_));
}

void Engine::prepareExercises() {
  const Record& options = d_.options;
  for (std::size_t i = 0; i < options.n; ++i) {
    const double date = options.at(0, i);
    const auto type = static_cast<int32_t>(options.at(2, i));
    // An option on the origin itself only records its type, which run() applies; earlier dates are
    // dropped.
    if (date == origin_) originType_ = type;
    if (!(date > origin_)) continue;
    // Rows of options: 0 the date, 1 the amount, 2 the type.
    Exercise e{pointOf(date), type, options.at(1, i), fxRatio((date - origin_) * kDayFraction), {kNone, kNone},
               {0.0, 0.0}};
    const Leg* legs[2] = {&fx_, &fl_};
    for (int l = 0; l < 2; ++l)
      for (std::size_t c = legs[l]->first; c < legs[l]->size(); ++c) {
        const Coupon& coupon = legs[l]->coupons[c];
        // The coupon with start < date <= end is running; an exercise on a coupon end is credited
        // to the coupon ending then.
        if (coupon.start < date && date <= coupon.end) {
          e.coupon[l] = c;
          e.share[l] = short_rate::runShare(coupon.start, coupon.end, date);
          break;
        }
      }
    exercises_.push_back(e);
  }
}

double Engine::structuredRate(std::size_t c, const double* readings) const {
  const StructuredTerms& terms = terms_[c];
  const Coupon& coupon = fx_.coupons[c];
  double end[3];
  resetRates(coupon, readings, end);
  // The first live coupon may be fixed, fixed from history or, in range mode, blend its past days
  // with a line from the origin.
  if (c == fx_.first) {
    if (structuredFixed_) return d_.fixedRate[0];
    if (!rangeMode_) {
      double r[3];
      // A rate without history whose reset lies before the origin reads 0 from resetRates.
      for (int k = 0; k < 3; ++k) r[k] = historyKnown_[k] ? historyFirst_[k] : end[k];
      return terms.digital(terms.indexA(r), terms.indexB(r));
    }
    // The line of the coupon starts at the origin.
    const double start[3] = {readings[0], readings[points()], readings[2 * points()]};
    const double future = terms.ranged(start, end);
    if (!historyUsable_) return future;
    return (future * futureDays_ + pastSum_) / (futureDays_ + pastDays_);
  }
  if (!rangeMode_) return terms.digital(terms.indexA(end), terms.indexB(end));
  double start[3];
  // Later coupons in range mode run their line from the previous coupon's reset to their own.
  resetRates(fx_.coupons[c - 1], readings, start);
  return terms.ranged(start, end);
}

double Engine::floatingRate(std::size_t c, const double* readings) const {
  const Coupon& coupon = fl_.coupons[c];
  const double gearing = d_.coefFL.at(0, c), spread = d_.coefFL.at(1, c);
  // Only the first live coupon can take the fixed rate or a known past fixing; otherwise a reset
  // before the origin reads 0, leaving only the spread.
  if (c == fl_.first) {
    if (floatingFixed_) return d_.fixedRate[1];
    if (short_rate::knownFixing(d_.floatingFixing[1])) return d_.floatingFixing[1] * gearing + spread;
  }
  const double simulated = coupon.resetPoint == kNone ? 0.0 : readings[kFloating * points() + coupon.resetPoint];
  return simulated * gearing + spread;
}

SwapValue Engine::run() {
  const std::size_t M = points();
  // Each pair gives two paths, the up side and its antithetic down side.
  const std::size_t pairs = static_cast<std::size_t>(d_.nTrial), paths = 2 * pairs;
  std::array<const ShortRateModel*, kFactors> factorModels{};
  // Only factors some rate reads get a model; the rest stay null and are not stepped.
  for (int k = 0; k < kRates; ++k) factorModels[models_.lender[k]] = &models_.model[models_.lender[k]];
  FactorPaths factors(times_, factorModels, d_.rho);
  buildReaders(factors);

  // Deterministic discounting from each grid point to the one before it.
  std::vector<double> stepDiscount1(M, 1.0), stepDiscount2(M, 1.0);
  for (std::size_t m = 0; m + 1 < M; ++m) {
    // P(0, t_{m+1}) / P(0, t_m) takes a value at point m + 1 back to m; the last entry stays 1 and
    // multiplies a 0.
    stepDiscount1[m] = discount1_[m + 1] / discount1_[m];
    stepDiscount2[m] = discount2_[m + 1] / discount2_[m];
  }
  const bool principal = d_.flag[kPrincipal] == 1;
  // True while the leg still has a coupon to pay; principal is added only then.
  const auto lastLive = [](const Leg& leg) { return !leg.coupons.empty() && leg.first < leg.size(); };
  const std::size_t q = regressionFactors_.size();
  // Without exercises the table holds no paths.
  short_rate::ExerciseTable table(exercises_.size(), exercises_.empty() ? 0 : paths, q);

  // The up side's kRates * M readings come first, then the down side's; unread entries stay 0.
  std::vector<double> readings(2 * kRates * M, 0.0);
  std::vector<double> paid1(M), paid2(M), value1(M), value2(M);
  std::vector<double> amounts1(fx_.size()), amounts2(fl_.size()), sum1(fx_.size()), sum2(fl_.size());
  std::vector<double> regression(q);
  double legSum1 = 0.0, legSum2 = 0.0;

  mc::PolarNormal normals;
  // Every valuation restarts the generator, so bumped runs draw the same normals.
  short_rate::restartForValuation(normals);
  std::size_t path = 0;
  for (std::size_t pair = 0; pair < pairs; ++pair) {
    factors.next(normals);
    for (int k = 0; k < kRates; ++k) {
      const std::span<const double> y = factors.deviations(models_.lender[k]);
      for (std::size_t m : reads_[k]) {
        double up, down;
        readers_[k * M + m].readPair(y[m], up, down);
        if (quanto_[k]) {
          const double term = quantoTerm_[k * M + m];
          // For example, term 0.01 and rate 0.05 give 0.05 - 0.000025 = 0.049975, floored at
          // 0.0001.
          up -= term * up * up;
          down -= term * down * down;
          up = up <= kQuantoFloor ? kQuantoFloor : up;
          down = down <= kQuantoFloor ? kQuantoFloor : down;
        }
        readings[k * M + m] = up;
        readings[(kRates + k) * M + m] = down;
      }
    }

    for (std::size_t side = 0; side < 2; ++side) {
      // The sign flips the deviations in the regression variables to match the side being priced.
      const double sign = side == 0 ? 1.0 : -1.0;
      const double* r = &readings[side * kRates * M];
      std::fill(paid1.begin(), paid1.end(), 0.0);
      std::fill(paid2.begin(), paid2.end(), 0.0);
      for (std::size_t c = fx_.first; c < fx_.size(); ++c) {
        const Coupon& coupon = fx_.coupons[c];
        amounts1[c] = structuredRate(c, r) * coupon.accrual * coupon.notional;
        // Sums over all paths feed the report's mean coupon amounts.
        sum1[c] += amounts1[c];
        paid1[coupon.endPoint] += amounts1[c];
      }
      for (std::size_t c = fl_.first; c < fl_.size(); ++c) {
        const Coupon& coupon = fl_.coupons[c];
        amounts2[c] = floatingRate(c, r) * coupon.accrual * coupon.notional;
        sum2[c] += amounts2[c];
        paid2[coupon.endPoint] += amounts2[c];
      }
      // Each leg pays its principal at its own end.
      if (principal && lastLive(fx_)) paid1[fx_.coupons.back().endPoint] += fx_.coupons.back().notional;
      if (principal && lastLive(fl_)) paid2[fl_.coupons.back().endPoint] += fl_.coupons.back().notional;

      double v1 = 0.0, v2 = 0.0;
      // Backward induction: value at m is the payment at m plus the discounted value at m + 1.
      // Paid [0, 2, 5] with steps [0.99, 0.98, 1] gives 5, 6.9 and 6.831, the last being the
      // origin value.
      for (std::size_t m = M; m-- > 0;) {
        v1 = stepDiscount1[m] * v1 + paid1[m];
        v2 = stepDiscount2[m] * v2 + paid2[m];
        value1[m] = v1;
        value2[m] = v2;
      }
      legSum1 += v1;
      legSum2 += v2;

      for (std::size_t e = 0; e < exercises_.size(); ++e) {
        const Exercise& ex = exercises_[e];
        const double accrued1 = ex.coupon[0] == kNone ? 0.0 : ex.share[0] * amounts1[ex.coupon[0]];
        const double accrued2 = ex.coupon[1] == kNone ? 0.0 : ex.share[1] * amounts2[ex.coupon[1]];
        // The swap's value at the exercise point without the running coupons' accrued parts; the
        // floating side is converted by the FX ratio and scaled by the exercise amount.
        const double clean = (value1[ex.point] - accrued1) - (value2[ex.point] - accrued2) * ex.fxRatio * ex.amount;
        for (std::size_t i = 0; i < q; ++i)
          regression[i] = factors.drift(regressionFactors_[i], ex.point) +
                          sign * factors.deviations(regressionFactors_[i])[ex.point];
        // discount1_ at the point brings the point's value back to the origin.
        table.record(e, path, clean, discount1_[ex.point], regression);
      }
      ++path;
    }
  }

  const double perPath = 1.0 / static_cast<double>(paths);
  const double L1 = legSum1 * perPath, L2 = legSum2 * perPath;
  double option = 0.0;
  if (!exercises_.empty()) {
    std::vector<int32_t> types;
    for (const Exercise& e : exercises_) types.push_back(e.type);
    const short_rate::PolynomialBasis basis(static_cast<int>(q), kRegressionDegree);
    // The regression is a degree-2 polynomial in the q factor values; the first exercise's type is
    // passed to clampToHolder.
    option = short_rate::clampToHolder(short_rate::exerciseValue(table, types, basis), types[0]);
  }

  SwapValue out;
  const std::size_t nx = fx_.size(), nl = fl_.size();
  // Four blocks: discounted structured, discounted floating, mean structured and mean floating
  // amounts; paid coupons stay 0.
  out.report.assign(2 * (nx + nl), 0.0);
  double* discounted1 = out.report.data();
  double* discounted2 = discounted1 + nx;
  double* mean1 = discounted2 + nl;
  double* mean2 = mean1 + nx;
  for (std::size_t c = fx_.first; c < nx; ++c) {
    mean1[c] = sum1[c] * perPath;
    discounted1[c] = mean1[c] * discount1_[fx_.coupons[c].endPoint];
  }
  for (std::size_t c = fl_.first; c < nl; ++c) {
    mean2[c] = sum2[c] * perPath;
    discounted2[c] = mean2[c] * discount2_[fl_.coupons[c].endPoint];
  }

  const bool receiveOnly = d_.flag[kReceiveOnly] != 0;
  const double r0 = fxRatio(0.0);
  // Receive-only drops the floating leg; otherwise it is converted at today's FX ratio.
  double total = receiveOnly ? L1 + option : L1 - r0 * L2 + option;
  // Cancelling on the origin itself leaves the accrued parts of the running coupons (their
  // discounted values, the floating one converted); decided on the swap's own value.
  if (originType_ == 1 || originType_ == 2) {
    const auto accrued = [&](const Leg& leg, const double* discounted) {
      if (leg.first >= leg.size()) return 0.0;
      const Coupon& coupon = leg.coupons[leg.first];
      return short_rate::runShare(coupon.start, coupon.end, origin_) * discounted[leg.first];
    };
    const double A1 = accrued(fx_, discounted1), A2 = r0 * accrued(fl_, discounted2);
    // Type 1 cancels when keeping the swap is worth more than 0, type 2 when it is worth less. On
    // cancelling, total becomes the accrued difference and option is reset so that L1 - r0 L2 +
    // option equals it.
    const double kept = (L1 - r0 * L2 + option) - A1 + A2;
    if ((originType_ == 1 && kept > 0.0) || (originType_ == 2 && kept < 0.0)) {
      total = A1 - A2;
      option = total - (L1 - r0 * L2);
      if (receiveOnly) total = A1 + option;
    }
  }
  // Principal joins the report's last coupon only after the totals, which already hold it through
  // the path payments.
  if (principal && lastLive(fx_)) {
    mean1[nx - 1] += fx_.coupons.back().notional;
    discounted1[nx - 1] += fx_.coupons.back().notional * discount1_[fx_.coupons.back().endPoint];
  }
  if (principal && lastLive(fl_)) {
    mean2[nl - 1] += fl_.coupons.back().notional;
    discounted2[nl - 1] += fl_.coupons.back().notional * discount2_[fl_.coupons.back().endPoint];
  }
  // The floating leg reports 0 only when the receive-only flag is exactly 1.
  out.output = {total, option, L1, d_.flag[kReceiveOnly] == 1 ? 0.0 : L2};
  return out;
}

}  // namespace

// Each call builds its own engine, so grid, readers and sums never carry over between valuations.
SwapValue valueSwap(const Deal& d, const RateModels& models) {
  Engine engine(d, models);
  return engine.run();
}

}  // namespace notes::spreadcorridor
