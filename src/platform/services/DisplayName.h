#pragma once

#include <string>
#include <string_view>

// The rule for the names shown on the board: minLength to maxLength characters of ASCII letters, digits,
// '_', '-', '.' and single inner spaces. Quotes, slashes, semicolons, angle brackets and control characters
// are refused outright: the board binds names as SQL values anyway, but a name is also shown in other
// people's games and pages, so it carries nothing that reads as markup, a path or a query.
class DisplayName {
 public:
  // Empty when name is acceptable, else why not (a sentence for the player).
  static std::string Problem(std::string_view name, int minLength, int maxLength);
};
