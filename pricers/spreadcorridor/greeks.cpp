/*
 * Computes sensitivities by revaluing whole copies of a deal. BumpedDeal keeps private vectors for
 * the par-rate, cap and swaption records. Each scenario resets them to the base values, applies
 * one shift and hands deal() to valueDeal. parallelGreeks compares curve-up, curve-down,
 * volatility and one-day-later runs with the base run to give 14 figures. keyRateGreeks shifts one
 * curve point at a time, and vegas bumps one cap or swaption volatility at a time. reset() must
 * come before every scenario, because the shifts add to whatever the vectors already hold.
 */
#include "greeks.h"

#include <algorithm>

namespace notes::spreadcorridor {
namespace {

// A deal whose bumpable records (par rates, volatilities) are private copies, allocated once per
// routine and refilled for each scenario. Tenor rows and every other row are copied unchanged.
class BumpedDeal {
 public:
  // own fills each private vector from deal_'s record and assigns it back to that record. Every
  // later shift edits only the vector and reaches deal() through this link. The vector's length,
  // the record's whole length, is what refill and the row offsets rely on.
  explicit BumpedDeal(const Deal& base) : base_(base), deal_(base) {
    for (int c = 0; c < kCurves; ++c) own(curves_[c], deal_.curves[c]);
    for (int k = 0; k < kRates; ++k) {
      own(zr_[k], deal_.zr[k]);
      own(caps_[k], deal_.caps[k]);
      own(swaptions_[k], deal_.swaptions[k]);
    }
  }

  BumpedDeal(const BumpedDeal&) = delete;
  BumpedDeal& operator=(const BumpedDeal&) = delete;

  const Deal& deal() const { return deal_; }

  // Every copy back to the base values (and the base valuation date).
  BumpedDeal& reset() {
    // refill copies in place, so the vectors keep their storage across scenarios. Every shift uses
    // +=, so two runs without a reset between them would carry both bumps.
    for (int c = 0; c < kCurves; ++c) refill(curves_[c], base_.curves[c]);
    for (int k = 0; k < kRates; ++k) {
      refill(zr_[k], base_.zr[k]);
      refill(caps_[k], base_.caps[k]);
      refill(swaptions_[k], base_.swaptions[k]);
    }
    deal_.calcDate = base_.calcDate;
    return *this;
  }

  // Every par rate of the forecasting, discount and calibration curves.
  BumpedDeal& shiftCurves(double shift) {
    // Records hold n tenors (row 0) followed by n par rates (row 1). For Curve_Info {1, 5, 0.03,
    // 0.03} with n 2, the shift lands on indices 2 and 3.
    for (int c = 0; c < kCurves; ++c) addToRow(curves_[c], base_.curves[c], 1, shift);
    for (int k = 0; k < kRates; ++k) addToRow(zr_[k], base_.zr[k], 1, shift);
    return *this;
  }

  // The par rate of one point of one forecasting or discount curve.
  BumpedDeal& shiftPoint(int curve, std::size_t point, double shift) {
    curves_[curve][base_.curves[curve].n + point] += shift;
    return *this;
  }

  // Every cap and swaption volatility.
  BumpedDeal& bumpVolatilities(double bump) {
    for (int k = 0; k < kRates; ++k) {
      // Cap records keep their volatilities in row 1; swaption records keep theirs in row 2, after
      // expiry and tenor.
      addToRow(caps_[k], base_.caps[k], 1, bump);
      addToRow(swaptions_[k], base_.swaptions[k], 2, bump);
    }
    return *this;
  }

  BumpedDeal& bumpCap(int rate, std::size_t i, double bump) {
    caps_[rate][base_.caps[rate].n + i] += bump;
    return *this;
  }
  BumpedDeal& bumpSwaption(int rate, std::size_t i, double bump) {
    swaptions_[rate][2 * base_.swaptions[rate].n + i] += bump;
    return *this;
  }

  BumpedDeal& laterBy(double days) {
    deal_.calcDate = base_.calcDate + days;
    return *this;
  }

 private:
  const Deal& base_;
  Deal deal_;
  std::array<std::vector<double>, kCurves> curves_;
  std::array<std::vector<double>, kRates> zr_, caps_, swaptions_;

  static void own(std::vector<double>& copy, Record& record) {
    copy.assign(record.values.begin(), record.values.end());
    record.values = copy;
  }
  static void refill(std::vector<double>& copy, const Record& base) {
    std::copy(base.values.begin(), base.values.end(), copy.begin());
  }
  static void addToRow(std::vector<double>& copy, const Record& base, std::size_t row, double shift) {
    for (std::size_t i = 0; i < base.n; ++i) copy[row * base.n + i] += shift;
  }
};

// What a differenced figure reads from a run: the total, the structured or the floating leg.
enum Figure { kTotal = 0, kStructured = 2, kFloatingLeg = 3 };

double figure(const Run& run, Figure f) { return run.output[f]; }

// The figure's value when both scenarios were valued, else 0.
double bothValued(const Run& a, const Run& b, double value) { return a.valued && b.valued ? value : 0.0; }

// -(V+ - V-) / (V0 2 bp) and (V+ + V- - 2 V0) / (V0 bp^2); 0 when V0 is 0.
double duration(double up, double down, double base) {
  // Example: V0 1e6, V+ 999,000 and V- 1,001,000 give 2,000 / (1e6 x 0.0002) = 10.
  return base == 0.0 ? 0.0 : -(up - down) / (base * 2.0 * kCurveShift);
}
double convexity(double up, double down, double base) {
  // Example: V+ + V- - 2 V0 = 20 on V0 1e6 gives 20 / 0.01 = 2,000.
  return base == 0.0 ? 0.0 : (up + down - 2.0 * base) / (base * kCurveShift * kCurveShift);
}

}  // namespace

ParallelRuns parallelGreeks(const Deal& d) {
  BumpedDeal bumped(d);
  // All four scenarios run before the base, each from a fresh reset. They are valued even when the
  // base turns out unvalued, and an unvalued base leaves every figure at 0.
  const Run up = valueDeal(bumped.reset().shiftCurves(kCurveShift).deal());
  const Run down = valueDeal(bumped.reset().shiftCurves(-kCurveShift).deal());
  const Run vega = valueDeal(bumped.reset().bumpVolatilities(kVolShift).deal());
  const Run theta = valueDeal(bumped.reset().laterBy(1.0).deal());
  ParallelRuns out{valueDeal(d), {}};
  const Run& base = out.base;
  if (!base.valued) return out;
  const Figure figures[3] = {kTotal, kStructured, kFloatingLeg};
  for (int i = 0; i < 3; ++i) {
    const double u = figure(up, figures[i]), w = figure(down, figures[i]), v0 = figure(base, figures[i]);
    // For figure i (total, structured, floating), delta goes at i, gamma at 3 + i, duration at 6 +
    // i and convexity at 9 + i. Delta and gamma are not divided by the shift.
    out.greeks[i] = bothValued(up, down, 0.5 * (u - w));
    out.greeks[3 + i] = bothValued(up, down, u + w - 2.0 * v0);
    out.greeks[6 + i] = bothValued(up, down, duration(u, w, v0));
    out.greeks[9 + i] = bothValued(up, down, convexity(u, w, v0));
  }
  out.greeks[12] = vega.valued ? vega.output[kTotal] - base.output[kTotal] : 0.0;
  out.greeks[13] = theta.valued ? theta.output[kTotal] - base.output[kTotal] : 0.0;
  return out;
}

KeyRateBlock keyRateGreeks(const Deal& d, int curve, const Run& base) {
  const std::size_t n = d.curves[curve].n;
  KeyRateBlock out{std::vector<double>(2 * n, 0.0), base.code};
  BumpedDeal bumped(d);
  for (std::size_t k = 0; k < n; ++k) {
    const Run up = valueDeal(bumped.reset().shiftPoint(curve, k, kCurveShift).deal());
    const Run down = valueDeal(bumped.reset().shiftPoint(curve, k, -kCurveShift).deal());
    // The down run's code overwrites the result at each point, so the block reports the last down
    // run. An up run's code is never kept.
    out.result = down.code;
    if (!base.valued || !up.valued || !down.valued) continue;
    const double u = up.output[kTotal], w = down.output[kTotal];
    out.values[k] = 0.5 * (u - w);
    // Gammas follow all n deltas. With n 4, point 2's delta is at 2 and its gamma at 6.
    out.values[n + k] = u + w - 2.0 * base.output[kTotal];
  }
  return out;
}

Vegas vegas(const Deal& d) {
  Vegas out;
  const Run base = valueDeal(d);
  out.result = base.code;
  std::size_t caps = 0, swaptions = 0;
  for (int k = 0; k < kRates; ++k) {
    caps += d.caps[k].n;
    swaptions += d.swaptions[k].n;
  }
  out.caps.assign(caps, 0.0);
  out.capWritten.assign(caps, 0);
  out.swaptions.assign(swaptions, 0.0);
  out.swaptionWritten.assign(swaptions, 0);
  // A value of 0 bumps both caps and swaptions, 1 caps only and 2 swaptions only. Any other value
  // bumps neither.
  const int set = d.flag[kCalibrationSet];
  const bool withFloating = d.flag[kValuation] == 0;
  BumpedDeal bumped(d);
  const auto bumpEach = [&](bool kind, const std::array<Record, kRates>& records, std::vector<double>& values,
                            std::vector<char>& written, auto bump) {
    std::size_t offset = 0;
    for (int k = 0; k < kRates; ++k) {
      const std::size_t n = records[k].n;
      // A skipped record still advances offset, so later records keep their place. With cap counts
      // {1, 0, 0, 2}, rate 1's cap is entry 0 and the floating caps are entries 1 and 2; those are
      // bumped only when the valuation flag is 0.
      if (kind && (k != kFloating || withFloating))
        for (std::size_t i = 0; i < n; ++i) {
          const Run run = valueDeal(bump(bumped.reset(), k, i).deal());
          // Each run overwrites the result, so the returned code is the last bumped run's.
          out.result = run.code;
          values[offset + i] = base.valued && run.valued ? run.output[kTotal] - base.output[kTotal] : 0.0;
          written[offset + i] = 1;
        }
      offset += n;
    }
  };
  bumpEach(set == 0 || set == 1, d.caps, out.caps, out.capWritten,
           [](BumpedDeal& b, int k, std::size_t i) -> BumpedDeal& { return b.bumpCap(k, i, kVolShift); });
  bumpEach(set == 0 || set == 2, d.swaptions, out.swaptions, out.swaptionWritten,
           [](BumpedDeal& b, int k, std::size_t i) -> BumpedDeal& { return b.bumpSwaption(k, i, kVolShift); });
  return out;
}

}  // namespace notes::spreadcorridor
