/*
 * Switches the lit and unlit objects oppositely; a missing one is skipped.
 */
#include "menus/MarketPagerItem.h"

#include "platform/core/GameObject.h"

void MarketPagerItem::SetState(bool state) {
  if (GameObject* on = On.get()) on->SetActive(state);
  if (GameObject* off = Off.get()) off->SetActive(!state);
}
