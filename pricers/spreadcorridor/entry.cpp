// A call runs every scenario it asks for into private results first and writes to the host only
// when all of them are done: a refused call (a failing check, or working memory that cannot be
// allocated) writes nothing.
#include "entry.h"

#include <algorithm>
#include <vector>

#include "checks.h"
#include "common/boundary.h"
#include "common/result_codes.h"
#include "greeks.h"
#include "valuation.h"

namespace notes::spreadcorridor {
namespace {

struct CallResults {
  int32_t result = 0;
  bool refused = false;
  // FLAG[3] = 2: the valuation, with the parallel figures when FLAG[4] = 1.
  bool valued = false, parallel = false;
  Run base;
  std::array<double, kParallelGreeks> greeks{};
  // FLAG[5] = 1: the key-rate blocks of the six curves and the vegas.
  bool keyRates = false;
  std::vector<double> keyRateValues;
  Vegas vegas;
  std::array<bool, 3> rhoCapped{};
};

CallResults computeCall(Deal deal) {
  CallResults out;
  if (const int32_t code = firstFailingCheck(deal); code != 0) {
    out.result = code;
    out.refused = true;
    return out;
  }
  if (deal.flag[kKeyRates] == 1) {
    out.keyRates = true;
    // Every key-rate routine starts from the same unshifted run.
    const Run unshifted = valueDeal(deal);
    std::size_t offset = 0;
    for (int c = 0; c < kCurves; ++c) offset += 2 * deal.curves[c].n;
    out.keyRateValues.assign(offset, 0.0);
    offset = 0;
    for (int c = 0; c < kCurves; ++c) {
      const KeyRateBlock block = keyRateGreeks(deal, c, unshifted);
      std::copy(block.values.begin(), block.values.end(), out.keyRateValues.begin() + static_cast<std::ptrdiff_t>(offset));
      offset += block.values.size();
      out.result = block.result;
    }
    // The vega runs, and every run after them, take a correlation of exactly 1 in the first row
    // as 0.9999.
    for (int i = 0; i < 3; ++i)
      if (deal.rho[i] == 1.0) {
        deal.rho[i] = kCappedCorrelation;
        out.rhoCapped[i] = true;
      }
    out.vegas = vegas(deal);
    out.result = out.vegas.result;
  }
  if (deal.flag[kValuation] == 2) {
    out.valued = true;
    out.parallel = deal.flag[kParallel] == 1;
    if (out.parallel) {
      ParallelRuns runs = parallelGreeks(deal);
      out.base = std::move(runs.base);
      out.greeks = runs.greeks;
    } else {
      out.base = valueDeal(deal);
    }
    out.result = out.base.code;
  }
  return out;
}

// Writes a finished call's results; allocates nothing.
void commit(const CallResults& r, const HostCall& h) {
  if (r.refused) return;
  if (r.keyRates) {
    std::copy(r.keyRateValues.begin(), r.keyRateValues.end(), h.key_rate_DeltaGamma);
    for (std::size_t i = 0; i < r.vegas.caps.size(); ++i)
      if (r.vegas.capWritten[i]) h.cap_kr_vega[i] = r.vegas.caps[i];
    for (std::size_t i = 0; i < r.vegas.swaptions.size(); ++i)
      if (r.vegas.swaptionWritten[i]) h.swpt_kr_vega[i] = r.vegas.swaptions[i];
    for (int i = 0; i < 3; ++i)
      if (r.rhoCapped[i]) h.Ref_Rho[i] = kCappedCorrelation;
  }
  if (r.valued) {
    std::copy(r.base.output.begin(), r.base.output.end(), h.Output);
    std::copy(r.base.report.begin(), r.base.report.end(), h.Report);
    if (r.parallel) std::copy(r.greeks.begin(), r.greeks.end(), h.Report + r.base.report.size());
    std::copy(r.base.kappa.begin(), r.base.kappa.end(), h.kappa);
  }
  if (r.keyRates || r.valued) {
    // The product's own coupon conventions: each coupon fixes on its own reset.
    h.Ref_Rate_Type_[0] = 1;
    h.Ref_Rate_Type_[1] = 0;
    h.Ref_Rate_Type_[4] = 1;
    h.Ref_Rate_Type_[6] = 0;
    h.Ref_Rate_Type_[7] = 0;
  }
}

// The wrapper's neutral multi-currency inputs: every rate on its own model, no FX conversion.
constexpr int32_t kOwnModels[kRates] = {1, 2, 3, 4};
constexpr int32_t kFlatForwardPoints[2] = {2, 2};
constexpr double kFlatForward[4] = {0.0, 1.0, 1.0, 1.0};  // tenors 0, 1; forwards 1, 1

}  // namespace

CoreOutcome coreEntry(const HostCall& h) {
  const log::DumpLog log =
      h.FLAG[kLog] == 1 ? log::DumpLog::timestamped("norv_SpreadDualRangeAccSwap_Core") : log::DumpLog();
  logInputs(log, h, LogOf::Core);
  CoreOutcome out;
  out.result = guarded<int32_t>(WorkingMemoryUnavailable, [&] {
    const CallResults results = computeCall(dealOf(h));
    commit(results, h);
    out.reportWritten = results.valued && !results.refused;
    return results.result;
  });
  logCoreResults(log, h, out.result);
  return out;
}

int32_t wrapperEntry(const HostCall& h) {
  const log::DumpLog log =
      h.FLAG[kLog] == 1 ? log::DumpLog::timestamped("norv_SpreadDualRangeAccSwap") : log::DumpLog();
  logInputs(log, h, LogOf::Wrapper);
  const int32_t result = guarded<int32_t>(WorkingMemoryUnavailable, [&] {
    const std::size_t m = extent(h.Num_Cpn[0]) + extent(h.Num_Cpn[1]);
    std::vector<double> report(2 * (m + 7), 0.0);
    HostCall core = h;
    core.Curve_Idx = kOwnModels;
    core.Num_FX_FWD = kFlatForwardPoints;
    core.FX_FWD_Info_FX = kFlatForward;
    core.FX_FWD_Info_FL = kFlatForward;
    core.Reserved_Buf = nullptr;
    core.Report = report.data();
    const CoreOutcome outcome = coreEntry(core);
    if (outcome.reportWritten) {
      // The coupon values, then total delta, gamma, vega and theta.
      std::copy_n(report.begin(), 2 * m, h.Report);
      const std::size_t figures[4] = {0, 3, 12, 13};
      for (int i = 0; i < 4; ++i) h.Report[2 * m + i] = report[2 * m + figures[i]];
    }
    return outcome.result;
  });
  logWrapperResults(log, h, result);
  return result;
}

}  // namespace notes::spreadcorridor
