#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "support/LogExpectations.h"

namespace {
// A scene drawn into a headless 720 x 1280 surface: one pixel per canvas unit, 100 pixels per world unit.
class HeadlessFrame : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so the tests can use graphics without
  // checking it again.
  void SetUp() override {
    graphics = Graphics::CreateHeadless(720, 1280);
    ASSERT_NE(graphics, nullptr);
    GameObject* cam = scene.CreateObject("Main Camera");
    camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color::FromHex(0x204080);
    canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  // RenderSystem holds a plain pointer set through a static call. It must be cleared before the
  // fixture destroys graphics, or the next test's frame would draw to a dead surface.
  void TearDown() override { RenderSystem::SetGraphics(nullptr); }

  // Draws at once without running a scene frame, so it needs no SetGraphics() call.
  void Render() { scene.System<RenderSystem>().Render(*graphics); }

  // Compares red, green and blue but not alpha. The default tolerance of 0.02 is about 5 of 255
  // colour steps, enough for rounding in blending.
  static void ExpectColor(Color actual, Color expected, float tolerance = 0.02f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
  }

  // Pixels in a rectangle brighter than the background.
  int BrightPixels(int x0, int y0, int x1, int y1) {
    // Only the red channel is tested, and x1 and y1 are exclusive. The fixture's blue background
    // has a red of 0x20 / 255, about 0.13, far below the 0.6 limit.
    int n = 0;
    for (int y = y0; y < y1; y += 1)
      for (int x = x0; x < x1; x += 1)
        if (graphics->ReadPixel(x, y).r > 0.6f) ++n;
    return n;
  }

  Scene scene;
  std::unique_ptr<Graphics> graphics;
  // Plain pointers to what the scene created; the fixture never deletes them.
  Camera* camera = nullptr;
  GameObject* canvas = nullptr;
};
}  // namespace

TEST_F(HeadlessFrame, SpritesAreTintedAndPlacedThroughTheCamera) {
  GameObject* box = scene.CreateObject("box");
  box->transform().localPosition = {1, 2, 0};
  // One world unit is 100 pixels, so the box covers x 410 to 510, and the probe at 405 lies 5
  // pixels outside it.
  box->AddComponent<SpriteRenderer>(SpriteLibrary::Get("square"), Color{1, 0, 0, 1}, Vector2{1, 1});
  Render();
  ExpectColor(graphics->ReadPixel(460, 440), {1, 0, 0});                 // world (1, 2) -> pixel (460, 440)
  ExpectColor(graphics->ReadPixel(405, 440), Color::FromHex(0x204080));  // left of its half-unit edge
  ExpectColor(graphics->ReadPixel(10, 10), Color::FromHex(0x204080));
}

TEST_F(HeadlessFrame, NearerSpritesCoverFartherOnes) {
  GameObject* front = scene.CreateObject("front");  // made first but nearer, so drawn last
  // Without a sprite the renderer fills its rectangle with the plain colour.
  front->AddComponent<SpriteRenderer>(nullptr, Color{1, 1, 0, 1}, Vector2{1, 1});
  GameObject* back = scene.CreateObject("back wall");
  back->transform().localPosition = {0, 0, 1};
  // The back wall covers x 260 to 460 and the front square 310 to 410, so x = 360 hits both and x
  // = 440 only the wall.
  back->AddComponent<SpriteRenderer>(nullptr, Color{0, 1, 0, 1}, Vector2{2, 2});
  Render();
  ExpectColor(graphics->ReadPixel(360, 640), {1, 1, 0});
  ExpectColor(graphics->ReadPixel(360 + 80, 640), {0, 1, 0});
}

TEST_F(HeadlessFrame, RotatedAndMirroredSprites) {
  GameObject* bar = scene.CreateObject("bar");
  bar->transform().localRotation = 90;  // a 2 x 0.2 bar standing up
  bar->AddComponent<SpriteRenderer>(nullptr, Color::white(), Vector2{2, 0.2f});
  GameObject* arrow = scene.CreateObject("arrow");
  arrow->transform().localPosition = {2, -3, 0};
  arrow->transform().localScale = {-1, 1, 1};  // the sprite's right half now points left
  auto* r = arrow->AddComponent<SpriteRenderer>(nullptr, Color::white(), Vector2{1, 1});
  // With the pivot on the left edge the sprite extends from x = 560 to 660. The scale of -1 flips
  // it about the pivot to 460 to 560, which the probes at 510 and 610 tell apart.
  r->pivot = {0, 0.5f};
  Render();
  ExpectColor(graphics->ReadPixel(360, 640 - 90), {1, 1, 1});                 // up the rotated bar
  ExpectColor(graphics->ReadPixel(360 + 90, 640), Color::FromHex(0x204080));  // not along x
  ExpectColor(graphics->ReadPixel(560 - 50, 940), {1, 1, 1});                 // mirrored: left of x = 2
  ExpectColor(graphics->ReadPixel(560 + 50, 940), Color::FromHex(0x204080));
}

TEST_F(HeadlessFrame, LaserLineIsDrawn) {
  GameObject* sight = scene.CreateObject("sight");
  auto* line = sight->AddComponent<LineRenderer>();
  line->points = {{-3, 0, 0}, {3, 0, 0}};
  // 0.1 units is 10 pixels, so the line fills rows 635 to 645 and row 660 is clear of it.
  line->width = 0.1f;
  line->color = {1, 0, 0, 1};
  Render();
  ExpectColor(graphics->ReadPixel(100, 640), {1, 0, 0});
  ExpectColor(graphics->ReadPixel(100, 660), Color::FromHex(0x204080));
  line->SetEnabled(false);
  // The second render repaints the background, so nothing of the disabled line may remain.
  Render();
  ExpectColor(graphics->ReadPixel(100, 640), Color::FromHex(0x204080));
}

TEST_F(HeadlessFrame, UIDrawsOverTheWorldWithFillAndRoundedCorners) {
  // 7.2 x 12.8 units fill the whole 720 x 1280 view, so green shows wherever the UI leaves a pixel
  // open.
  scene.CreateObject("world")->AddComponent<SpriteRenderer>(nullptr, Color{0, 1, 0, 1}, Vector2{7.2f, 12.8f});
  GameObject* panel = UIElement::CreateChild(*canvas, "Panel", {0, 0}, {400, 200});
  // The panel covers x 160 to 560 and y 540 to 740. Its corner arc is centred on (200, 580) with
  // radius 40; the probe (162, 542) is about 54 pixels away and so outside it.
  panel->AddComponent<Panel>(Color{1, 1, 1, 1}, 40);
  GameObject* bar = UIElement::CreateChild(*canvas, "Bar", {0, -400}, {400, 40});
  auto* image = bar->AddComponent<Image>(nullptr, Color{1, 0, 0, 1});
  image->type = Image::Type::Filled;
  // The bar spans x 160 to 560 around row 1040, and half of it ends at x = 360.
  image->SetFillAmount(0.5f);
  Render();
  ExpectColor(graphics->ReadPixel(360, 640), {1, 1, 1});         // the panel's middle
  ExpectColor(graphics->ReadPixel(162, 542), {0, 1, 0});         // its rounded-off corner shows the world
  ExpectColor(graphics->ReadPixel(165, 640), {1, 1, 1});         // its straight left edge
  ExpectColor(graphics->ReadPixel(360 - 100, 1040), {1, 0, 0});  // the filled left half of the bar
  ExpectColor(graphics->ReadPixel(360 + 100, 1040), {0, 1, 0});  // the empty right half
}

TEST_F(HeadlessFrame, LetterboxBarsStayBlackAndUIScales) {
  // The scale is 640 / 1280 = 0.5, which leaves (800 - 360) / 2 = 220 black columns on each side.
  // The view runs from x = 220 to 580.
  graphics = Graphics::CreateHeadless(800, 640);  // wide: the view is 360 x 640 in the middle
  ASSERT_NE(graphics, nullptr);
  GameObject* panel = UIElement::CreateChild(*canvas, "Panel", {0, 0}, {720, 1280});
  panel->AddComponent<Panel>(Color{1, 1, 1, 0.5f});
  Render();
  ExpectColor(graphics->ReadPixel(100, 320), {0, 0, 0});
  ExpectColor(graphics->ReadPixel(700, 320), {0, 0, 0});
  const Color bg = Color::FromHex(0x204080);
  ExpectColor(graphics->ReadPixel(400, 320), Color::Lerp(bg, Color::white(), 0.5f), 0.03f);
}

TEST_F(HeadlessFrame, TextRendersHeadless) {
  TextCache& text = graphics->text();
  ASSERT_TRUE(text.available()) << "DejaVu Sans is part of the build machine (fonts-dejavu-core)";
  camera->backgroundColor = Color::black();
  // The label's box covers x 60 to 660 and y 590 to 690, which the pixel counts below refer to.
  GameObject* label = UIElement::CreateChild(*canvas, "Score", {0, 0}, {600, 100});
  auto* t = label->AddComponent<Text>("1234", 60, Color{1, 1, 1, 1});
  Render();
  const int centred = BrightPixels(160, 590, 560, 690);
  EXPECT_GT(centred, 200);
  EXPECT_EQ(BrightPixels(0, 0, 720, 500), 0);
  t->alignment = Text::Alignment::Left;
  Render();
  EXPECT_GT(BrightPixels(60, 590, 160, 690), 100);  // starts at the left edge, x = 60
  EXPECT_EQ(BrightPixels(460, 590, 660, 690), 0);
  t->text = "";
  Render();
  EXPECT_EQ(BrightPixels(0, 500, 720, 780), 0);
  EXPECT_GE(text.size(), 2u);  // "1234" in two alignments, cached
}

TEST_F(HeadlessFrame, SavePNGWritesTheFrame) {
  ExpectLogErrorStartingWith("Graphics: cannot write the screenshot /nonexistent-dir/shot.png: ");
  camera->backgroundColor = Color{0, 1, 0, 1};
  Render();
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "floorshot_render_test.png";
  std::filesystem::remove(path);
  ASSERT_TRUE(graphics->SavePNG(path.string()));
  std::ifstream in(path, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 720);
  EXPECT_EQ(loaded->h, 1280);
  Uint32 pixel = 0;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  ASSERT_NE(rgba, nullptr);
  pixel = static_cast<const Uint32*>(rgba->pixels)[640 * (rgba->pitch / 4) + 360];
  EXPECT_EQ(pixel & 0x00ffffffu, 0x0000ff00u);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(path);
  EXPECT_FALSE(graphics->SavePNG("/nonexistent-dir/shot.png"));
}

TEST_F(HeadlessFrame, OnRenderDrawsOnlyWithGraphicsSet) {
  camera->backgroundColor = Color{1, 0, 0, 1};
  // Black first, so that the red background reveals whether a frame drew anything.
  graphics->Clear(Color::black());
  scene.Frame(1.0f / 60);  // no graphics set: nothing drawn
  ExpectColor(graphics->ReadPixel(360, 640), {0, 0, 0});
  RenderSystem::SetGraphics(graphics.get());
  scene.Frame(1.0f / 60);
  ExpectColor(graphics->ReadPixel(360, 640), {1, 0, 0});
}

// The overdraw count: every pixel drawn, as often as it is drawn over, clipped where the frame clips; a
// frame drawn in part counts only its part, a frame not drawn again nothing.
TEST(GraphicsOverdraw, CountsEachPixelAsOftenAsItIsDrawn) {
  auto g = Graphics::CreateHeadless(100, 200);
  ASSERT_NE(g, nullptr);
  const Vector2 quarter[4] = {{0, 0}, {50, 0}, {50, 100}, {0, 100}};
  auto frame = [&](float squareX, bool clipped) {
    g->Clear(Color::black());                                      // 20000 pixels
    g->FillRect(squareX, 0, 20, 20, Color{1, 0, 0, 1});            // opaque (SDL's fill): 400
    g->DrawQuad(nullptr, quarter, nullptr, Color{0, 0, 1, 0.5f});  // blended (the rasterizer): 5000
    if (clipped) g->SetClip(0, 0, 10, 10);
    g->FillRect(0, 0, 100, 200, Color{0, 1, 0, 0.5f});  // 20000, or 100 under the clip
    g->ClearClip();
    g->Present();
  };
  // Moving the square by 10 pixels redraws its boxes before and after (a pixel of margin) on the screen,
  // x 0..30 and y 0..20: 651 pixels of the clear, of the quad and of the last fill, and the square's 400.
  struct Case {
    const char* what;
    float squareX;
    bool clipped;
    int64_t pixels, wholePixels, partial;
  } cases[] = {
      {"a whole frame", 0, false, 45400, 45400, 0},
      {"the same frame again: not drawn", 0, false, 0, 0, 0},
      {"the square moved: drawn in part", 10, false, 3 * 651 + 400, 0, 1},
      {"the last fill clipped: drawn whole", 10, true, 20000 + 400 + 5000 + 100, 25500, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Graphics::FrameCounts before = g->frameCounts();
    frame(c.squareX, c.clipped);
    const Graphics::FrameCounts after = g->frameCounts();
    EXPECT_EQ(after.pixels - before.pixels, c.pixels);
    EXPECT_EQ(after.wholePixels - before.wholePixels, c.wholePixels);
    EXPECT_EQ(after.partial - before.partial, c.partial);
  }
}

// Shapes that later opaque ones overwrite are left out, or drawn only where they still show: the same
// pixels as drawing every command, fewer pixels drawn.
TEST(GraphicsOcclusion, HiddenShapesAreLeftOutWithTheSamePixels) {
  using Draw = std::function<void(Graphics&)>;
  auto quad = [](Graphics& g, float x0, float y0, float x1, float y1, Color c) {
    const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    g.DrawQuad(nullptr, corners, nullptr, c);
  };
  const Color blue{0, 0, 1, 0.5f}, red{1, 0, 0, 1}, green{0, 1, 0, 1};
  struct Case {
    const char* what;
    Draw draw;  // after a clear to black, on 100 x 200 pixels
    int64_t pixels;
  } cases[] = {
      {"a shape under an opaque rectangle; the clear only below it",
       [&](Graphics& g) {
         quad(g, 0, 0, 50, 100, blue);
         quad(g, 0, 0, 100, 120, red);
       },
       8000 + 12000},
      {"a shape under two rectangles together",
       [&](Graphics& g) {
         quad(g, 0, 0, 50, 100, blue);
         quad(g, 0, 0, 100, 60, red);
         g.FillRect(0, 60, 100, 60, green);  // an opaque fill (SDL's) on whole pixels
       },
       8000 + 6000 + 6000},
      {"a translucent screen partly hidden: drawn where it shows",
       [&](Graphics& g) {
         g.FillRect(0, 0, 100, 200, blue);
         quad(g, 0, 0, 100, 120, red);
       },
       8000 + 8000 + 12000},
      {"a screen behind a wall and six small shapes: drawn in a few pieces, a small shape's pixels too",
       [&](Graphics& g) {
         g.FillRect(0, 0, 100, 200, blue);
         quad(g, 0, 80, 100, 200, red);
         for (int k = 0; k < 6; ++k) quad(g, 5.0f + 15 * k, 10, 15.0f + 15 * k, 20, green);
       },
       // The clear and the screen each above the wall but for five of the shapes; the wall; the shapes.
       (8000 - 500) * 2 + 12000 + 600},
      {"an opaque rectangle covers only within its clip",
       [&](Graphics& g) {
         quad(g, 10, 10, 40, 90, blue);
         quad(g, 60, 10, 90, 90, blue);
         g.SetClip(0, 0, 50, 200);
         quad(g, 0, 0, 100, 120, red);
         g.ClearClip();
       },
       20000 - 50 * 120 + 30 * 80 + 50 * 120},
      {"off whole pixels, where SDL's fill and the rasterizer round differently",
       [&](Graphics& g) {
         quad(g, 11.5f, 11.5f, 89.5f, 89.5f, blue);
         quad(g, 10.7f, 10.7f, 89.2f, 89.2f, blue);
         g.FillRect(10.5f, 10.5f, 79.5f, 79.5f, green);  // SDL fills x and y 10..89
       },
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint32_t> frames[2];
    int64_t pixels[2] = {0, 0};
    for (int cull = 0; cull < 2; ++cull) {
      auto g = Graphics::CreateHeadless(100, 200);
      ASSERT_NE(g, nullptr);
      g->SetCullHidden(cull == 1);
      g->Clear(Color::black());
      c.draw(*g);
      g->Present();
      frames[cull] = g->ReadFrame();
      pixels[cull] = g->frameCounts().pixels;
    }
    EXPECT_TRUE(frames[0] == frames[1]) << "the same pixels";
    if (c.pixels >= 0) {
      EXPECT_EQ(pixels[1], c.pixels);
      EXPECT_LT(pixels[1], pixels[0]);
    }
  }
}

TEST(WindowedGraphics, DrawsAndSavesThroughTheRenderer) {
  // The dummy video driver gives a window without a display; the frame is read back for the PNG.
  auto windowed = Graphics::CreateWindowed("Floorshot test", 360, 640);
  // Skipped rather than failed, since a machine may offer no video driver at all.
  if (!windowed) GTEST_SKIP() << "no window possible here";
  EXPECT_FALSE(windowed->headless());
  Graphics::Size size = windowed->outputSize();
  EXPECT_EQ(size.w, 360);
  EXPECT_EQ(size.h, 640);
  windowed->Clear(Color{1, 0, 0, 1});
  // The blue quad covers the top left 100 x 100 pixels; (200, 300) lies outside it and keeps the
  // red of the clear.
  Vector2 corners[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  windowed->DrawQuad(nullptr, corners, nullptr, Color{0, 0, 1, 1});
  EXPECT_NEAR(windowed->ReadPixel(50, 50).b, 1, 0.02);
  EXPECT_NEAR(windowed->ReadPixel(200, 300).r, 1, 0.02);
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "floorshot_window_test.png";
  EXPECT_TRUE(windowed->SavePNG(path.string()));
  EXPECT_GT(std::filesystem::file_size(path), 8u);
  std::filesystem::remove(path);
  // Nothing is checked after these two calls; they only have to run through.
  windowed->ToggleFullscreen();
  windowed->Present();
}
