/*
 * Checks the text that fixed-decimal formatting gives for floats, including rounding, signs, odd
 * decimal counts and values that are not finite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/NumberFormat.h"

TEST(NumberFormat, FixedDecimalsTable) {
  struct Case {
    float value;
    int decimals;
    const char* text;
  };
  // Exact ties round away from zero: 0.125 gives 0.13, where rounding to even would give 0.12. A
  // result of all zeros loses its minus sign. A count of -3 acts as 0, and 12 yields nine
  // decimals.
  const Case cases[] = {
      {0, 2, "0.00"},
      {1, 2, "1.00"},
      {0.5f, 2, "0.50"},
      {1.234f, 2, "1.23"},
      {1.236f, 2, "1.24"},
      {0.125f, 2, "0.13"},
      {2.25f, 1, "2.3"},
      {-2.25f, 1, "-2.3"},
      {0.05f, 1, "0.1"},
      {9.99f, 1, "10.0"},
      {-0.001f, 2, "0.00"},
      {-0.0f, 1, "0.0"},
      {1234.5f, 0, "1235"},
      {12.0f, 1, "12.0"},
      {-3.14159f, 2, "-3.14"},
      {1.5f, -3, "2"},
      {0.1f, 12, "0.100000001"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

TEST(NumberFormat, NonFiniteValuesHaveNames) {
  EXPECT_EQ(FormatFixed(std::numeric_limits<float>::quiet_NaN(), 2), "NaN");
  EXPECT_EQ(FormatFixed(std::numeric_limits<float>::infinity(), 2), "Infinity");
  EXPECT_EQ(FormatFixed(-std::numeric_limits<float>::infinity(), 1), "-Infinity");
  EXPECT_EQ(FormatFixed(1e20f, 2), "100000002004087734272.00");  // the float's exact value, no exponent
}
