/*
 * Payment rules as stateless free functions over a Deal. One group judges a given set of
 * underlying levels: the tiers, the up barrier, coupons and the maturity payment. The other
 * settles what the fixings SC of past observations already decided. Tier levels are read from
 * X[tier] at offset j x nStock, one level per underlying. recordFixedCoupon is the only function
 * that writes, and it writes only into the Results arrays.
 */
#include "equity/coupon_note/rules.h"

#include <algorithm>

namespace notes::coupon_tessel {

// Needs non-empty levels and a row at least as long. Only a strictly smaller ratio replaces the
// current one, so ties keep the lower index. Example: levels {0.9, 0.8} with row {1, 1} give
// ratios 0.9 and 0.8, so w = 1.
int worstRelativeTo(std::span<const double> levels, const double* row) {
  int w = 0;
  double worst = levels[0] / row[0];
  for (std::size_t k = 1; k < levels.size(); ++k) {
    const double ratio = levels[k] / row[k];
    if (ratio < worst) {
      worst = ratio;
      w = static_cast<int>(k);
    }
  }
  return w;
}

// w is overwritten for every tier tried. When -1 is returned, it holds the worst underlying
// relative to the X1 row.
int tierMet(const Deal& deal, int j, std::span<const double> levels, bool upBarrierHolds, int& w) {
  for (int tier = 3; tier >= 0; --tier) {
    const double* row = &deal.X[tier][static_cast<std::size_t>(j) * deal.nStock];
    w = worstRelativeTo(levels, row);
    // With positive row levels, the worst ratio reaching 1 means every underlying reaches its
    // level. At tier 3, upBarrierHolds returns 3 even when no level reaches the row.
    if (row[w] <= levels[w] || (tier == 3 && upBarrierHolds)) return tier;
  }
  return -1;
}

// Flags are only set here and never cleared, so marks persist across calls. The loop runs over
// every k even after an untouched underlying is found, so every level at the barrier is still
// marked.
bool everyUnderlyingTouched(std::span<const double> levels, double barrier, std::span<char> touched) {
  bool all = true;
  for (std::size_t k = 0; k < levels.size(); ++k) {
    if (levels[k] >= barrier) touched[k] = 1;
    all = all && touched[k];
  }
  return all;
}

bool lowestTierMet(const Deal& deal, int j, std::span<const double> levels) {
  const double* row = &deal.X[0][static_cast<std::size_t>(j) * deal.nStock];
  const int w = worstRelativeTo(levels, row);
  return row[w] <= levels[w];
}

// Example: principal 1, b 0.05, a 0.5 and level 0.9 give 1 + 0.05 + 0.5 x (-0.1) = 1.0.
double tierPayment(const Deal& deal, int tier, int j, double level, double principal) {
  return principal + deal.b[tier][j] + deal.a[tier][j] * (level - 1.0);
}

bool couponPaidOnItsDay(int32_t type, bool breached, double worst, double barrier) {
  switch (type) {
    case 0: return true;
    case 1:
    case 3: return !breached;
    case 2: return worst > barrier;
    // Any barrier type other than 0 to 3 never pays.
    default: return false;
  }
}

MaturityPayment maturityPayment(const Deal& deal, bool knockedIn, double worst, double principal) {
  const int n = deal.nStrike;
  // The maturity pairs sit at columns nStrike (no loss) and nStrike + 1 (knocked in) of a[3] and
  // b[3], so those rows need nStrike + 2 entries.
  const double goodA = deal.a[3][n], goodB = deal.b[3][n];
  const double lossA = deal.a[3][n + 1], lossB = deal.b[3][n + 1];
  if (deal.downBarrierFlag == 0) {
    // European knock-in: only the last observation day's worst level counts, without a floor.
    const bool above = worst > deal.downBarrier;
    return {above ? principal + goodB + goodA * (worst - 1.0) : principal + lossB + lossA * (worst - 1.0),
            above ? n : n + 1, false};
  }
  if (!knockedIn) return {principal + goodB + goodA * (worst - 1.0), n, false};
  if (deal.downBarrierFlag == 3 && worst >= deal.downBarrier) {
    // Knocked in but recovered by maturity: principal plus the recovery coupon.
    return {principal + deal.coupon[deal.n_coupon], n, true};
  }
  // Example: principal 1, lossB 0, lossA 1, worst 0.5 and max_loss 0.3 give 0.5, which is floored
  // to 0.7.
  return {std::max(principal + lossB + lossA * (worst - 1.0), principal - deal.max_loss), n + 1, false};
}

// days, and payDays when given, must hold at least `end` entries. Later matches overwrite earlier
// ones, so the highest qualifying index wins.
int lastFixed(std::span<const int32_t> days, std::span<const int32_t> payDays, int end) {
  int found = -1;
  for (int i = 0; i < end; ++i)
    if (days[i] < 1 && (payDays.empty() || payDays[i] >= 0)) found = i;
  return found;
}

// Requires a non-empty SC.
double worstFixing(const Deal& deal) { return *std::min_element(deal.SC.begin(), deal.SC.end()); }

int tierMetByFixings(const Deal& deal, int v) {
  for (int tier = 3; tier >= 0; --tier) {
    bool met = true;
    // With the tolerance, a fixing 1e-12 below a level still meets it.
    for (int k = 0; k < deal.nStock; ++k) met = met && deal.level(tier, v, k) <= deal.SC[k] + kFixingTolerance;
    if (met) return tier;
  }
  return -1;
}

MaturityPayment fixedMaturityPayment(const Deal& deal, double worst, double principal) {
  const int n = deal.nStrike;
  // Types 1 and 2 use the recorded hit flag. Every other type compares the worst fixing with
  // downBarrier, and touching it counts as knocked in.
  const bool knockedIn = (deal.downBarrierFlag == 1 || deal.downBarrierFlag == 2) ? deal.bDownHitted == 1
                                                                                 : worst <= deal.downBarrier;
  if (!knockedIn) return {principal + deal.b[3][n] + deal.a[3][n] * (worst - 1.0), n, false};
  return {std::max(principal + deal.b[3][n + 1] + deal.a[3][n + 1] * (worst - 1.0), principal - deal.max_loss),
          n + 1, false};
}

bool couponPaidFromFixings(const Deal& deal, int w, double worst) {
  const int type = deal.coupon_downBarrierFlag;
  return type == 0 || ((type == 1 || type == 3) && deal.coupon_bDownHitted != 1) ||
         (type == 2 && worst > deal.coupon_Barrier[w]);
}

std::optional<FixedEnd> endByFixings(const Deal& deal, int v, double worst, double principal) {
  const int tier = tierMetByFixings(deal, v);
  // A tier met at v gives outcome v, the observation index. The maturity branch gives nStrike or
  // nStrike + 1.
  if (tier >= 0) return FixedEnd{v, tierPayment(deal, tier, v, worst, principal)};
  if (v != deal.nStrike - 1) return std::nullopt;
  const MaturityPayment maturity = fixedMaturityPayment(deal, worst, principal);
  return FixedEnd{maturity.outcome, maturity.amount};
}

bool recordFixedCoupon(const Deal& deal, int w, double worst, const Results& out) {
  // A true return means the period is settled, whether or not its coupon paid. A coupon day of 1
  // or more is still ahead.
  if (w < 0 || deal.coupon_dates[w] >= 1) return false;
  if (couponPaidFromFixings(deal, w, worst)) {
    out.coupon_p[w] = 1.0;
    // The cash flow is per 10,000 of notional and undiscounted.
    out.coupon_cf[w] = 10000.0 * deal.coupon[w];
  }
  return true;
}

}  // namespace notes::coupon_tessel
