#pragma once

#include "enemies/HitData.h"
#include "platform/core/Component.h"

// The relay on an enemy hit zone (a trigger on the "Enemy" layer): it turns every contact into a HitData
// and delivers it to the enemy's root by the operation name "vOnTriggerEnter2D". The enemy's body contact
// area (tagged "Enemy") carries one too, so the player can find the enemy it touched.
class ColliderEventHandler : public Component {
 public:
  ColliderEventHandler() = default;
  ColliderEventHandler(HitData::eType type, GameObject* objToSendEvent)
      : Type(type), ObjToSendEvent(objToSendEvent) {}

  HitData::eType Type = HitData::eType::BODY;
  // The enemy's root object, which carries its BaseEnemy.
  Ref<GameObject> ObjToSendEvent;

  void OnTriggerEnter2D(Collider2D& other) override;
};
