/*
 * Paints an enemy's sprites white and puts their own colours back a moment later. On finds or adds
 * the component and calls Start, which saves the colours; Update counts the time down and Restore
 * undoes the paint, also when the component is destroyed mid-flash.
 */
#include "enemies/HitFlash.h"

#include "enemies/GameFeel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

void HitFlash::On(GameObject& enemy) {
  HitFlash* flash = enemy.GetComponent<HitFlash>();
  if (!flash) flash = enemy.AddComponent<HitFlash>();
  flash->Start(enemy);
}

bool HitFlash::Reduced() {
  return GameFeel::ReducedMotion();
}

void HitFlash::Start(GameObject& enemy) {
  // A flash already running keeps the colours it took first (the white is not the sprite's own).
  if (!isFlashing()) {
    painted_.clear();
    for (SpriteRenderer* sprite : enemy.GetComponentsInChildren<SpriteRenderer>())
      painted_.push_back({Ref<SpriteRenderer>(sprite), sprite->color});
  }
  for (const Painted& p : painted_)
    if (SpriteRenderer* sprite = p.sprite.get())
      sprite->color = Color(kFlashColor.r, kFlashColor.g, kFlashColor.b, p.own.a);
  left_ = kSeconds;
}

void HitFlash::Update() {
  if (!isFlashing()) return;
  // Unscaled time lets the flash run out even while the game's time scale is 0.
  left_ -= Time::unscaledDeltaTime;
  if (!isFlashing()) Restore();
}

void HitFlash::OnDestroy() {
  Restore();
}

void HitFlash::Restore() {
  for (const Painted& p : painted_)
    if (SpriteRenderer* sprite = p.sprite.get()) sprite->color = p.own;
  painted_.clear();
  left_ = 0;
}
