#pragma once

#include <string>

#include "platform/core/Color.h"

// The colours and gear of one enemy figure (EnemyTemplates builds the figure from it).
struct Look {
  Color body{0.55f, 0.55f, 0.6f};
  Color head{0.93f, 0.76f, 0.62f};
  Color legs{0.2f, 0.2f, 0.24f};
  Color arm{0.45f, 0.45f, 0.5f};
  // What the figure wears on its head (headwear, hair or a face covering): a row of faces.json's Gear.
  std::string gear = "None";
  Color gearColor{0.8f, 0.15f, 0.15f};
  bool shades = false;  // dark glasses as well as the gear
  bool beard = false;   // a beard in the gear's colour
};
