#pragma once
// Pieces of the vertex splice that callers and tests use on their own.

#include "model/types.h"

#include <string>

namespace derived {

// The decimals a splice keys coordinates with: the multiplications by 10
// that take eps to 1 or more, at most 17 (beyond that a double carries no
// more digits); -1 for eps <= 0 or NaN, which would never reach 1.
int spliceDigits(double eps);

// The text that two vertices share exactly when their coordinates print
// alike with `digits` decimals in fixed point; -0 prints as 0, so values
// either side of zero that round to it meet.
std::string spliceKey(const _DREAL3 &p, int digits);

// The same key in numbers: v printed with `digits` decimals is exactly the
// sign and the count of units of the last decimal place (round half to even,
// as printf rounds the exact value), and -0 prints as 0, so two values print
// alike exactly when their counts are equal.  False, with *units untouched,
// for NaN, infinities and counts beyond 64 bits; their text decides.
bool fixedUnits(double v, int digits, long long *units);

}  // namespace derived
