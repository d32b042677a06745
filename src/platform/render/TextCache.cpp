/*
 * Turns strings into white SDL textures and keeps them between frames, so an unchanged label is
 * rendered once. Get looks a text up by a composed key; on a miss it asks Font for an opened font,
 * renders and stores the result. EndFrame counts frames and regularly lets Evict drop what has
 * gone unused. The first failure to start SDL_ttf or open a font stops all further rendering.
 */
#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Log.h"
#include "platform/render/Graphics.h"

TextCache::TextCache(SDL_Renderer* renderer, Graphics* owner) : renderer_(renderer), owner_(owner) {}

TextCache::~TextCache() {
  // The owner drops its pixel copy while the texture pointer is still live, and fonts close before
  // TTF_Quit, which must come last.
  for (auto& [key, stored] : entries_)
    if (stored.entry.texture) {
      if (owner_) owner_->ForgetPixels(stored.entry.texture);
      SDL_DestroyTexture(stored.entry.texture);
    }
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (ttfInit_) TTF_Quit();
}

bool TextCache::available() {
  return Font(16, false) != nullptr;
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
  if (failed_) return nullptr;
  if (!ttfInit_) {
    if (TTF_Init() != 0) {
      failed_ = true;
      Log::Warning(std::string("Text: cannot start SDL_ttf (") + TTF_GetError() + "); text is not drawn");
      return nullptr;
    }
    ttfInit_ = true;
  }
  // Size and weight share one int: 16 regular gives 32, 16 bold gives 33.
  const int key = pixelSize * 2 + (bold ? 1 : 0);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const char* path = bold ? kBoldFont : kRegularFont;
  TTF_Font* font = TTF_OpenFont(path, pixelSize);
  if (!font) {
    failed_ = true;
    Log::Warning(std::string("Text: cannot open the font ") + path + " (" + TTF_GetError() +
                 "); text is not drawn");
    return nullptr;
  }
  fonts_[key] = font;
  return font;
}

const TextCache::Entry& TextCache::Get(std::string_view text, int pixelSize, bool bold, Align align) {
  static const Entry kNone;
  if (text.empty() || pixelSize < 1) return kNone;
  // Sizes beyond any screen are clamped rather than asking FreeType for huge glyphs.
  if (pixelSize > 1024) pixelSize = 1024;
  // "Hi" at 24 pixels, bold and centred, becomes "Hi", the separator byte, then "24b1".
  std::string key;
  key.reserve(text.size() + 12);
  key.append(text).push_back('\x1f');
  key.append(std::to_string(pixelSize)).push_back(bold ? 'b' : 'r');
  key.push_back(static_cast<char>('0' + static_cast<int>(align)));
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.entry;
  }
  TTF_Font* font = Font(pixelSize, bold);
  if (!font) return kNone;
  ++renders_;
  TTF_SetFontWrappedAlign(font, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                : align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                         : TTF_WRAPPED_ALIGN_RIGHT);
  // A string_view need not end in a zero byte, which the C call requires. Wrap width 0 breaks
  // lines only at '\n'.
  std::string owned(text);
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  Stored stored;
  stored.lastUsed = frame_;
  if (surface) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (argb) {
      stored.entry.texture = SDL_CreateTextureFromSurface(renderer_, argb);
      stored.entry.width = argb->w;
      stored.entry.height = argb->h;
      if (stored.entry.texture) {
        SDL_SetTextureBlendMode(stored.entry.texture, SDL_BLENDMODE_BLEND);
        if (owner_)
          owner_->KeepPixels(stored.entry.texture, static_cast<const uint32_t*>(argb->pixels), argb->w,
                             argb->h, argb->pitch / 4);
      }
      SDL_FreeSurface(argb);
    }
  }
  // A failed render is stored too, with a null texture, so it is not tried again every frame. The
  // reference stays good until Evict erases the entry, since growing the map does not move its
  // elements.
  return entries_.emplace(std::move(key), stored).first->second.entry;
}

void TextCache::EndFrame() {
  ++frame_;
  if (frame_ % 30 == 0) Evict();
}

void TextCache::Evict() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With a check every 30 frames, an entry last used in frame 0 survives the check at 120 and
    // goes at 150.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.entry.texture) {
        if (owner_) owner_->ForgetPixels(it->second.entry.texture);
        SDL_DestroyTexture(it->second.entry.texture);
      }
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}
