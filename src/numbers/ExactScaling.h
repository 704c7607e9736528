// Exact arithmetic with powers of ten for values far from 1, where the
// extended format cannot hold the power: a product m × 2^e × 10^n rounded once
// to the extended format, and exact comparisons with powers of ten.
#pragma once

#include <cstdint>

namespace Numbers::Exact {

enum class Scaled { Finite, Overflow };

// m × 2^e × 10^n (m > 0) rounded once to the extended format, to nearest
// with ties to even, subnormal results included. On Overflow, `out` is not
// written. Holds for any m, e, n; the work grows with |n|.
Scaled ScaleByPowerOfTen(std::uint64_t m, std::int64_t e, std::int64_t n, long double& out);

// The sign of m × 2^e − 10^j (m > 0): -1, 0 or 1.
int CompareWithPowerOfTen(std::uint64_t m, std::int64_t e, std::int64_t j);

} // namespace Numbers::Exact
