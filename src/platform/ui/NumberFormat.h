#pragma once

#include <string>

// A number with a fixed count of decimals, rounded half away from zero: FormatFixed(0.5f, 2) is "0.50",
// FormatFixed(2.25f, 1) is "2.3" (labels written with "0.00" and "0.0"). Never "-0.00": a value that
// rounds to zero has no sign. decimals is clamped to 0..9; NaN gives "NaN", infinities "Infinity" and
// "-Infinity".
std::string FormatFixed(float value, int decimals);
