// Reading a deal file against an entry's declaration, and the storage of one call.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "registry.h"

namespace notes::price {

// A deal that cannot be priced as written; the message names the field.
struct DealError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The arguments of one call, in declaration order, owning every array the export reads or writes.
class CallArgs final : public Args {
 public:
  // Validates `arguments` (a JSON object) against the entry: every declared input present, no
  // other field, scalars of the right type and range, arrays of numbers whose lengths equal their
  // counts. Allocates the outputs. Throws DealError.
  CallArgs(const Entry& entry, const nlohmann::json& arguments);

  int16_t i16(std::size_t i) const override { return static_cast<int16_t>(slots_.at(i).integer); }
  int32_t i32(std::size_t i) const override { return static_cast<int32_t>(slots_.at(i).integer); }
  double f64(std::size_t i) const override { return slots_.at(i).real; }
  double* f64p(std::size_t i) const override { return slots_.at(i).reals.data(); }
  int16_t* i16p(std::size_t i) const override { return slots_.at(i).shorts.data(); }
  int32_t* i32p(std::size_t i) const override { return slots_.at(i).ints.data(); }
  const char* text(std::size_t i) const override { return slots_.at(i).text.c_str(); }
  // Length of an array argument (1 for a scalar output) as its count gave it.
  std::size_t length(std::size_t i) const { return entry_.args.at(i).kind == Kind::OutF64 ? 1 : slots_.at(i).length; }

  // Every output (and in/out array) after the call, by name, in declaration order.
  nlohmann::ordered_json outputs() const;

 private:
  struct Slot {
    int64_t integer = 0;
    double real = 0.0;
    std::size_t length = 0;
    mutable std::vector<double> reals;
    mutable std::vector<int16_t> shorts;
    mutable std::vector<int32_t> ints;
    std::string text;
  };
  const Entry& entry_;
  std::vector<Slot> slots_;

  int64_t evaluateCount(const std::string& expression) const;
};

// Calls the entry with the deal's arguments: its own export, its callSequence, or its declared
// steps, given the addresses of exportsCalled(entry) in order. Throws DealError when a deal array
// does not fit the slots a step passes it in (nothing is called then).
Outcome callEntry(const Entry& entry, const std::vector<void*>& exports, const CallArgs& args);

}  // namespace notes::price
