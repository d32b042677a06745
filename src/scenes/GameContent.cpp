/*
 * Shares ownership of the registry and content, and stays registered as the single instance from
 * Awake to OnDestroy.
 */
#include "scenes/GameContent.h"

#include "scenes/TemplateRegistry.h"
#include "scenes/content/Content.h"

GameContent::GameContent(std::shared_ptr<TemplateRegistry> registry, std::shared_ptr<const Content> content)
    : registry_(std::move(registry)), content_(std::move(content)) {}

void GameContent::Awake() {
  RegisterInstance();
}

void GameContent::OnDestroy() {
  ClearInstance();
}
