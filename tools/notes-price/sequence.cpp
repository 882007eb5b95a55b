// Running an entry, and the calls of a declared sequence made from the deal's arguments.
#include <algorithm>
#include <stdexcept>

#include "deal.h"

namespace notes::price {
namespace {

// Text counts as a scalar here. These kinds take one value from the deal, never a count or a
// buffer.
bool isScalarInput(Kind k) { return k == Kind::I16 || k == Kind::I32 || k == Kind::F64 || k == Kind::Text; }
bool writesBack(Kind k) { return isOutput(k); }
// This covers every kind the deal gives values for, including F64InOut. The three pure output
// kinds start from the pad value alone.
bool readsDeal(Kind k) { return k != Kind::OutF64 && k != Kind::OutF64Array && k != Kind::OutI32Array; }

// The parameters of one step. A scalar argument is held as every type, so that it can be passed by
// value or by the address of a copy, whichever the export's parameter type asks for.
class StepArgs final : public Args {
 public:
  // Every parameter is prepared here, so a bad declaration or an oversized array throws before
  // this step's export is called.
  StepArgs(const Entry& entry, const Step& step, const CallArgs& deal) : step_(step), deal_(deal) {
    params_.resize(step.params.size());
    for (std::size_t j = 0; j < step.params.size(); ++j) prepare(entry, step.params[j], params_[j]);
  }

  // Every integer kind is held in one int64_t and narrowed here to whatever type the export's
  // parameter takes.
  int16_t i16(std::size_t j) const override { return static_cast<int16_t>(params_.at(j).integer); }
  int32_t i32(std::size_t j) const override { return static_cast<int32_t>(params_.at(j).integer); }
  double f64(std::size_t j) const override { return params_.at(j).real; }
  // These accessors throw through storage when prepare left that pointer null, for example f64p on
  // a Text parameter or i16p on a double scalar.
  double* f64p(std::size_t j) const override { return storage(params_.at(j).reals, j); }
  int16_t* i16p(std::size_t j) const override { return storage(params_.at(j).shorts, j); }
  int32_t* i32p(std::size_t j) const override { return storage(params_.at(j).ints, j); }
  const char* text(std::size_t j) const override { return params_.at(j).text; }

  // Output arrays passed in buffers go back to the deal's storage, at the deal's lengths.
  void copyBack() const {
    for (const Param& p : params_) {
      // copyBack is nonzero only for written arrays passed in slot buffers. Arrays passed without
      // slots were already written in the deal's own storage.
      if (p.copyBack == 0) continue;
      // Only the deal's length is copied back, so padding slots are dropped. An I32 output array
      // owns only ownInts, so it takes the else branch.
      if (!p.ownReals.empty()) std::copy_n(p.ownReals.begin(), p.copyBack, deal_.f64p(p.arg));
      else std::copy_n(p.ownInts.begin(), p.copyBack, deal_.i32p(p.arg));
    }
  }

 private:
  // Scalars fill integer, real or text. Arrays set one of the pointers, either to the deal's
  // storage or to an owned buffer.
  struct Param {
    int64_t integer = 0;
    double real = 0.0;
    const char* text = "";
    double* reals = nullptr;
    int16_t* shorts = nullptr;
    int32_t* ints = nullptr;
    std::vector<double> ownReals;
    std::vector<int16_t> ownShorts;
    std::vector<int32_t> ownInts;
    // arg is the argument's index in entry.args, which copyBack uses to reach the deal's storage.
    std::size_t arg = 0;
    std::size_t copyBack = 0;
  };
  // These are references, so a StepArgs must not outlive its step or the deal; callEntry keeps
  // each one for a single iteration.
  const Step& step_;
  const CallArgs& deal_;
  std::vector<Param> params_;

  template <class T>
  T* storage(T* p, std::size_t j) const {
    if (!p)
      throw std::logic_error(step_.exportName + ": parameter " + step_.params.at(j).name +
                             " is not of the type its declaration passes");
    return p;
  }

  void prepare(const Entry& entry, const Pass& pass, Param& p) const {
    if (pass.reserved) {
      // A reserved field gets zeroed buffers of every element type with at least one slot, so it
      // can be passed by address or as an array of any type. Its by-value fields stay 0 too.
      const std::size_t n = static_cast<std::size_t>(std::max(pass.slots, 1));
      p.ownReals.assign(n, 0.0);
      p.ownShorts.assign(n, 0);
      p.ownInts.assign(n, 0);
      return point(p);
    }
    // The first deal argument with the pass's name is used.
    const auto at =
        std::find_if(entry.args.begin(), entry.args.end(), [&](const Arg& a) { return a.name == pass.name; });
    if (at == entry.args.end()) throw std::logic_error(step_.exportName + ": no deal argument " + pass.name);
    const std::size_t i = static_cast<std::size_t>(at - entry.args.begin());
    const Kind kind = at->kind;
    p.arg = i;
    if (isScalarInput(kind)) {
      if (kind == Kind::Text) {
        p.text = deal_.text(i);
        return;
      }
      // An F64 argument leaves integer at 0, so reading it through i16 or i32 gives 0, not the
      // truncated double.
      p.integer = kind == Kind::I16 ? deal_.i16(i) : kind == Kind::I32 ? deal_.i32(i) : 0;
      p.real = kind == Kind::F64 ? deal_.f64(i) : static_cast<double>(p.integer);
      // The export gets a pointer to this one-element copy, so anything it writes there never
      // reaches the deal.
      p.ownReals.assign(1, p.real);
      // A double scalar gets no integer buffers, so i16p or i32p on it throws.
      if (kind != Kind::F64) {
        p.ownShorts.assign(1, static_cast<int16_t>(p.integer));
        p.ownInts.assign(1, static_cast<int32_t>(p.integer));
      }
      return point(p);
    }
    const std::size_t n = deal_.length(i);
    const bool shorts = kind == Kind::I16Array, ints = kind == Kind::I32Array || kind == Kind::OutI32Array;
    // With no slots the deal's storage is passed directly, and the export writes its outputs in
    // place.
    if (pass.slots == 0) {
      if (shorts) p.shorts = deal_.i16p(i);
      else if (ints) p.ints = deal_.i32p(i);
      else p.reals = deal_.f64p(i);
      return;
    }
    const std::size_t slots = static_cast<std::size_t>(pass.slots);
    // Without this check, copy_n would write past the slots.
    if (n > slots) throw std::logic_error(step_.exportName + ": " + pass.name + " does not fit its slots");
    if (shorts) {
      // For example, with slots 5, pad 0.5 and three deal values the buffer is v0 v1 v2 0.5 0.5.
      // Integer buffers take the pad truncated.
      p.ownShorts.assign(slots, static_cast<int16_t>(pass.pad));
      if (readsDeal(kind)) std::copy_n(deal_.i16p(i), n, p.ownShorts.begin());
    } else if (ints) {
      p.ownInts.assign(slots, static_cast<int32_t>(pass.pad));
      if (readsDeal(kind)) std::copy_n(deal_.i32p(i), n, p.ownInts.begin());
    } else {
      p.ownReals.assign(slots, pass.pad);
      if (readsDeal(kind)) std::copy_n(deal_.f64p(i), n, p.ownReals.begin());
    }
    // Input arrays passed in slots are never copied back.
    if (writesBack(kind)) p.copyBack = n;
    point(p);
  }

  // This runs only after the owned vectors are filled, because data() would change if a vector
  // reallocated later.
  static void point(Param& p) {
    if (!p.ownReals.empty()) p.reals = p.ownReals.data();
    if (!p.ownShorts.empty()) p.shorts = p.ownShorts.data();
    if (!p.ownInts.empty()) p.ints = p.ownInts.data();
  }
};

// Refuses a deal whose array would not fit the slots a step passes it in, before any call.
void checkSlots(const Entry& entry, const CallArgs& deal) {
  // Every step is checked before the first call, so a too-long array is reported as a DealError
  // naming the deal field, not as a logic_error partway through a sequence whose earlier calls
  // already ran.
  for (const Step& step : entry.steps)
    for (const Pass& pass : step.params) {
      if (pass.reserved || pass.slots == 0) continue;
      for (std::size_t i = 0; i < entry.args.size(); ++i) {
        if (entry.args[i].name != pass.name || isScalarInput(entry.args[i].kind)) continue;
        const std::size_t n = deal.length(i);
        if (n > static_cast<std::size_t>(pass.slots))
          throw DealError("field 'arguments." + pass.name + "' has " + std::to_string(n) + " entries; " +
                          step.exportName + " takes at most " + std::to_string(pass.slots));
      }
    }
}

}  // namespace

Outcome callEntry(const Entry& entry, const std::vector<void*>& exports, const CallArgs& args) {
  // Without declared steps, callSequence receives every address when it is set; otherwise call
  // receives the last one, the entry's own export.
  if (entry.steps.empty())
    return entry.callSequence ? entry.callSequence(exports, args) : entry.call(exports.back(), args);
  checkSlots(entry, args);
  // Each step's parameters are formed just before its call: they see what earlier calls wrote back.
  Outcome outcome = code(0);
  // exports must hold one address per step in step order, because at() throws otherwise. No
  // outcome stops the loop: every step runs and the last step's outcome is returned.
  for (std::size_t k = 0; k < entry.steps.size(); ++k) {
    const StepArgs params(entry, entry.steps[k], args);
    outcome = entry.steps[k].call(exports.at(k), params);
    // Copying back before the next StepArgs is built is what lets the next step read this step's
    // outputs.
    params.copyBack();
  }
  return outcome;
}

}  // namespace notes::price
