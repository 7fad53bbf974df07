#pragma once

#include <cmath>

namespace Global_Methods {

// Kept in place of a value whose magnitude the display cannot show, with the
// value's sign, so that what the user sees is what the calculator holds.
inline constexpr double kOverflowResult = 9.999999999E+99;
inline constexpr double kOverflowThreshold = 1E100;

// x, or +-kOverflowResult when |x| >= 1E100 (infinities included); NaN stays NaN.
inline double clampOverflow(double x) {
  return std::fabs(x) >= kOverflowThreshold ? std::copysign(kOverflowResult, x) : x;
}

} // namespace Global_Methods

// A number the calculator keeps: a stack level, last X, a storage register
// (statistics sums and cash flows included) or a financial register. Every
// value written to it is clamped to the display's range here, so that no key,
// solver, program line, file or panel edit can leave one beyond it. NaN is
// kept as it comes: the key that made it refuses it with its own error title.
class StoredValue {
public:
  constexpr StoredValue() = default;
  StoredValue(double x) : m_value(Global_Methods::clampOverflow(x)) {} // implicit: it stands in for a double

  StoredValue& operator+=(double x) { return *this = m_value + x; }

  constexpr operator double() const { return m_value; }

private:
  double m_value = 0;
};
