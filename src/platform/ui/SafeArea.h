#pragma once

// The screen's insets that buttons and text keep out of (a notch, rounded corners, a gesture bar), in
// canvas units from each edge of the canvas: on the desktop --safe-area T,R,B,L, in a browser the page's
// env(safe-area-inset-*). The portrait layout uses top and bottom; left and right are kept for support.
struct SafeArea {
  float top = 0, right = 0, bottom = 0, left = 0;
  bool operator==(const SafeArea&) const = default;
};
