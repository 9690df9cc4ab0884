// Rub-bar arithmetic shared by the rub jobs of every repair level.
//
// The bar's percentage is stored in single precision, while each rub step is a double constant:
// the sum is taken in double and rounded back to float, and thresholds compare in float. The
// number of rub events a job takes follows from exactly this rounding, so keep it in one place.
#pragma once

namespace eng {
class ProgressBar;
}

namespace kit {

// The bar's percentage after one rub event of the given step.
inline float rubStep(float percent, double step) { return float(double(percent) + step); }

// A finished rub compares the float percentage against a float threshold.
inline bool rubReached(float percent, float threshold) { return percent >= threshold; }

// Adds one rub step to the bar and returns the new percentage.
float addRub(eng::ProgressBar* bar, double step);

}  // namespace kit
