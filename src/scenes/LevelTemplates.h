#pragma once

#include <memory>

#include "scenes/content/LookContent.h"

class TemplateRegistry;

// Registers the tower's object templates from the rows of stages.json (`looks`): one floor template per
// row of its Stages ("StageA", "StageB", "StageC" as shipped) and one decoration template per row of its
// Decorations (docs/content.md lists every name). Floors are 3 units high with the floor surface at
// local y 0; a floor's parts lie behind the climbing player (depth 25) except the floor slab, which is
// in front of everything. Each floor also carries a roof above it, behind the walls: only the topmost
// floor's roof is seen.
void RegisterLevelTemplates(TemplateRegistry& registry, std::shared_ptr<const LookContent> looks);
