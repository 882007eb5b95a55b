/*
 * Turns a deal's JSON "arguments" object into typed storage, one slot per declared argument, which
 * an entry's call reads by position, and reads the outputs back after the call. The constructor
 * first rejects unknown fields and output fields. It then reads every scalar, evaluates each
 * array's count expression against those scalars to size and fill the arrays, and finally gives
 * each scalar output a one-element buffer. evaluateCount reads slots that are already filled, so a
 * count only sees scalars and integer arrays that come earlier in declaration order. outputs()
 * copies each output slot, up to the length its count gave, once the library has written into the
 * buffers.
 */
#include "deal.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace notes::price {
namespace {

// The three Out kinds are the only non-inputs, so F64InOut counts as an input and a deal must
// supply it.
bool isInput(Kind k) { return k != Kind::OutF64 && k != Kind::OutF64Array && k != Kind::OutI32Array; }
// These are the kinds whose slot is sized by a count expression. OutF64 is not among them and gets
// its single element at the end of the constructor.
bool isArray(Kind k) {
  return k == Kind::F64Array || k == Kind::I16Array || k == Kind::I32Array || k == Kind::F64InOut ||
         k == Kind::OutF64Array || k == Kind::OutI32Array;
}

// Used only in error messages, to name the JSON type a field needs. Every kind not listed, which
// means the outputs, reads as "an output".
std::string typeName(Kind k) {
  switch (k) {
    case Kind::I16: return "a 16-bit integer";
    case Kind::I32: return "a 32-bit integer";
    case Kind::F64: return "a number";
    case Kind::F64Array:
    case Kind::F64InOut: return "a list of numbers";
    case Kind::I16Array: return "a list of 16-bit integers";
    case Kind::I32Array: return "a list of 32-bit integers";
    case Kind::Text: return "a string";
    default: return "an output";
  }
}

// A float such as 2.0 or a boolean fails the integer check. With lo 0 and hi 10, a value of 11
// gives "is outside [0, 10]".
int64_t readInteger(const nlohmann::json& v, int64_t lo, int64_t hi, const std::string& what) {
  if (!v.is_number_integer()) throw DealError(what + " must be an integer");
  const int64_t x = v.get<int64_t>();
  if (x < lo || x > hi) throw DealError(what + " is outside [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
  return x;
}

// Integers pass as well and are converted, so 3 and 3.0 both read as 3.0.
double readReal(const nlohmann::json& v, const std::string& what) {
  if (!v.is_number()) throw DealError(what + " must be a number");
  return v.get<double>();
}

}  // namespace

// slots_ has one Slot per declared argument, so a slot index is the same position that the Args
// accessors take.
CallArgs::CallArgs(const Entry& entry, const nlohmann::json& arguments) : entry_(entry), slots_(entry.args.size()) {
  if (!arguments.is_object()) throw DealError("field 'arguments' must be an object");
  // This pass only checks names, so an unknown or output field is reported before any missing
  // input.
  for (const auto& [name, v] : arguments.items()) {
    bool known = false;
    for (const Arg& a : entry.args) {
      if (a.name != name) continue;
      known = true;
      if (!isInput(a.kind))
        throw DealError("field 'arguments." + name + "' is an output of " + entry.entry + "; leave it out");
    }
    if (!known) throw DealError("field 'arguments." + name + "' is not an argument of " + entry.entry);
  }
  // Scalars first: array lengths are counted in them.
  for (std::size_t i = 0; i < entry.args.size(); ++i) {
    const Arg& a = entry.args[i];
    if (!isInput(a.kind)) continue;
    const std::string what = "field 'arguments." + a.name + "'";
    // Every input is required; there are no defaults.
    if (!arguments.contains(a.name)) throw DealError(what + " is missing (" + typeName(a.kind) + ")");
    const auto& v = arguments.at(a.name);
    switch (a.kind) {
      case Kind::I16:
        // The declared bounds are intersected with the C type's range. An Arg with min 1 and the
        // default max accepts [1, 32767].
        slots_[i].integer = readInteger(v, std::max<int64_t>(a.min, INT16_MIN), std::min<int64_t>(a.max, INT16_MAX), what);
        break;
      case Kind::I32:
        slots_[i].integer = readInteger(v, std::max<int64_t>(a.min, INT32_MIN), std::min<int64_t>(a.max, INT32_MAX), what);
        break;
      case Kind::F64: slots_[i].real = readReal(v, what); break;
      case Kind::Text:
        if (!v.is_string()) throw DealError(what + " must be a string");
        slots_[i].text = v.get<std::string>();
        break;
      // Arrays get only a type check here. Their lengths come from counts, which may name scalars
      // that this loop has not reached yet.
      default:
        if (!v.is_array()) throw DealError(what + " must be " + typeName(a.kind));
    }
  }
  for (std::size_t i = 0; i < entry.args.size(); ++i) {
    const Arg& a = entry.args[i];
    if (!isArray(a.kind)) continue;
    const std::string what = "field 'arguments." + a.name + "'";
    // For example, "nAssets*nCurve" with nAssets 3 and nCurve 4 gives 12.
    const int64_t count = evaluateCount(a.count);
    // For example, "nCurve-1" with nCurve 0 gives -1, and the deal is rejected.
    if (count < 0) throw DealError(what + ": its length " + a.count + " is negative (" + std::to_string(count) + ")");
    Slot& s = slots_[i];
    s.length = static_cast<std::size_t>(count);
    // Never hand a library a null pointer, even for an empty array.
    const std::size_t storage = std::max<std::size_t>(s.length, 1);
    if (isInput(a.kind)) {
      const auto& v = arguments.at(a.name);
      if (v.size() != s.length)
        throw DealError(what + " has " + std::to_string(v.size()) + " entries; " + a.count + " = " +
                        std::to_string(count) + " expected");
      for (std::size_t k = 0; k < v.size(); ++k) {
        const std::string element = what + "[" + std::to_string(k) + "]";
        if (a.kind == Kind::I16Array) {
          s.shorts.resize(storage);
          s.shorts[k] = static_cast<int16_t>(readInteger(v[k], INT16_MIN, INT16_MAX, element));
        } else if (a.kind == Kind::I32Array) {
          s.ints.resize(storage);
          s.ints[k] = static_cast<int32_t>(readInteger(v[k], INT32_MIN, INT32_MAX, element));
        } else {
          s.reals.resize(storage);
          s.reals[k] = readReal(v[k], element);
        }
      }
    }
    // This allocates output buffers, and input buffers whose loop never ran because the length is
    // 0. F64Array, F64InOut and OutF64Array all land in reals. New elements are zero.
    if (a.kind == Kind::I16Array) s.shorts.resize(storage);
    else if (a.kind == Kind::I32Array || a.kind == Kind::OutI32Array) s.ints.resize(storage);
    else s.reals.resize(storage);
  }
  // OutF64 is not an array kind, so it gets one zeroed double here, and length() reports 1 for it.
  for (std::size_t i = 0; i < entry.args.size(); ++i)
    if (entry.args[i].kind == Kind::OutF64) slots_[i].reals.assign(1, 0.0);
}

// The grammar is terms joined by + or -, each term being factors joined by *; * binds tighter and
// there are no parentheses. With nA 2 and nB 5, "nA+2*nB" closes the term 2 at '+', then builds
// 2*5 = 10 and returns 12.
int64_t CallArgs::evaluateCount(const std::string& expression) const {
  // Sums and differences of products of integer arguments (or doubles, truncated) and literals.
  int64_t total = 0, product = 1;
  int sign = 1;
  std::size_t p = 0;
  auto fail = [&] { throw std::logic_error("bad count expression '" + expression + "' in " + entry_.entry); };
  while (true) {
    while (p < expression.size() && expression[p] == ' ') ++p;
    std::size_t start = p;
    int64_t factor = 0;
    if (p < expression.size() && std::isdigit(static_cast<unsigned char>(expression[p]))) {
      while (p < expression.size() && std::isdigit(static_cast<unsigned char>(expression[p]))) ++p;
      factor = std::stoll(expression.substr(start, p - start));
    } else {
      while (p < expression.size() && (std::isalnum(static_cast<unsigned char>(expression[p])) || expression[p] == '_')) ++p;
      const std::string name = expression.substr(start, p - start);
      // An entry of an integer array read before this one: Name[k].
      std::size_t element = 0;
      const bool indexed = p < expression.size() && expression[p] == '[';
      if (indexed) {
        const std::size_t digits = ++p;
        while (p < expression.size() && std::isdigit(static_cast<unsigned char>(expression[p]))) ++p;
        // The index needs at least one digit and a closing ']'.
        if (p == digits || p == expression.size() || expression[p] != ']') fail();
        element = std::stoul(expression.substr(digits, p - digits));
        ++p;
      }
      bool found = false;
      for (std::size_t i = 0; i < entry_.args.size(); ++i) {
        const Arg& a = entry_.args[i];
        if (indexed) {
          if (a.name != name || a.kind != Kind::I32Array) continue;
          // An I32Array that comes later in declaration order still has length 0, so any index
          // into it fails here.
          if (element >= slots_[i].length || element >= slots_[i].ints.size()) fail();
          factor = slots_[i].ints[element];
          found = true;
        } else if (a.name == name && (a.kind == Kind::I16 || a.kind == Kind::I32)) {
          factor = slots_[i].integer;
          found = true;
        } else if (a.name == name && a.kind == Kind::F64) {
          // A count passed as a double is truncated toward zero, as the libraries read it.
          const double real = std::trunc(slots_[i].real);
          // The negated test also rejects NaN. Magnitudes up to 1e9 pass; 2.9 becomes 2 and -2.9
          // becomes -2.
          if (!(std::fabs(real) <= 1e9))
            throw DealError("field 'arguments." + name + "' is too large for a count");
          factor = static_cast<int64_t>(real);
          found = true;
        }
      }
      // fail throws std::logic_error, not DealError, because it marks a bad declaration rather
      // than a bad deal. main's DealError handler does not catch it.
      if (!found) fail();
    }
    product *= factor;
    while (p < expression.size() && expression[p] == ' ') ++p;
    // The end of the expression closes the last term with its sign.
    if (p == expression.size()) return total + sign * product;
    const char op = expression[p++];
    if (op == '*') continue;
    // Any other character, such as '/', is a bad expression.
    if (op != '+' && op != '-') fail();
    total += sign * product;
    product = 1;
    // The sign applies to the term that starts next; product restarts at 1.
    sign = op == '+' ? 1 : -1;
  }
}

// Slots are visited in declaration order, and ordered_json keeps that order in the printed result.
nlohmann::ordered_json CallArgs::outputs() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (std::size_t i = 0; i < entry_.args.size(); ++i) {
    const Arg& a = entry_.args[i];
    if (!isOutput(a.kind)) continue;
    const Slot& s = slots_[i];
    if (a.kind == Kind::OutF64) {
      out[a.name] = s.reals[0];
    } else if (a.kind == Kind::OutI32Array) {
      // Only the first `length` elements are copied. A zero count, whose buffer still holds one
      // dummy element, therefore yields [].
      out[a.name] = std::vector<int32_t>(s.ints.begin(), s.ints.begin() + static_cast<std::ptrdiff_t>(s.length));
    } else {
      out[a.name] = std::vector<double>(s.reals.begin(), s.reals.begin() + static_cast<std::ptrdiff_t>(s.length));
    }
  }
  return out;
}

}  // namespace notes::price
