#include "enemies/ColliderEventHandler.h"

#include <any>

void ColliderEventHandler::OnTriggerEnter2D(Collider2D& other) {
  HitData hitData(&other, Type);
  // A contact for an unset or switched-off enemy is dropped: it is not in play.
  GameObject* target = ObjToSendEvent.get();
  if (target == nullptr || !target->activeSelf()) return;
  target->SendMessage("vOnTriggerEnter2D", std::any(hitData));
}
