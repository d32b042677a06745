#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/DrawList.h"
#include "platform/render/OcclusionCuller.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
union SDL_Event;
struct Affine2;
class Sprite;
class TextCache;
class SoftwareRasterizer;

// The drawing target: an SDL window with its renderer, or (headless) SDL's software renderer drawing
// into a surface, which needs no display (SDL_VIDEODRIVER=dummy works). It owns the window, renderer,
// surface and every texture made for it (sprite textures, text). Coordinates are output pixels,
// origin top left, y down. A frame: RenderSystem draws, the app shell may SavePNG, then Present().
// Headless, SDL's software renderer clears and fills the surface while triangles (sprites, text, lines,
// particles) are drawn by SoftwareRasterizer into the same pixels, in call order: SDL's own blended
// triangles cost several times a frame's budget.
//
// Drawing calls are kept in a DrawList and carried out when the frame is presented or read (SavePNG,
// ReadPixel) or the next frame begins. A presented frame whose list would draw the very picture on the
// screen (same hash, same output size, no new texture since) is not drawn again: an idle menu or a paused
// run costs the frame's logic and nothing of the GPU's. A frame that differs from the one on the screen
// only in a few commands (a breathing figure, a blinking light) is drawn only inside the rectangle those
// commands cover, before and now: every command is drawn again there, clipped, so the pixels are those
// of a whole frame. Anything that changes the picture changes the list, so nothing has to say that it
// moves. Windowed, frames drawn in part are drawn into a texture that keeps the picture, copied to the
// screen, unless the screen keeps it itself (a page's WebGL with a kept drawing buffer).
class Graphics {
 public:
  struct Size {
    int w = 0;
    int h = 0;
  };

  // A resizable, high-DPI aware window; null (with a log line) when SDL cannot make one.
  static std::unique_ptr<Graphics> CreateWindowed(const std::string& title, int w, int h);
  // An offscreen surface of w x h pixels; null (with a log line) on failure.
  static std::unique_ptr<Graphics> CreateHeadless(int w = 720, int h = 1280);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  bool headless() const { return surface_ != nullptr; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // Drawable pixels (larger than the window size on high-DPI screens).
  Size outputSize() const;
  // The window in the units of SDL's mouse and touch events (the output size headless).
  Size windowSize() const;

  // F11: desktop fullscreen on / off (no effect headless). With no window manager to carry out SDL's
  // request, the window itself is made borderless and the size of its display.
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  // Once a frame, before drawing: brings SDL's idea of the window's size (and so the renderer's output
  // size) to the size the window really has. A fullscreen request that is still not carried out after
  // half a second is dropped.
  void FollowWindowSize();
  // Shows the frame (windowed); headless frames stay in the surface. The frame is drawn first, unless it
  // is the picture already shown and skipping is on.
  void Present();
  // Whether Present may skip a frame that shows the picture already shown (on by default; off draws every
  // frame, for comparisons).
  void SetSkipUnchangedFrames(bool skip) { skipUnchanged_ = skip; }
  // Whether shapes that a later opaque shape overwrites are passed over (OcclusionCuller; on by default,
  // off draws every command, for comparisons).
  void SetCullHidden(bool cull) { cullHidden_ = cull; }
  struct FrameCounts {
    int64_t drawn = 0;    // frames carried out
    int64_t skipped = 0;  // frames presented without drawing: the same picture as shown
    int64_t partial = 0;  // of the drawn frames, those drawn only where they differ from the shown one
    // Pixels drawn, each as often as it was drawn over (the overdraw), where the engine's rasterizer
    // draws (headless, or a window drawn on the CPU; 0 on OpenGL): in every frame, in frames drawn whole.
    int64_t pixels = 0;
    int64_t wholePixels = 0;
  };
  FrameCounts frameCounts() const { return counts_; }
  // The start of a frame's drawing (RenderSystem calls it): what is still kept of an earlier frame that
  // nobody presented or read is drawn now.
  void BeginFrame();
  // The current frame as a PNG file; false (with a log line naming the path) when it cannot be written.
  bool SavePNG(const std::string& path);
  // Colour of one output pixel of the current frame (tests, screenshots checks).
  Color ReadPixel(int x, int y);
  // Every output pixel of the current frame, ARGB8888, row by row (empty when it cannot be read).
  std::vector<uint32_t> ReadFrame();

  // Drawing primitives (output pixels).
  void Clear(Color color);
  void FillRect(float x, float y, float w, float h, Color color);
  // A textured quad; corners in order top-left, top-right, bottom-right, bottom-left, with their texture
  // coordinates (0..1, v down). A null texture fills with the colour.
  void DrawQuad(SDL_Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], Color color);
  // Triangles of a sprite: positions in output pixels with texture coordinates; indices by three.
  void DrawTriangles(SDL_Texture* texture, const Vector2* positions, const Vector2* uvs, int vertexCount,
                     const int* indices, int indexCount, Color color);
  // Triangles with a colour per vertex (particles in one call).
  void DrawVertices(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount);
  // A sprite (null: a filled rectangle) over the local rectangle left..right x bottom..top (y up), mapped
  // to output pixels by localToScreen. sliceLocal > 0 draws a nine-slice sprite's border that many local
  // units wide, so rounded corners keep their shape; 0 stretches the whole sprite.
  void DrawSprite(const Sprite* sprite, const Affine2& localToScreen, float left, float bottom, float right,
                  float top, Color color, bool flipX = false, bool flipY = false, float sliceLocal = 0);
  // Restricts drawing to a rectangle (output pixels); w or h <= 0 lifts the restriction.
  void SetClip(float x, float y, float w, float h);
  void ClearClip();
  // Where drawing lands now: the clip rectangle, or the whole output (the world's view while it is drawn).
  struct Area {
    float x = 0, y = 0, w = 0, h = 0;
  };
  Area drawArea() const;

  // The texture of a sprite for this renderer, made on first use.
  SDL_Texture* TextureFor(const Sprite& sprite);
  // Whether TextureFor has made the sprite's texture already.
  bool HasTextureFor(const Sprite& sprite) const;
  // Text rendering for this renderer (fonts and cached text textures).
  TextCache& text() { return *text_; }
  // Ends a frame's use of cached textures (drops text not drawn for a while).
  void EndFrame();

  // Headless frames draw triangles with the engine's own rasterizer, which reads texture pixels from a
  // copy kept here (sprite textures register themselves; the text cache registers its own).
  // argb: ARGB8888 straight alpha, pitch in pixels. Windowed, nothing is kept. Every texture made for
  // this renderer passes here: a frame after it may show new pixels under an old texture's address.
  void KeepPixels(SDL_Texture* texture, const uint32_t* argb, int w, int h, int pitch);
  void ForgetPixels(SDL_Texture* texture);

  // Only the factories make one (the tag is private).
  struct ConstructionTag {
   private:
    friend class Graphics;
    ConstructionTag() = default;
  };
  explicit Graphics(ConstructionTag);

 private:
  bool InitCommon();
  // Windowed, on a machine whose OpenGL runs on the CPU: the window's surface is drawn by the rasterizer.
  void DrawOnTheCpu();
  // Points the rasterizer at the window's surface as it is now; false when there is none to draw into.
  bool FollowWindowSurface();
  // Carries out the kept list (or, when mayKeep and it draws the picture shown, drops it).
  void Resolve(bool mayKeep);
  // The rectangles (apart from each other, a few at most) where the list differs from the frame shown;
  // false when the whole frame is to be drawn.
  bool Damage(const Size& size, std::vector<SDL_Rect>& rects) const;
  static constexpr size_t kMostDamageRects = 4;
  // Carries out the list, only inside `damage` when it is given.
  void Execute(const DrawList& list, const SDL_Rect* damage);
  // Windowed: the texture frames are drawn into (made or remade for the output size); null when the
  // renderer has no texture targets.
  SDL_Texture* Canvas(const Size& size, bool& remade);
  void ExecuteTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                        int indexCount);
  void ApplyClip(const SDL_Rect* clip);
  // Carries out one drawing command; a clear fills only `within` when it is given. Returns the pixels
  // SDL filled.
  int64_t Carry(const DrawList& list, const DrawList::Command& c, const SDL_Rect* within, const Size& size);
  // Pixels an SDL fill of `rect` writes under the clip applied now.
  int64_t FillArea(const SDL_FRect& rect) const;
  static int WatchWindowEvents(void* graphics, SDL_Event* event);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  bool fullscreen_ = false;
  bool clipped_ = false;
  bool targetClipped_ = false;  // what ApplyClip set on the target: targetClip_, or none
  SDL_Rect targetClip_{0, 0, 0, 0};
  Area clip_;
  // Fullscreen made by hand (no window manager): the windowed place and size to go back to.
  bool fullscreenByHand_ = false;
  int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
  uint64_t sizeMismatchSinceMs_ = 0;  // 0: SDL and the window agree
  bool videoInit_ = false;
  struct CpuImage {
    std::vector<uint32_t> pixels;
    int w = 0;
    int h = 0;
    std::vector<uint8_t> alpha;  // filled when every pixel is white
  };
  std::unordered_map<uint64_t, SDL_Texture*> spriteTextures_;
  std::unordered_map<SDL_Texture*, CpuImage> cpuImages_;
  std::unique_ptr<SoftwareRasterizer> raster_;  // headless only
  std::unique_ptr<TextCache> text_;

  DrawList list_;
  std::vector<SDL_Vertex> scratch_;  // DrawTriangles' vertices, reused
  bool skipUnchanged_ = true;
  bool cullHidden_ = true;
  OcclusionCuller culler_;
  std::vector<OcclusionCuller::Verdict> verdicts_;  // of the list being carried out
  uint64_t texturesMade_ = 0;
  std::unordered_set<SDL_Texture*> freshTextures_;  // made since the last frame was resolved
  SDL_Texture* canvas_ = nullptr;                   // windowed, see Canvas
  Size canvasSize_;
  bool canvasFailed_ = false;
  bool canvasCurrent_ = false;                    // the canvas holds the picture on the screen
  std::vector<DrawList::Command> shownCommands_;  // of the frame on the screen
  std::vector<SDL_Rect> damage_;                  // where the frame being carried out is drawn, in part
  Size shownSize_;
  // The picture on the target (the screen, windowed) is the one of the list with shownKey_ when
  // shownValid_; a window event that may have spoilt it clears shownValid_.
  uint64_t shownKey_ = 0;
  bool shownValid_ = false;
  bool unpresented_ = false;  // windowed: drawn into the back buffer, not yet presented
  // Drawing on the CPU into the window's surface (see DrawOnTheCpu): the surface the rasterizer draws
  // into, and what of it the next present sends (all of it, or the union of the frames' damage).
  bool onTheCpu_ = false;
  // The screen keeps what was drawn on it (a page's WebGL with a kept drawing buffer): frames drawn in
  // part are drawn on it, without the canvas.
  bool screenKeepsPicture_ = false;
  void* rasterPixels_ = nullptr;
  Size rasterSize_;
  bool unpresentedWhole_ = false;
  SDL_Rect unpresentedDamage_{0, 0, 0, 0};
  FrameCounts counts_;
};
