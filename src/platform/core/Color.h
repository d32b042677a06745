#pragma once

#include <cstdint>

// An RGBA colour with channels in 0..1.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;

  // Component-wise interpolation, t clamped to 0..1.
  static Color Lerp(Color from, Color to, float t);
  // h, s, v in 0..1 (h wraps around: 1 is red again; s and v are clamped); alpha 1.
  static Color HSVToRGB(float h, float s, float v);
  // h in 0..1 (0 for greys), s and v in 0..1 for channels in 0..1; alpha is ignored.
  static void RGBToHSV(Color c, float& h, float& s, float& v);
  // From 0xRRGGBB (alpha 1).
  static constexpr Color FromHex(uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
};
