#include "one_asset_grid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "market.h"
#include "note_rules.h"
#include "notes/notes_util.h"
#include "vega_bump.h"

namespace notes::fdm {
namespace {

constexpr int kNodes = kLastNode + 1;

double nodeLevel(int j) { return j * kNodeSpacing; }

// First node whose level reaches `barrier` (level >= barrier); kNodes when none does.
int firstNodeReaching(double barrier) {
  int lo = 0, hi = kNodes;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (nodeLevel(mid) >= barrier) hi = mid; else lo = mid + 1;
  }
  return lo;
}

// Last node at or below `barrier`; -1 when none is.
int lastNodeAtOrBelow(double barrier) {
  int lo = 0, hi = kNodes;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (nodeLevel(mid) <= barrier) lo = mid + 1; else hi = mid;
  }
  return lo - 1;
}

// The node the level is read at: the level in thousandths, truncated, kept where both
// neighbours are solved nodes.
int readoutNode(double level) {
  double node = std::trunc(level * 1000.0);
  if (!(node >= 2.0)) node = 2.0;  // also NaN
  if (node > kLastNode - 2) node = kLastNode - 2;
  return static_cast<int>(node);
}

// The implicit step of one day: lower a, diagonal b, upper c of nodes 1 .. 3000, the values beyond
// both ends extrapolated linearly from the two nearest nodes.
struct DailyOperator {
  std::vector<double> a = std::vector<double>(kNodes), b = std::vector<double>(kNodes),
                      c = std::vector<double>(kNodes);
  double drift = NAN, shortRate = NAN, vol = NAN;  // inputs of the current coefficients

  void build(double driftRate, double dividendYield, double rate, double sigma) {
    if (driftRate == drift && rate == shortRate && sigma == vol) return;  // same day inputs, same step
    drift = driftRate, shortRate = rate, vol = sigma;
    const double carry = driftRate - dividendYield;
    for (int j = 0; j < kNodes; ++j) {
      const double mu = j * carry * kDayFraction;
      const double v = static_cast<double>(j) * j * sigma * sigma * kDayFraction;
      a[j] = 0.5 * mu - 0.5 * v;
      b[j] = 1.0 + rate * kDayFraction + v;
      c[j] = -0.5 * mu - 0.5 * v;
    }
    b[1] += 2.0 * a[1];
    c[1] -= a[1];
    a[1] = 0.0;
    b[kLastNode] += 2.0 * c[kLastNode];
    a[kLastNode] -= c[kLastNode];
    c[kLastNode] = 0.0;
  }

  void solve(std::vector<double>& values) const {
    UtilTridiag(a.data(), b.data(), c.data(), values.data(), kLastNode);
  }
};

}  // namespace

OneAssetResult priceOneAsset(const OneAssetMarket& market, const NoteTerms& terms) {
  const int n = terms.nObs();
  if (n < 1) return {0.0, 0.0, 0.0};

  const bool knockedIn = terms.knockedIn != 0 || market.level <= terms.kiBarrier;
  const ZeroCurve discount(market.curveTenors, market.discountRates);
  if (terms.redeemedFlag != 0)
    return {discount.discountFactor(terms.payDays[0]) * terms.highAmount[0] * 10000.0, 0.0, 0.0};

  const int maturity = terms.maturityDay();
  const int days = std::max(maturity, 0);
  const std::vector<double> driftRate = ZeroCurve(market.curveTenors, market.driftRates).dailyRates(days);
  const std::vector<double> shortRate = discount.dailyRates(days);
  const std::vector<double> sigma = dailyVols(market.volTenors, market.vols, days);

  // The read-out takes the knocked-in grid only for a watched note that is already knocked in.
  // That grid never depends on the other one, and the other one needs it only through the daily
  // watch, so a grid nobody reads is not stepped.
  const bool readKnocked = terms.kiWatch != 0 && knockedIn;
  const bool stepNotKnocked = !readKnocked;
  const bool stepKnocked = readKnocked || terms.kiWatch == 1;

  std::vector<double> notKnocked(kNodes), knocked(kNodes);
  {
    const double q = discount.discountFactor(terms.payDays[n - 1]) / discount.discountFactor(maturity);
    for (int j = 0; j < kNodes; ++j) {
      const StateValues v = maturityValues(terms, nodeLevel(j));
      notKnocked[j] = v.notKnocked * q;
      knocked[j] = v.knocked * q;
    }
  }

  const DayCalendar calendar(terms);
  const int kiLast = terms.kiWatch == 1 ? lastNodeAtOrBelow(terms.kiBarrier) : 0;
  std::vector<int> upFirst(n);
  for (int k = 0; k < n; ++k) upFirst[k] = std::max(firstNodeReaching(terms.upBarrier[k]), 1);

  DailyOperator step;
  for (int day = days - 1; day >= 0; --day) {
    step.build(driftRate[day], market.dividendYield, shortRate[day], sigma[day]);
    if (stepNotKnocked) step.solve(notKnocked);
    if (stepKnocked) step.solve(knocked);

    // Daily knock-in watch: at or below the barrier the note is knocked in.
    for (int j = 1; j <= kiLast; ++j) notKnocked[j] = knocked[j];

    // Observation day: redemption at the tier reached, otherwise the period coupon.
    if (const int k = calendar.observationOn(day); k >= 0) {
      const double q = discount.discountFactor(terms.payDays[k]) / discount.discountFactor(terms.obsDays[k]);
      const double coupon = q * terms.periodCoupon[k];
      for (int j = 1; j < kNodes; ++j) {
        if (const auto amount = redemptionAt(terms, k, nodeLevel(j))) {
          notKnocked[j] = knocked[j] = q * *amount;
        } else {
          notKnocked[j] += coupon;
          knocked[j] += coupon;
        }
      }
    }

    // Daily early redemption at the up barrier of the current period.
    const int k = calendar.periodOf(day);
    const double early = discount.discountFactor(terms.payDays[k]) / discount.discountFactor(day) * terms.highAmount[k];
    for (int j = upFirst[k]; j < kNodes; ++j) notKnocked[j] = knocked[j] = early;
  }

  const std::vector<double>& v = readKnocked ? knocked : notKnocked;
  const int k = readoutNode(market.level);
  return {v[k] * 10000.0, (v[k + 1] - v[k - 1]) * 50000.0, (v[k + 1] + v[k - 1] - 2.0 * v[k]) * 1000000.0};
}

double vegaOneAsset(const OneAssetMarket& market, const NoteTerms& terms) {
  return volatilityPointVega(market.vols, [&](std::span<const double> vols) {
    OneAssetMarket bumped = market;
    bumped.vols = vols;
    return priceOneAsset(bumped, terms).price;
  });
}

}  // namespace notes::fdm
