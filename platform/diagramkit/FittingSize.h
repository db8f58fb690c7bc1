#pragma once

// The size of a text that fits its room, found in a few measurements: a
// text grows with its size, so the sizes that fit lie below those that do
// not, and halving the range finds the largest that fits without trying
// every size on the way down.

#include <functional>

// The largest size from smallest to largest for which fits holds; smallest
// when none does (largest when it is below smallest). The largest size is
// tried first.
int LargestFittingSize(int smallest, int largest, const std::function<bool(int size)>& fits);
