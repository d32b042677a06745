#include "platform/render/Graphics.h"

#include <SDL.h>
#include <SDL_syswm.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5_webgl.h>
#endif

#include <algorithm>
#include <cmath>

#include "platform/core/Affine2.h"
#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextCache.h"
#include "platform/render/WindowGeometry.h"

namespace {
// Clamping first keeps an out-of-range value from wrapping in the byte; 0.5 becomes 127.5 and
// rounds to 128.
Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSDL(Color c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Whether the renderer's OpenGL is rasterised on the CPU (Mesa's llvmpipe, softpipe, swrast; a machine
// with no graphics driver, a virtual machine, a bare X server). Asked of the renderer's current context.
bool OpenGlOnTheCpu(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
  (void)renderer;
  return false;  // the page's WebGL: whatever the browser draws with, the page has no other way
#else
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  const std::string name = info.name;
  if (name != "opengl" && name != "opengles2") return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!text) return false;
  const std::string gl = reinterpret_cast<const char*>(text);
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
    if (gl.find(cpu) != std::string::npos) return true;
  return false;
#endif
}

// Whether the window's X server offers no way to a graphics card: no DRI3 or DRI2 (how Mesa reaches one)
// and no NV-GLX (NVIDIA's driver). OpenGL is then rasterised on the CPU, and asking OpenGL itself would
// cost starting it (about 70 ms for llvmpipe). False when it cannot tell (not X11, no libX11).
bool XServerOffersNoGpu(SDL_Window* window) {
#if defined(__EMSCRIPTEN__) || !defined(SDL_VIDEO_DRIVER_X11)
  (void)window;
  return false;
#else
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
    return false;
  // SDL loads libX11 itself; the game does not link it.
  void* x11 = SDL_LoadObject("libX11.so.6");
  auto query =
      x11 ? reinterpret_cast<decltype(&XQueryExtension)>(SDL_LoadFunction(x11, "XQueryExtension")) : nullptr;
  bool none = query != nullptr;
  for (const char* gpu : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (none && query(info.info.x11.display, gpu, &opcode, &event, &error)) none = false;
  }
  if (x11) SDL_UnloadObject(x11);
  return none;
#endif
}

// Whether the screen keeps the picture drawn on it from one frame to the next, so that a frame drawn in
// part can be drawn straight over it: in a page whose WebGL context keeps its drawing buffer
// (preserveDrawingBuffer, which web/page.js asks for). A desktop's back buffer is not known to.
bool ScreenKeepsPicture() {
#ifdef __EMSCRIPTEN__
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
  EmscriptenWebGLContextAttributes attributes;
  return context > 0 &&
         emscripten_webgl_get_context_attributes(context, &attributes) == EMSCRIPTEN_RESULT_SUCCESS &&
         attributes.preserveDrawingBuffer;
#else
  return false;
#endif
}

// The window's own surface, when it is one the rasterizer draws into: 32-bit pixels, 0xAARRGGBB order.
bool RasterizerCanDrawInto(const SDL_Surface* s) {
  if (!s || !s->format) return false;
  const Uint32 f = s->format->format;
  return f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888;
}
}  // namespace

Graphics::Graphics(ConstructionTag) {}

std::unique_ptr<Graphics> Graphics::CreateWindowed(const std::string& title, int w, int h) {
  auto g = std::make_unique<Graphics>(ConstructionTag{});
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Graphics: cannot start video: ") + SDL_GetError());
    return nullptr;
  }
  g->videoInit_ = true;
  g->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(w, 1),
                                std::max(h, 1), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!g->window_) {
    Log::Error(std::string("Graphics: cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  // SDL's own choice of renderer (SDL_RENDER_DRIVER) is kept as it is.
  const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!chosen && XServerOffersNoGpu(g->window_)) g->DrawOnTheCpu();
  if (!g->renderer_) {
    g->renderer_ = SDL_CreateRenderer(g->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!g->renderer_)
      g->renderer_ = SDL_CreateRenderer(g->window_, -1, SDL_RENDERER_SOFTWARE);
    else if (!chosen && OpenGlOnTheCpu(g->renderer_))
      g->DrawOnTheCpu();
    if (!g->renderer_)  // the window's surface would not do after all
      g->renderer_ = SDL_CreateRenderer(g->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (!g->renderer_) {
    Log::Error(std::string("Graphics: cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  if (!g->InitCommon()) return nullptr;
  g->screenKeepsPicture_ = !g->onTheCpu_ && ScreenKeepsPicture();
  if (g->screenKeepsPicture_)
    Log::Info("Graphics: the screen keeps its picture; frames drawn in part are drawn on it");
  SDL_AddEventWatch(WatchWindowEvents, g.get());
  return g;
}

int Graphics::WatchWindowEvents(void* graphics, SDL_Event* event) {
  auto* self = static_cast<Graphics*>(graphics);
  if (event->type != SDL_WINDOWEVENT || !self->window_ ||
      event->window.windowID != SDL_GetWindowID(self->window_))
    return 0;
  switch (event->window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      // What the screen shows may be gone (uncovered, resized): the next frame is drawn.
      self->shownValid_ = false;
      break;
    default:
      break;
  }
  return 0;
}

// Needs no video subsystem: the software renderer draws straight into surface_, which has to
// outlive it.
std::unique_ptr<Graphics> Graphics::CreateHeadless(int w, int h) {
  auto g = std::make_unique<Graphics>(ConstructionTag{});
  g->surface_ =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!g->surface_) {
    Log::Error(std::string("Graphics: cannot create a frame surface: ") + SDL_GetError());
    return nullptr;
  }
  g->renderer_ = SDL_CreateSoftwareRenderer(g->surface_);
  if (!g->renderer_) {
    Log::Error(std::string("Graphics: cannot create the software renderer: ") + SDL_GetError());
    return nullptr;
  }
  if (!g->InitCommon()) return nullptr;
  return g;
}

void Graphics::DrawOnTheCpu() {
  // A CPU's OpenGL costs several times the rasterizer's time a pixel, and a frame drawn in part pays it
  // for a screen-sized copy from the texture that keeps the picture: the window's own surface (shared
  // memory with the X server, where the platform has it) keeps the picture instead, frames are drawn into
  // it by the rasterizer, and only the rectangle a frame changed is sent to the screen.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  // SDL would otherwise show the window's surface through an OpenGL texture: the same CPU copy.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (RasterizerCanDrawInto(surface)) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_) {
    onTheCpu_ = true;
    Log::Info("Graphics: OpenGL runs on the CPU here; frames are drawn into the window by the game");
    return;
  }
  // The caller makes the usual renderer.
  Log::Info(std::string("Graphics: the window cannot be drawn into directly, OpenGL draws it: ") +
            SDL_GetError());
}

bool Graphics::FollowWindowSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!RasterizerCanDrawInto(surface)) return false;
  if (raster_ && surface->pixels == rasterPixels_ && surface->w == rasterSize_.w &&
      surface->h == rasterSize_.h)
    return true;
  raster_ = std::make_unique<SoftwareRasterizer>(static_cast<uint32_t*>(surface->pixels), surface->w,
                                                 surface->h, surface->pitch / 4);
  rasterPixels_ = surface->pixels;
  rasterSize_ = {surface->w, surface->h};
  shownValid_ = false;  // a new surface holds no picture yet
  return true;
}

bool Graphics::InitCommon() {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (surface_)
    raster_ = std::make_unique<SoftwareRasterizer>(static_cast<uint32_t*>(surface_->pixels), surface_->w,
                                                   surface_->h, surface_->pitch / 4);
  else if (onTheCpu_)
    FollowWindowSurface();  // before any texture is made: textures keep their pixels for it
  text_ = std::make_unique<TextCache>(renderer_, this);
  return true;
}

void Graphics::KeepPixels(SDL_Texture* texture, const uint32_t* argb, int w, int h, int pitch) {
  ++texturesMade_;
  freshTextures_.insert(texture);
  if (!raster_ || !texture || !argb || w <= 0 || h <= 0) return;
  CpuImage& image = cpuImages_[texture];
  image.w = w;
  image.h = h;
  image.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    std::copy(argb + static_cast<ptrdiff_t>(y) * pitch, argb + static_cast<ptrdiff_t>(y) * pitch + w,
              image.pixels.begin() + static_cast<ptrdiff_t>(y) * w);
  image.alpha.clear();
  if (std::all_of(image.pixels.begin(), image.pixels.end(),
                  [](uint32_t p) { return (p & 0x00ffffffu) == 0x00ffffffu || (p >> 24) == 0; })) {
    image.alpha.reserve(image.pixels.size());
    for (uint32_t p : image.pixels) image.alpha.push_back(static_cast<uint8_t>(p >> 24));
  }
}

void Graphics::ForgetPixels(SDL_Texture* texture) {
  cpuImages_.erase(texture);
  freshTextures_.erase(texture);
}

Graphics::~Graphics() {
  if (window_) SDL_DelEventWatch(WatchWindowEvents, this);
  text_.reset();
  if (canvas_) SDL_DestroyTexture(canvas_);
  for (auto& [id, texture] : spriteTextures_)
    if (texture) SDL_DestroyTexture(texture);
  cpuImages_.clear();
  spriteTextures_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Graphics::Size Graphics::outputSize() const {
  Size s;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &s.w, &s.h);
  return s;
}

Graphics::Size Graphics::windowSize() const {
  // Without a window the two sizes are the same; with one, on a high-DPI display, the output can
  // have more pixels than the window has units.
  if (!window_) return outputSize();
  Size s;
  SDL_GetWindowSize(window_, &s.w, &s.h);
  return s;
}

// Switches in one of two ways: through SDL, or by hand with a borderless window laid over the
// display when CanGoFullscreen says no. fullscreenByHand_ remembers the second way, because it has
// to be undone by restoring the saved border, position and size.
void Graphics::ToggleFullscreen() {
  if (!window_) return;
  if (fullscreenByHand_) {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowedW_, windowedH_);
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    fullscreenByHand_ = fullscreen_ = false;
    return;
  }
  if (!fullscreen_ && !WindowGeometry::CanGoFullscreen(window_)) {
    SDL_Rect bounds;
    // SDL gives a negative index when it cannot tell the display; the first display is used then.
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) {
      Log::Warning(std::string("Graphics: cannot switch fullscreen: ") + SDL_GetError());
      return;
    }
    // Position and size are saved before the window changes, since the next toggle restores
    // exactly these values.
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    const WindowGeometry::Size real = WindowGeometry::RealSize(window_);
    windowedW_ = real.w;
    windowedH_ = real.h;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    fullscreenByHand_ = fullscreen_ = true;
    return;
  }
  fullscreen_ = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Graphics: cannot switch fullscreen: ") + SDL_GetError());
    // The flag was flipped before the request, so a refusal flips it back and the next toggle asks
    // for the same thing again.
    fullscreen_ = !fullscreen_;
  }
}

// Brings SDL's idea of the window size into line with the real one. While SDL holds the window as
// fullscreen a difference is tolerated for a while; otherwise it is corrected at once.
void Graphics::FollowWindowSize() {
  if (!window_) return;
  const WindowGeometry::Size real = WindowGeometry::RealSize(window_);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (real.w == w && real.h == h) {
    // Agreement ends the timing, so a later mismatch gets its full half second.
    sizeMismatchSinceMs_ = 0;
    return;
  }
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) {
    // A window manager carries a fullscreen request out a moment later; one that has not after half a
    // second never will, and SDL's fullscreen size would be drawn cut off in the smaller window.
    const uint64_t now = SDL_GetTicks64();
    if (sizeMismatchSinceMs_ == 0) sizeMismatchSinceMs_ = std::max<uint64_t>(now, 1);
    // A mismatch first seen at tick 10000 is left alone until tick 10500, provided this is called
    // again by then.
    if (now - sizeMismatchSinceMs_ < 500) return;
    Log::Warning("Graphics: the window did not become fullscreen; it stays a window");
    SDL_SetWindowFullscreen(window_, 0);
    fullscreen_ = false;
  }
  sizeMismatchSinceMs_ = 0;
  SDL_SetWindowSize(window_, real.w, real.h);
}

void Graphics::BeginFrame() {
  Resolve(false);
}

void Graphics::Present() {
  Resolve(skipUnchanged_);
  if (!window_) {
    SDL_RenderFlush(renderer_);
  } else if (unpresented_ && onTheCpu_) {
    // The window's surface keeps the picture: only what changed goes to the screen.
    SDL_RenderFlush(renderer_);
    if (unpresentedWhole_)
      SDL_UpdateWindowSurface(window_);
    else
      SDL_UpdateWindowSurfaceRects(window_, &unpresentedDamage_, 1);
    unpresented_ = unpresentedWhole_ = false;
  } else if (unpresented_) {
    SDL_RenderPresent(renderer_);
    unpresented_ = false;
  }
}

void Graphics::Resolve(bool mayKeep) {
  if (list_.empty()) return;
  const Size size = outputSize();
  // The list's hash covers what it draws; the size and the textures made cover what it draws onto and with.
  uint64_t key = list_.hash();
  for (uint64_t v : {uint64_t(uint32_t(size.w)) | uint64_t(uint32_t(size.h)) << 32, texturesMade_})
    key = (key ^ v) * 0x9e3779b97f4a7c15ull;
  if (onTheCpu_ && !FollowWindowSurface()) {
    // The window's surface is gone for now (minimised, being resized): nothing to draw into.
    list_.Reset();
    freshTextures_.clear();
    shownValid_ = false;
    return;
  }
  const bool comparable = mayKeep && shownValid_ && list_.wholeFrame();
  if (comparable && key == shownKey_) {
    ++counts_.skipped;
    list_.Reset();
    freshTextures_.clear();
    return;
  }
  bool partial = comparable && Damage(size, damage_);
  SDL_Rect damage{0, 0, 0, 0};  // the rectangles' union
  for (size_t i = 0; partial && i < damage_.size(); ++i) {
    if (i == 0)
      damage = damage_[0];
    else
      SDL_UnionRect(&damage, &damage_[i], &damage);
  }
  // Windowed, only the canvas keeps the shown picture to draw a part of a frame over; copying it to the
  // screen costs about a screen of pixels, so frames drawn whole go straight to the screen and leave it
  // behind (the next partial frame draws whole into it first).
  SDL_Texture* canvas = nullptr;
  if (window_ && partial && !onTheCpu_ && !screenKeepsPicture_) {
    bool remade = false;
    canvas = Canvas(size, remade);
    if (!canvas || remade || !canvasCurrent_) partial = false;
  }
  if (canvas) SDL_SetRenderTarget(renderer_, canvas);
  const int64_t pixelsBefore = counts_.pixels;
  if (partial) {
    for (const SDL_Rect& part : damage_) {
      Execute(list_, &part);
      if (getenv("DBG_FLUSH")) SDL_RenderFlush(renderer_);
    }
    if (getenv("DBG_DAMAGE")) {
      for (const SDL_Rect& part : damage_) fprintf(stderr, "[%d,%d %dx%d] ", part.x, part.y, part.w, part.h);
      fprintf(stderr, "\n");
    }
  } else {
    Execute(list_, nullptr);
  }
  if (!partial) counts_.wholePixels += counts_.pixels - pixelsBefore;
  if (canvas) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, canvas, nullptr, nullptr);
  }
  canvasCurrent_ = canvas != nullptr && list_.wholeFrame();
  ++counts_.drawn;
  if (partial) ++counts_.partial;
  if (onTheCpu_) {
    // What the next present sends: the damage of every frame drawn since the last one.
    if (!partial || (unpresented_ && unpresentedWhole_)) {
      unpresentedWhole_ = true;
    } else if (unpresented_) {
      SDL_UnionRect(&unpresentedDamage_, &damage, &unpresentedDamage_);
    } else {
      unpresentedDamage_ = damage;
    }
  }
  unpresented_ = window_ != nullptr;
  shownKey_ = key;
  // A list that does not begin by clearing leaves a picture that depends on what was there.
  shownValid_ = list_.wholeFrame();
  shownCommands_ = list_.commands();
  shownSize_ = size;
  list_.Reset();
  freshTextures_.clear();
}

namespace {
int64_t PixelsOf(const SDL_Rect& r) {
  return int64_t(r.w) * r.h;
}

// Adds `box` to disjoint rectangles, joining it with any it meets or that a joint rectangle covers at no
// more pixels than the two apart, until it meets none.
void AddDamage(std::vector<SDL_Rect>& rects, SDL_Rect box) {
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < rects.size(); ++i) {
      SDL_Rect both;
      SDL_UnionRect(&rects[i], &box, &both);
      if (SDL_HasIntersection(&rects[i], &box) || PixelsOf(both) <= PixelsOf(rects[i]) + PixelsOf(box)) {
        box = both;
        rects.erase(rects.begin() + static_cast<ptrdiff_t>(i));
        joined = true;
        break;
      }
    }
  }
  rects.push_back(box);
}
}  // namespace

bool Graphics::Damage(const Size& size, std::vector<SDL_Rect>& rects) const {
  const std::vector<DrawList::Command>& now = list_.commands();
  if (size.w != shownSize_.w || size.h != shownSize_.h || now.size() != shownCommands_.size()) return false;
  rects.clear();
  const SDL_Rect screen{0, 0, size.w, size.h};
  for (size_t i = 0; i < now.size(); ++i) {
    const DrawList::Command& was = shownCommands_[i];
    const DrawList::Command& is = now[i];
    // A texture made since may hold new pixels at an old texture's address.
    const bool fresh = is.texture && freshTextures_.count(is.texture) > 0;
    if (getenv("DBG_DAMAGE")) {
      SDL_Point p{647, 930};
      if (SDL_PointInRect(&p, &is.box) || SDL_PointInRect(&p, &was.box))
        fprintf(stderr, "cmd %zu kind %d same %d fresh %d box %d,%d %dx%d was %d,%d %dx%d\n", i, int(is.kind),
                was.hash == is.hash, fresh, is.box.x, is.box.y, is.box.w, is.box.h, was.box.x, was.box.y,
                was.box.w, was.box.h);
    }
    if (was.hash == is.hash && !fresh) continue;
    const bool drawsAShape = is.kind == DrawList::Kind::Triangles || is.kind == DrawList::Kind::FillOpaque ||
                             is.kind == DrawList::Kind::FillBlended;
    if (was.kind != is.kind || !drawsAShape) return false;  // a clear or a clip changed: all of it
    SDL_Rect box, onScreen;
    SDL_UnionRect(&was.box, &is.box, &box);
    if (SDL_IntersectRect(&box, &screen, &onScreen)) AddDamage(rects, onScreen);
  }
  // Apart things that change (a breathing figure behind a panel, a pulsing row on it) are drawn each in
  // its own rectangle, a few at most: beyond that the closest ones are joined.
  while (rects.size() > kMostDamageRects) {
    size_t bestA = 0, bestB = 1;
    int64_t bestGrowth = INT64_MAX;
    for (size_t a = 0; a < rects.size(); ++a)
      for (size_t b = a + 1; b < rects.size(); ++b) {
        SDL_Rect both;
        SDL_UnionRect(&rects[a], &rects[b], &both);
        const int64_t growth = PixelsOf(both) - PixelsOf(rects[a]) - PixelsOf(rects[b]);
        if (growth < bestGrowth) bestGrowth = growth, bestA = a, bestB = b;
      }
    const SDL_Rect a = rects[bestA], b = rects[bestB];
    rects.erase(rects.begin() + static_cast<ptrdiff_t>(bestB));
    rects.erase(rects.begin() + static_cast<ptrdiff_t>(bestA));
    SDL_Rect both;
    SDL_UnionRect(&a, &b, &both);
    AddDamage(rects, both);
  }
  int64_t area = 0;
  for (const SDL_Rect& r : rects) area += PixelsOf(r);
  // Past half the screen, drawing it all costs about the same and stays simple.
  return area * 2 <= int64_t(size.w) * size.h;
}

SDL_Texture* Graphics::Canvas(const Size& size, bool& remade) {
  if (canvasFailed_ || size.w <= 0 || size.h <= 0) return nullptr;
  if (canvas_ && canvasSize_.w == size.w && canvasSize_.h == size.h) return canvas_;
  if (canvas_) SDL_DestroyTexture(canvas_);
  canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.w, size.h);
  if (!canvas_) {
    // Every frame is then drawn whole, straight to the screen.
    Log::Info(std::string("Graphics: no texture to draw frames into, each is drawn whole: ") +
              SDL_GetError());
    canvasFailed_ = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
  canvasSize_ = size;
  remade = true;
  return canvas_;
}

void Graphics::Execute(const DrawList& list, const SDL_Rect* damage) {
  // Partly drawn: every clip is narrowed to the damage; shapes wholly outside it are passed over.
  const SDL_Rect* clip = nullptr;  // the list's own clip at this point
  bool hidden = false;             // the list's clip and the damage do not meet
  SDL_Rect applied{0, 0, 0, 0};    // the clip on the target (with `clipped`)
  bool clipped = false;
  auto clipTo = [&](const SDL_Rect* own) {
    clip = own;
    hidden = false;
    clipped = false;
    if (!damage) {
      if (own) applied = *own, clipped = true;
      return ApplyClip(own);
    }
    clipped = true;
    if (!own)
      applied = *damage;
    else if (!SDL_IntersectRect(own, damage, &applied))
      hidden = true;
    if (!hidden) ApplyClip(&applied);
  };
  if (damage) clipTo(nullptr);
  const uint64_t rasterBefore = raster_ ? raster_->pixelsWritten() : 0;
  int64_t filled = 0;  // by SDL
  const Size size = outputSize();
  // Shapes a later opaque one overwrites are passed over, or drawn only where they still show.
  const SDL_Rect area = damage ? *damage : SDL_Rect{0, 0, size.w, size.h};
  if (cullHidden_)
    culler_.Find(list, area, verdicts_);
  else
    verdicts_.assign(list.commands().size(), OcclusionCuller::Verdict{});
  for (size_t i = 0; i < list.commands().size(); ++i) {
    const DrawList::Command& c = list.commands()[i];
    if (c.kind == DrawList::Kind::Clip) {
      clipTo(&c.clip);
      continue;
    }
    if (c.kind == DrawList::Kind::NoClip) {
      clipTo(nullptr);
      continue;
    }
    const OcclusionCuller::Verdict& verdict = verdicts_[i];
    if (verdict.what == OcclusionCuller::Verdict::Hidden) continue;
    if (damage && c.kind != DrawList::Kind::Clear && (hidden || !SDL_HasIntersection(&c.box, damage)))
      continue;
    if (verdict.what == OcclusionCuller::Verdict::Draw) {
      filled += Carry(list, c, damage, size);
      continue;
    }
    // Each piece lies within the command's clip and the area.
    for (uint32_t k = 0; k < verdict.count; ++k) {
      SDL_Rect piece = culler_.pieces()[verdict.first + k];
      if (getenv("DBG_DAMAGE") && clipped && !hidden) {
        SDL_Rect in;
        if (!SDL_IntersectRect(&piece, &applied, &in) || in.w != piece.w || in.h != piece.h)
          fprintf(stderr, "PIECE OUT %d,%d %dx%d of %d,%d %dx%d\n", piece.x, piece.y, piece.w, piece.h,
                  applied.x, applied.y, applied.w, applied.h);
      }
      ApplyClip(&piece);
      filled += Carry(list, c, &piece, size);
    }
    ApplyClip(clipped && !hidden ? &applied : nullptr);
  }
  // The target is left with the list's own clip, as a whole frame leaves it.
  if (damage) ApplyClip(clip);
  // Counted where the rasterizer draws, and then SDL's fills with it; OpenGL's pixels are not known.
  if (raster_) counts_.pixels += filled + int64_t(raster_->pixelsWritten() - rasterBefore);
}

int64_t Graphics::Carry(const DrawList& list, const DrawList::Command& c, const SDL_Rect* within,
                        const Size& size) {
  switch (c.kind) {
    case DrawList::Kind::Clear:
      SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
      if (within) {
        // SDL's clear ignores the clip: the part is filled instead, unblended.
        const SDL_FRect r{float(within->x), float(within->y), float(within->w), float(within->h)};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return int64_t(within->w) * within->h;
      }
      SDL_RenderClear(renderer_);
      return int64_t(size.w) * size.h;
    case DrawList::Kind::FillOpaque:
      // No blending, which is what makes an opaque fill fast on the software renderer.
      SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRectF(renderer_, &c.rect);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      return FillArea(c.rect);
    case DrawList::Kind::FillBlended:
      SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_RenderFillRectF(renderer_, &c.rect);
      return FillArea(c.rect);
    case DrawList::Kind::Triangles:
      ExecuteTriangles(c.texture, list.vertices(c), c.vertexCount, list.indices(c), c.indexCount);
      return 0;
    case DrawList::Kind::Clip:
    case DrawList::Kind::NoClip:
      break;
  }
  return 0;
}

int64_t Graphics::FillArea(const SDL_FRect& rect) const {
  const Size size = outputSize();
  // SDL fills the pixels whose centres the rectangle holds.
  SDL_Rect r{int(std::lround(rect.x)), int(std::lround(rect.y)), 0, 0};
  r.w = int(std::lround(rect.x + rect.w)) - r.x;
  r.h = int(std::lround(rect.y + rect.h)) - r.y;
  const SDL_Rect screen{0, 0, size.w, size.h};
  SDL_Rect on;
  if (!SDL_IntersectRect(&r, &screen, &on)) return 0;
  if (targetClipped_ && !SDL_IntersectRect(&on, &targetClip_, &on)) return 0;
  return int64_t(on.w) * on.h;
}

void Graphics::ApplyClip(const SDL_Rect* clip) {
  targetClipped_ = clip != nullptr;
  if (clip) targetClip_ = *clip;
  SDL_RenderSetClipRect(renderer_, clip);
  if (!raster_) return;
  if (clip)
    raster_->SetClip(clip->x, clip->y, clip->x + clip->w, clip->y + clip->h);
  else
    raster_->ClearClip();
}

bool Graphics::SavePNG(const std::string& path) {
  Resolve(false);
  std::string error;
  bool written = false;
  if (surface_) {
    SDL_RenderFlush(renderer_);
    written = PngWriter::Write(path, static_cast<const uint32_t*>(surface_->pixels), surface_->w, surface_->h,
                               surface_->pitch, error);
  } else {
    Size s = outputSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, s.w, s.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot &&
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0)
      written = PngWriter::Write(path, static_cast<const uint32_t*>(shot->pixels), shot->w, shot->h,
                                 shot->pitch, error);
    else
      error = SDL_GetError();
    if (shot) SDL_FreeSurface(shot);
  }
  if (!written) {
    Log::Error("Graphics: cannot write the screenshot " + path + ": " + error);
    return false;
  }
  return true;
}

Color Graphics::ReadPixel(int x, int y) {
  Resolve(false);
  Uint32 pixel = 0;
  SDL_Rect r{x, y, 1, 1};
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return Color::clear();
  return {static_cast<float>((pixel >> 16) & 0xff) / 255.0f, static_cast<float>((pixel >> 8) & 0xff) / 255.0f,
          static_cast<float>(pixel & 0xff) / 255.0f, static_cast<float>((pixel >> 24) & 0xff) / 255.0f};
}

std::vector<uint32_t> Graphics::ReadFrame() {
  Resolve(false);
  const Size s = outputSize();
  std::vector<uint32_t> pixels(size_t(std::max(s.w, 0)) * size_t(std::max(s.h, 0)));
  if (pixels.empty() ||
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), s.w * 4) != 0)
    return {};
  return pixels;
}

void Graphics::Clear(Color color) {
  list_.Clear(ToSDL(color));
}

void Graphics::FillRect(float x, float y, float w, float h, Color color) {
  SDL_Color c = ToSDL(color);
  if (raster_ && c.a < 255) {
    // SDL's software blended fill is slow; the rasterizer blends the same way.
    Vector2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    DrawQuad(nullptr, corners, nullptr, color);
    return;
  }
  list_.Fill(SDL_FRect{x, y, w, h}, c, c.a == 255);
}

// The corners must go round the quad in order: the two triangles share the diagonal from corner 0
// to corner 2.
void Graphics::DrawQuad(SDL_Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], Color color) {
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, corners, uvs, 4, kIndices, 6, color);
}

void Graphics::DrawTriangles(SDL_Texture* texture, const Vector2* positions, const Vector2* uvs,
                             int vertexCount, const int* indices, int indexCount, Color color) {
  if (vertexCount <= 0 || indexCount <= 0 || color.a <= 0) return;
  SDL_Color c = ToSDL(color);
  scratch_.resize(static_cast<size_t>(vertexCount));
  for (int i = 0; i < vertexCount; ++i) {
    SDL_Vertex& v = scratch_[static_cast<size_t>(i)];
    v.position = {positions[i].x, positions[i].y};
    v.color = c;
    v.tex_coord = uvs ? SDL_FPoint{uvs[i].x, uvs[i].y} : SDL_FPoint{0, 0};
  }
  DrawVertices(texture, scratch_.data(), vertexCount, indices, indexCount);
}

void Graphics::DrawVertices(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  list_.Triangles(texture, vertices, vertexCount, indices, indexCount);
}

void Graphics::ExecuteTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
  if (raster_) {
    auto it = texture ? cpuImages_.find(texture) : cpuImages_.end();
    if (!texture || it != cpuImages_.end()) {
      SDL_RenderFlush(renderer_);  // what SDL queued lands first
      SoftwareRasterizer::Image image;
      if (texture)
        image = {it->second.pixels.data(), it->second.w, it->second.h, it->second.w,
                 it->second.alpha.empty() ? nullptr : it->second.alpha.data()};
      raster_->DrawTriangles(texture ? &image : nullptr, vertices, vertexCount, indices, indexCount);
      return;
    }
  }
  SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices, indexCount);
}

void Graphics::DrawSprite(const Sprite* sprite, const Affine2& localToScreen, float left, float bottom,
                          float right, float top, Color color, bool flipX, bool flipY, float sliceLocal) {
  // A fully covered sprite is its colour: no texture to sample (much faster in software).
  SDL_Texture* texture = sprite && !sprite->opaque() ? TextureFor(*sprite) : nullptr;
  // Flipping swaps texture coordinates and leaves the corners alone, so a mirrored sprite covers
  // the same area.
  float u0 = flipX ? 1.0f : 0.0f, u1 = 1 - u0;
  float v0 = flipY ? 1.0f : 0.0f, v1 = 1 - v0;  // v0 at the top edge
  // One quad is enough when there is no sprite, no border or no slice size.
  if (!sprite || sprite->border() <= 0 || sliceLocal <= 0) {
    Vector2 corners[4] = {localToScreen.Apply({left, top}), localToScreen.Apply({right, top}),
                          localToScreen.Apply({right, bottom}), localToScreen.Apply({left, bottom})};
    Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    DrawQuad(texture, corners, uvs, color);
    return;
  }
  // Nine slices: a 4 x 4 grid of vertices, the border strips kept at sliceLocal, the middle stretched.
  const float s = std::min({sliceLocal, std::abs(right - left) / 2, std::abs(top - bottom) / 2});
  // The limit of half the size keeps opposite borders from crossing: a sprite 10 wide with
  // sliceLocal 8 gets s = 5 and a middle of no width.
  const float xs[4] = {left, left + s, right - s, right};
  const float ys[4] = {top, top - s, bottom + s, bottom};
  // The border is in sprite pixels and becomes a share of the texture: 8 of 32 pixels give the
  // coordinates 0, 0.25, 0.75 and 1.
  const float bu = sprite->border() / static_cast<float>(sprite->width());
  const float bv = sprite->border() / static_cast<float>(sprite->height());
  float us[4] = {0, bu, 1 - bu, 1};
  float vs[4] = {0, bv, 1 - bv, 1};
  if (flipX) std::reverse(std::begin(us), std::end(us));
  if (flipY) std::reverse(std::begin(vs), std::end(vs));
  Vector2 positions[16], uvs[16];
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      positions[row * 4 + col] = localToScreen.Apply({xs[col], ys[row]});
      uvs[row * 4 + col] = {us[col], vs[row]};
    }
  // Only the four corners hold the shape; the edges and the middle of a nine-slice sprite are fully
  // covered, so they are filled with the colour (no texture reads in software).
  int corners[24], rest[30];
  // The arrays fit exactly: 4 corner cells with 6 indices make 24, the 5 other cells make 30.
  int nc = 0, nr = 0;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const int i = row * 4 + col;
      const bool corner = row != 1 && col != 1;
      // Vertex i is the cell's top left, i + 1 its right neighbour and i + 4 the one below, so
      // cell 6 gives the triangles 6, 7, 11 and 6, 11, 10.
      for (int k : {i, i + 1, i + 5, i, i + 5, i + 4}) (corner ? corners[nc++] : rest[nr++]) = k;
    }
  DrawTriangles(nullptr, positions, nullptr, 16, rest, nr, color);
  DrawTriangles(texture, positions, uvs, 16, corners, nc, color);
}

void Graphics::SetClip(float x, float y, float w, float h) {
  if (w <= 0 || h <= 0) {
    ClearClip();
    return;
  }
  SDL_Rect r{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), 0, 0};
  r.w = static_cast<int>(std::ceil(x + w)) - r.x;
  r.h = static_cast<int>(std::ceil(y + h)) - r.y;
  list_.Clip(r);
  clipped_ = true;
  clip_ = {float(r.x), float(r.y), float(r.w), float(r.h)};
}

void Graphics::ClearClip() {
  list_.NoClip();
  clipped_ = false;
}

Graphics::Area Graphics::drawArea() const {
  if (clipped_) return clip_;
  const Size s = outputSize();
  return {0, 0, float(s.w), float(s.h)};
}

// Makes a sprite's texture on first use and then finds it by sprite id, so pixels changed later
// under the same id are not uploaded again. May return null, which DrawSprite then draws as plain
// colour.
SDL_Texture* Graphics::TextureFor(const Sprite& sprite) {
  auto it = spriteTextures_.find(sprite.id());
  if (it != spriteTextures_.end()) return it->second;
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           sprite.width(), sprite.height());
  if (!texture) {
    Log::Error("Graphics: cannot make the texture of sprite \"" + sprite.name() + "\": " + SDL_GetError());
  } else {
    // SDL takes the row length in bytes, KeepPixels below in pixels.
    SDL_UpdateTexture(texture, nullptr, sprite.pixels().data(), sprite.width() * 4);
    KeepPixels(texture, sprite.pixels().data(), sprite.width(), sprite.height(), sprite.width());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  spriteTextures_[sprite.id()] = texture;  // a failure is remembered too: one log line, not one a frame
  return texture;
}

bool Graphics::HasTextureFor(const Sprite& sprite) const {
  return spriteTextures_.count(sprite.id()) > 0;
}

// Closes the frame for the text cache only; showing the picture is left to Present.
void Graphics::EndFrame() {
  if (text_) text_->EndFrame();
}
