// Small dense symmetric systems of the calibration and the exercise regression.
#pragma once

#include <cstddef>
#include <span>

namespace notes::short_rate {

// Solves A h = b in place by Gaussian elimination without pivoting (A is n x n, row after row; it
// and b are overwritten, b receives h). An unknown whose pivot falls to `dropTolerance` times its
// own diagonal entry or below (its equation adds nothing to the ones before it, as a repeated or
// constant regression variable does) is set to 0 and left out, so a singular system still gives a
// finite answer. Returns the number of unknowns left out.
std::size_t solveDropping(std::span<double> A, std::span<double> b, double dropTolerance);

}  // namespace notes::short_rate
