#include "catalogue.h"

#include <cstdint>
#include <limits>
#include <set>

#include "notes/result_codes.h"
#include "registry.h"

namespace notes::price {
namespace {

using json = nlohmann::ordered_json;

// Codes at which an entry's own texts and success rule are read. Every code of the suite's tables
// lies inside; a rule is taken to be constant beyond both ends.
constexpr int64_t kFirstCode = -10000, kLastCode = 10000;

const char* familyId(CodeFamily f) { return f == CodeFamily::RateSwap ? "rate_swap" : "equity"; }

std::set<int32_t> tableCodes() {
  std::set<int32_t> codes;
  for (const auto& t : notes_result_common) codes.insert(t.code);
  for (const auto& t : notes_result_equity_only) codes.insert(t.code);
  for (const auto& t : notes_result_rate_swap_only) codes.insert(t.code);
  return codes;
}

json familyTexts(CodeFamily family) {
  json texts = json::object();
  for (int32_t c : tableCodes()) texts[std::to_string(c)] = resultMessage(c, family);
  return texts;
}

// The codes that mean success, as intervals [lo, hi]; null for an open end.
json successIntervals(const Entry& e) {
  const auto ok = [&](int64_t c) { return e.succeeded ? e.succeeded(c) : c >= 0; };
  json intervals = json::array();
  int64_t start = 0;
  bool inside = false;
  for (int64_t c = kFirstCode; c <= kLastCode + 1; ++c) {
    const bool now = c <= kLastCode && ok(c);
    if (now && !inside) start = c;
    if (!now && inside) {
      json lo = start == kFirstCode && ok(std::numeric_limits<int64_t>::min()) ? json(nullptr) : json(start);
      json hi = c - 1 == kLastCode && ok(std::numeric_limits<int64_t>::max()) ? json(nullptr) : json(c - 1);
      intervals.push_back(json::array({lo, hi}));
    }
    inside = now;
  }
  return intervals;
}

json argJson(const Arg& a) {
  json j{{"name", a.name}, {"kind", kindName(a.kind)}};
  if (!a.count.empty()) j["count"] = a.count;
  if (a.min != std::numeric_limits<int64_t>::min()) j["min"] = a.min;
  if (a.max != std::numeric_limits<int64_t>::max()) j["max"] = a.max;
  return j;
}

json stepJson(const Step& s) {
  json params = json::array();
  for (const Pass& p : s.params) {
    json j{{p.reserved ? "reserved" : "arg", p.name}};
    if (p.slots > 0) j["slots"] = p.slots;
    if (p.slots > 0 && !p.reserved) j["pad"] = p.pad;
    params.push_back(j);
  }
  return {{"export", s.exportName}, {"result", s.value ? "value" : "code"}, {"params", params}};
}

json entryJson(const Entry& e) {
  json j{{"library", e.library}, {"entry", e.entry}, {"args", json::array()}, {"family", familyId(e.family)}};
  for (const Arg& a : e.args) j["args"].push_back(argJson(a));
  j["success"] = successIntervals(e);
  if (e.describe) {
    // The entry's own texts: otherMessage for a code of no table (and beyond the sampled codes),
    // messages where a code's text differs from the family's table or from otherMessage.
    const std::string other = e.describe(std::numeric_limits<int32_t>::min());
    const std::set<int32_t> tabled = tableCodes();
    json messages = json::object();
    for (int64_t c = kFirstCode; c <= kLastCode; ++c) {
      const std::string own = e.describe(c);
      const bool inTable = tabled.count(static_cast<int32_t>(c)) > 0;
      if (own != (inTable ? std::string(resultMessage(static_cast<int32_t>(c), e.family)) : other))
        messages[std::to_string(c)] = own;
    }
    if (!messages.empty()) j["messages"] = messages;
    if (other != resultMessage(std::numeric_limits<int32_t>::min())) j["otherMessage"] = other;
  }
  if (!e.steps.empty()) {
    j["calls"] = json::array();
    for (const Step& s : e.steps) j["calls"].push_back(stepJson(s));
  } else if (!e.setUpExports.empty()) {
    j["setUp"] = e.setUpExports;
  }
  return j;
}

}  // namespace

json catalogueJson(const std::string& version) {
  json j{{"format", 1}, {"version", version}};
  j["resultCodes"] = {{"unknown", resultMessage(std::numeric_limits<int32_t>::min())},
                      {"equity", familyTexts(CodeFamily::Equity)},
                      {"rate_swap", familyTexts(CodeFamily::RateSwap)}};
  j["entries"] = json::array();
  for (const Entry& e : catalogue()) j["entries"].push_back(entryJson(e));
  return j;
}

}  // namespace notes::price
