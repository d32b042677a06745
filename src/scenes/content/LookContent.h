#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

// The looks as read from faces.json and stages.json: rows of parts, each a library sprite on a child
// object of its own, drawn in row order. The builders of src/scenes turn them into objects; every row
// keeps the field path it was read from, so the checks can name the place of a fault.
struct LookContent {
  static constexpr const char* FacesFile = "faces.json";
  static constexpr const char* StagesFile = "stages.json";

  // Where a part's colour comes from: fixed, or the figure's gear colour or hair colour, each
  // optionally mixed `by` (0..1) toward another colour.
  struct ColorRule {
    enum class From { Fixed, Gear, Hair };
    From from = From::Fixed;
    Color color = Color::white();  // the fixed colour, alpha included
    bool mixed = false;
    Color toward = Color::black();
    float by = 0;

    Color Resolve(Color gear, Color hair) const {
      const Color base = from == From::Gear ? gear : from == From::Hair ? hair : color;
      return mixed ? Color::Lerp(base, toward, by) : base;
    }
  };

  struct Part {
    std::string part;    // the child's name
    std::string sprite;  // a SpriteLibrary name
    Vector2 offset{0, 0};
    float depth = 0;  // the child's local z (larger is farther)
    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0.5f};  // the point of the sprite at the offset, 0..1 of its size
    float rotation = 0;         // degrees
    ColorRule color;
    std::string path;
  };
  using Parts = std::vector<Part>;

  // An enemy's face: offsets and sizes in head radii, depths in units from the head.
  struct Gear {
    std::string name;  // what the figures name ("Hat")
    Parts parts;
    std::optional<Color> hair;  // the beard's colour under this gear; the gear colour when absent
    bool glasses = false;       // the gear is the dark glasses: a figure wearing glasses gets no second pair
    std::string path;
  };
  struct Faces {
    Parts Face;  // every face, first
    std::vector<Gear> Gears;
    Parts Beard;    // after the gear, on a bearded figure
    Parts Glasses;  // last, on a figure wearing dark glasses
    const Gear* Find(const std::string& name) const {
      for (const Gear& gear : Gears)
        if (gear.name == name) return &gear;
      return nullptr;
    }
  };

  // A floor's wall details (offsets in units from the floor's origin at the floor surface; depths
  // absolute, the wall at 40) and its template name.
  struct StageLayout {
    std::string name;
    Parts wall;
    std::string path;
  };
  // A decoration template: later parts lie in front (depths are given by the order).
  struct Decoration {
    std::string name;
    Parts parts;
    std::string path;
  };
  struct Stages {
    Parts Wall;  // on every floor, before the floor's own wall
    std::vector<StageLayout> Layouts;
    Parts Elevator;  // the elevator's dressing, around its lamp
    Parts Stair;     // on each stair (the left one mirrored)
    Parts Roof;      // above the floor, behind the walls
    std::vector<Decoration> Decorations;
  };

  Faces faces;
  Stages stages;
};
