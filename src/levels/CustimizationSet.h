#pragma once

#include <vector>

class Template;

// The decoration templates of an act's floors, by row. Templates are owned by the registry.
struct CustimizationSet {
  std::vector<const Template*> prfBottom;    // standing on the floor
  std::vector<const Template*> prfMidItems;  // at middle height
  std::vector<const Template*> prfTopItems;  // near the ceiling
};
