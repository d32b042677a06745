#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

struct Content;
class TemplateRegistry;

// Keeps the checked content and the template registry alive for as long as the game scene lives:
// levels, spawn lists and factories hold pointers to the registry's templates.
class GameContent : public Component, public SingleInstance<GameContent> {
 public:
  GameContent(std::shared_ptr<TemplateRegistry> registry, std::shared_ptr<const Content> content);

  const TemplateRegistry& registry() const { return *registry_; }
  const Content& content() const { return *content_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<TemplateRegistry> registry_;
  std::shared_ptr<const Content> content_;
};
