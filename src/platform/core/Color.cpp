/*
 * Blends colours and converts between RGB and HSV, where hue is a 0..1 turn split into six
 * sectors.
 */
#include "platform/core/Color.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"

Color Color::Lerp(Color from, Color to, float t) {
  t = Mathf::Clamp01(t);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Color Color::HSVToRGB(float h, float s, float v) {
  // Not-finite channels read as 0 (a NaN hue would otherwise pick no sector at all).
  auto finite = [](float x) { return std::isfinite(x) ? x : 0.0f; };
  h = finite(h);
  // Keeps only the fraction, so -0.25 becomes 0.75 and 1 becomes 0.
  h = h - std::floor(h);
  s = Mathf::Clamp01(finite(s));
  v = Mathf::Clamp01(finite(v));
  float scaled = h * 6.0f;
  // A tiny negative hue can round up to exactly 1 above, giving sector 6; the remainder brings it
  // back to 0.
  int sector = static_cast<int>(std::floor(scaled)) % 6;
  float f = scaled - std::floor(scaled);
  float p = v * (1 - s);
  float q = v * (1 - s * f);
  float t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
  float mx = std::max({c.r, c.g, c.b});
  float mn = std::min({c.r, c.g, c.b});
  float d = mx - mn;
  v = mx;
  s = mx > 0 ? d / mx : 0;
  // Greys have no hue, and returning here avoids dividing by zero below.
  if (d <= 0) {
    h = 0;
    return;
  }
  if (mx == c.r) {
    h = (c.g - c.b) / d;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5, then 5.5, and 5.5 / 6 is
    // about 0.917.
    if (h < 0) h += 6;
  } else if (mx == c.g) {
    h = (c.b - c.r) / d + 2;
  } else {
    h = (c.r - c.g) / d + 4;
  }
  h /= 6;
}
