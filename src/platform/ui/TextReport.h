#pragma once

#include <string>

class Scene;

// The texts on the screen now, for the browser check and support: every text label active in the scene
// with something to show and not fully transparent, in tree order, as a JSON array of {"name", "text"}
// ("Parent/Label": the label's object name after its parent's, and its text).
class TextReport {
 public:
  static std::string Json(const Scene& scene);
};
