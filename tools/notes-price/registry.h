// The command-line pricer's catalogue of entries.
//
// Each product adds one file in products/ that declares its entries: the library, the export name,
// the argument list in the export's order (name, kind, and for arrays the count expression that
// fixes their length) and a call thunk that casts the export to its public-header type and passes
// the arguments by position. The pricer validates a deal against this declaration before calling,
// allocates the outputs, and prints every output after the call.
//
// Count expressions are sums and differences of products of argument names and integers:
// "n", "nStock*nt", "nStrike+2", "nStock*nStock", "2*nObs-1". A name is an integer argument or a
// double argument that carries a count (truncated toward zero), or an entry of a 32-bit integer
// array declared before the array it counts: "2*Num_Cpn[0]".
//
// `notes-price --catalogue` writes the whole catalogue as JSON; at build time it becomes
// lib/notes-catalogue.json beside the libraries, with each export's return type and C parameter
// types read from its public header, for callers in other languages (the Python package).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/result_codes.h"

namespace notes::price {

enum class Kind {
  I16,          // 16-bit integer scalar
  I32,          // 32-bit integer scalar
  F64,          // double scalar
  F64Array,     // const double[count]
  I16Array,     // const int16_t[count]
  I32Array,     // const int32_t[count]
  F64InOut,     // double[count], read from the deal, printed after the call
  OutF64,       // double* receiving one value
  OutF64Array,  // double[count] output
  OutI32Array,  // int32_t[count] output
  Text,         // const char*, a JSON string
};

// How a kind reads in listings and the catalogue file ("double[]", "int16", "double[] out"...), and
// whether the call writes it.
const char* kindName(Kind kind);
bool isOutput(Kind kind);

struct Arg {
  std::string name;
  Kind kind;
  std::string count;  // arrays only
  // Integer scalars: the range a deal may give, within that of the type.
  int64_t min = std::numeric_limits<int64_t>::min();
  int64_t max = std::numeric_limits<int64_t>::max();
};

// Builders that keep a declaration one line per argument.
inline Arg i16(std::string n) { return {std::move(n), Kind::I16, {}}; }
inline Arg i32(std::string n) { return {std::move(n), Kind::I32, {}}; }
inline Arg f64(std::string n) { return {std::move(n), Kind::F64, {}}; }
inline Arg f64s(std::string n, std::string count) { return {std::move(n), Kind::F64Array, std::move(count)}; }
inline Arg i16s(std::string n, std::string count) { return {std::move(n), Kind::I16Array, std::move(count)}; }
inline Arg i32s(std::string n, std::string count) { return {std::move(n), Kind::I32Array, std::move(count)}; }
inline Arg f64io(std::string n, std::string count) { return {std::move(n), Kind::F64InOut, std::move(count)}; }
inline Arg out(std::string n) { return {std::move(n), Kind::OutF64, {}}; }
inline Arg outs(std::string n, std::string count) { return {std::move(n), Kind::OutF64Array, std::move(count)}; }
inline Arg outi32s(std::string n, std::string count) { return {std::move(n), Kind::OutI32Array, std::move(count)}; }
inline Arg text(std::string n) { return {std::move(n), Kind::Text, {}}; }
// A 32-bit integer a deal must give within [lo, hi], such as a count that sizes fixed arrays.
inline Arg i32in(std::string n, int64_t lo, int64_t hi) { return {std::move(n), Kind::I32, {}, lo, hi}; }

// Arguments of one call, by position in the declaration, ready to pass to the export.
class Args {
 public:
  virtual ~Args() = default;
  virtual int16_t i16(std::size_t i) const = 0;
  virtual int32_t i32(std::size_t i) const = 0;
  virtual double f64(std::size_t i) const = 0;
  // Array and output arguments (every array kind): a pointer to the call's storage.
  virtual double* f64p(std::size_t i) const = 0;
  virtual int16_t* i16p(std::size_t i) const = 0;
  virtual int32_t* i32p(std::size_t i) const = 0;
  // Text arguments: the string, terminated.
  virtual const char* text(std::size_t i) const = 0;
};

// What an export returned.
struct Outcome {
  enum class Type { Code, Value } type;
  int64_t code = 0;    // Type::Code
  double value = 0.0;  // Type::Value
};
inline Outcome code(int64_t c) { return {Outcome::Type::Code, c, 0.0}; }
inline Outcome value(double v) { return {Outcome::Type::Value, 0, v}; }

// One parameter of a call in a declared sequence (see Step): a deal argument by name, passed as the
// export's parameter type asks (a scalar by value or by address, an array, a text), or a reserved
// field the library stores and never reads, passed as zeros.
struct Pass {
  std::string name;       // the deal argument; for a reserved field, the header's parameter name
  bool reserved = false;
  // Arrays: passed in a buffer of `slots` values, the deal's values first and `pad` after them (a
  // deal giving more values than `slots` is refused); output arrays are copied back to the deal's
  // length after the call. 0: the deal's own array is passed.
  int slots = 0;
  double pad = 0.0;
};
inline Pass pass(std::string arg) { return {std::move(arg)}; }
inline Pass padded(std::string arg, int slots, double pad) { return {std::move(arg), false, slots, pad}; }
inline Pass reserved(std::string name, int slots = 0) { return {std::move(name), true, slots, 0.0}; }

// One export called in a declared sequence. Made by codeStep/valueStep (by_position.h), which cast
// the export to its public-header type and pass the prepared parameters by position.
struct Step {
  std::string exportName;
  std::vector<Pass> params;
  std::function<Outcome(void* export_, const Args& params)> call;
  bool value = false;  // the result is a value rather than a result code
};

struct Entry {
  std::string library;  // deliverable name, e.g. "ZeroBond"
  std::string entry;    // exact export name, e.g. "_ZeroBond_Price_Value@24"
  std::vector<Arg> args;
  // Casts the export to its type and calls it with the arguments by position.
  std::function<Outcome(void* export_, const Args&)> call;
  // Text for a returned code; by default the suite's result-code messages of this family.
  CodeFamily family = CodeFamily::Equity;
  std::function<std::string(int64_t)> describe;
  // Whether a returned code means the outputs were written; by default a code >= 0.
  std::function<bool(int64_t)> succeeded;
  // A library whose valuation reads state left by earlier calls names those exports here, in the
  // order they are called; `callSequence` then takes the place of `call` and receives their
  // addresses followed by the entry's own, to make every call of the sequence from one argument
  // list.
  std::vector<std::string> setUpExports;
  std::function<Outcome(const std::vector<void*>& exports, const Args&)> callSequence;
  // A sequence declared call by call, in the place of `call`: the set-up exports, then the entry's
  // own export last. Every front end makes these calls from the declaration alone (the pricer, and
  // through the catalogue file, callers in other languages); the entry's outcome is the last call's.
  // Prefer it to `callSequence`, which only this pricer can run.
  std::vector<Step> steps;
};

// The exports an entry calls, in order: the set-up exports, then its own.
std::vector<std::string> exportsCalled(const Entry& entry);

// Adds entries to the catalogue; used once per product file through a static object.
struct Register {
  explicit Register(std::vector<Entry> entries);
};

const std::vector<Entry>& catalogue();

// A double returned as a result code: not a number reads as -1, anything else is truncated toward
// zero (and kept within the range of int64_t).
int64_t codeOfDouble(double result);

}  // namespace notes::price
