// Calling an export with the arguments of a deal by position, each read as the type the export's
// public-header signature gives it: a product file then declares only the argument list.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "registry.h"

namespace notes::price {

template <class T>
T argumentAt(const Args& a, std::size_t i) {
  if constexpr (std::is_same_v<T, int16_t>)
    return a.i16(i);
  else if constexpr (std::is_same_v<T, int32_t>)
    return a.i32(i);
  else if constexpr (std::is_same_v<T, double>)
    return a.f64(i);
  else if constexpr (std::is_same_v<T, const double*> || std::is_same_v<T, double*>)
    return a.f64p(i);
  else if constexpr (std::is_same_v<T, const int16_t*> || std::is_same_v<T, int16_t*>)
    return a.i16p(i);
  else if constexpr (std::is_same_v<T, const int32_t*> || std::is_same_v<T, int32_t*>)
    return a.i32p(i);
  else if constexpr (std::is_same_v<T, const char*>)
    return a.text(i);
  else
    static_assert(sizeof(T) == 0, "no deal argument of this type");
}

// Calls `fn` with argument i of the deal as its parameter i.
template <class R, class... P>
R callByPosition(R (*fn)(P...), const Args& a) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) { return fn(argumentAt<P>(a, I)...); }
  (std::index_sequence_for<P...>{});
}

// An entry returning a result code, and one returning a value, of export type Fn.
template <class Fn>
Entry codeEntry(std::string library, std::string name, std::vector<Arg> args) {
  return {std::move(library), std::move(name), std::move(args),
          [](void* fn, const Args& a) { return code(callByPosition(reinterpret_cast<Fn>(fn), a)); }};
}
template <class Fn>
Entry valueEntry(std::string library, std::string name, std::vector<Arg> args) {
  return {std::move(library), std::move(name), std::move(args),
          [](void* fn, const Args& a) { return value(callByPosition(reinterpret_cast<Fn>(fn), a)); }};
}

// A call of a declared sequence whose result is a result code (a double code is read by
// codeOfDouble), and one whose result is a value.
template <class Fn>
Step codeStep(std::string name, std::vector<Pass> params) {
  return {std::move(name), std::move(params), [](void* fn, const Args& a) {
            const auto result = callByPosition(reinterpret_cast<Fn>(fn), a);
            if constexpr (std::is_floating_point_v<decltype(result)>)
              return code(codeOfDouble(result));
            else
              return code(result);
          }};
}
template <class Fn>
Step valueStep(std::string name, std::vector<Pass> params) {
  return {std::move(name), std::move(params),
          [](void* fn, const Args& a) { return value(callByPosition(reinterpret_cast<Fn>(fn), a)); }, true};
}

// Concatenates argument lists.
inline std::vector<Arg> joined(std::initializer_list<std::vector<Arg>> parts) {
  std::vector<Arg> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace notes::price
