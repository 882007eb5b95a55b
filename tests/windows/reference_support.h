// Helpers of the reference cases: calling an export by its address, gathering a call's numbers,
// and the market data several cases share.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "notes/export.h"
#include "reference_cases.h"

namespace notes::crossbuild {

template <typename F>
F as(void* entry) {
  return reinterpret_cast<F>(entry);
}

// Gathers a call's numbers in the order they are compared.
struct Collect {
  Results r;
  Collect& operator()(double v) {
    r.push_back(v);
    return *this;
  }
  template <std::size_t N>
  Collect& operator()(const double (&values)[N]) {
    for (double v : values) r.push_back(v);
    return *this;
  }
};

// Market data shared by the cases: a rising curve (used as zero or par rates), two volatility
// curves and a correlation of two underlyings.
inline constexpr double kTenors[] = {0.25, 0.5, 1.0, 2.0, 5.0, 10.0};
inline constexpr double kRates[] = {0.031, 0.0325, 0.034, 0.0362, 0.039, 0.0415};
inline constexpr int kPoints = 6;
inline constexpr double kDriftRates2[] = {0.031, 0.0325, 0.034, 0.0362, 0.039, 0.0415,
                                   0.029, 0.030, 0.0315, 0.033, 0.036, 0.038};
inline constexpr double kVolTenors[] = {0.25, 0.5, 1.0};
inline constexpr double kVols2[] = {0.26, 0.25, 0.24, 0.31, 0.295, 0.28};
inline constexpr double kCorrelation2[] = {1.0, 0.55, 0.55, 1.0};
inline constexpr double kDividends2[] = {0.012, 0.02};

}  // namespace notes::crossbuild
