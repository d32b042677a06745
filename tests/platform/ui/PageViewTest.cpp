#include "UITestScene.h"

#include "platform/ui/PageView.h"

namespace {
// A full-width window over three pages of 720 units side by side.
class PageViewDrag : public UITestScene {
 protected:
  PageViewDrag() {
    GameObject* window = UIElement::CreateChild(*canvas, "Pages", {0, 0}, {720, 1000});
    view = window->AddComponent<PageView>();
    content = UIElement::CreateChild(*window, "Content", {-360, 0}, {3 * 720, 1000});
    content->GetComponent<UIElement>()->pivot = {0, 0.5f};
    view->content = content;
    view->onBeginDrag.AddListener([this] { events.push_back("begin"); });
    view->onEndDrag.AddListener([this] { events.push_back("end"); });
  }

  float ContentX() const { return content->transform().localPosition.x; }

  PageView* view;
  GameObject* content;
};
}  // namespace

TEST_F(PageViewDrag, NormalizedPositionMovesTheContent) {
  const struct {
    float normalized;
    float contentX;
  } cases[] = {{0, -360}, {0.5f, -1080}, {1, -1800}, {0.25f, -720}};
  for (const auto& c : cases) {
    view->SetHorizontalNormalizedPosition(c.normalized);
    EXPECT_FLOAT_EQ(ContentX(), c.contentX);
    EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition(), c.normalized);
  }
}

TEST_F(PageViewDrag, DragFollowsThePointerAndReportsBeginAndEnd) {
  ui.PointerDownCanvas(0, {100, 0});
  ui.PointerMoveCanvas(0, {95, 0});  // within the threshold: no drag yet
  Step();
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_FALSE(view->isDragging());
  ui.PointerMoveCanvas(0, {-260, 0});
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"begin"}));
  EXPECT_TRUE(view->isDragging());
  EXPECT_FLOAT_EQ(ContentX(), -360 - 360);
  EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition(), 0.25f);
  ui.PointerUpCanvas(0, {-620, 0});
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"end"}));
  EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition(), 0.5f);
  // No inertia: the view stays where it was let go.
  Step(30);
  EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition(), 0.5f);
}

TEST_F(PageViewDrag, DraggingFromAButtonReleasesItWithoutClick) {
  MakeButton("Buy", {360, 0}, {200, 200}, content);  // centre of the first page
  ui.PointerDownCanvas(0, {0, 0});
  ui.PointerMoveCanvas(0, {-200, 0});
  ui.PointerUpCanvas(0, {-200, 0});
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"Buy press", "Buy release", "begin", "end"}));
  // A tap that stays within the threshold is an ordinary click.
  view->SetHorizontalNormalizedPosition(0);
  ui.PointerDownCanvas(0, {0, 0});
  ui.PointerMoveCanvas(0, {5, 5});
  ui.PointerUpCanvas(0, {5, 5});
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"Buy press", "Buy release", "Buy click"}));
}

TEST_F(PageViewDrag, OverscrollResistsAndSpringsBack) {
  ui.PointerDownCanvas(0, {-300, 0});
  ui.PointerMoveCanvas(0, {300, 0});  // 600 units toward earlier pages, on the first page
  Step();
  const float p = view->horizontalNormalizedPosition();
  EXPECT_LT(p, -0.025f);            // beyond the first page, visibly
  EXPECT_GT(p, -600.0f / 1440.0f);  // but less than the pointer moved
  ui.PointerUpCanvas(0, {300, 0});
  Step();
  EXPECT_LT(view->horizontalNormalizedPosition(), 0);  // read at the end of the drag: still over
  Step(60);
  EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition(), 0);
}

TEST_F(PageViewDrag, DisabledViewDoesNotDrag) {
  view->SetEnabled(false);
  ui.PointerDownCanvas(0, {100, 0});
  ui.PointerMoveCanvas(0, {-300, 0});
  ui.PointerUpCanvas(0, {-300, 0});
  Step();
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_FLOAT_EQ(ContentX(), -360);
}

TEST_F(PageViewDrag, DisablingMidDragEndsTheDrag) {
  ui.PointerDownCanvas(0, {100, 0});
  ui.PointerMoveCanvas(0, {-300, 0});
  Step();
  view->SetEnabled(false);
  EXPECT_EQ(TakeEvents(), (Events{"begin", "end"}));
  ui.PointerUpCanvas(0, {-300, 0});
  Step();
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(PageViewDrag, ContentOutsideTheWindowIsNotPressed) {
  view->gameObject()->GetComponent<UIElement>()->size = {400, 1000};  // a narrower window
  MakeButton("Far", {1000, 0}, {200, 200}, content);  // x 640 on the canvas: outside the window
  ui.PointerDownCanvas(0, {640, 0});
  Step();
  EXPECT_TRUE(TakeEvents().empty());
}

// What the application records of a pointer (its tap): every down and up, and only the moves that can
// drag the view. Any other move (a mouse hovering, a finger resting on a button) would do nothing, so it
// is neither recorded nor routed: a mouse never at rest would otherwise fill most of a session's record.
TEST_F(PageViewDrag, OnlyMovesThatCanDragAreRecorded) {
  MakeButton("Play", {0, 600}, {200, 100});  // above the pages' window
  struct Act {
    char what;  // d down, m move, u up of pointer 0; f a frame
    Vector2 at;
  };
  struct Case {
    const char* what;
    std::vector<Act> acts;
    std::string recorded;  // d, m, u: what the tap was handed, in order
    Events events;
  };
  const std::vector<Case> cases = {
      {"a mouse hovering", {{'m', {100, 0}}, {'f', {}}, {'m', {-300, 0}}, {'f', {}}}, "", {}},
      {"held on a button",
       {{'d', {0, 600}},
        {'f', {}},
        {'m', {10, 600}},
        {'m', {20, 590}},
        {'f', {}},
        {'u', {20, 590}},
        {'f', {}}},
       "du",
       {"Play press", "Play release", "Play click"}},
      {"a drag over frames",
       {{'d', {100, 0}}, {'f', {}}, {'m', {-260, 0}}, {'f', {}}, {'u', {-620, 0}}, {'f', {}}},
       "dmu",
       {"begin", "end"}},
      {"a drag within one frame",
       {{'d', {100, 0}}, {'m', {-260, 0}}, {'u', {-620, 0}}, {'f', {}}},
       "dmu",
       {"begin", "end"}},
      {"a move after the up in one frame",
       {{'d', {100, 0}}, {'u', {100, 0}}, {'m', {-260, 0}}, {'f', {}}},
       "du",
       {}},
  };
  for (const Case& c : cases) {
    view->SetHorizontalNormalizedPosition(0);
    std::string recorded;
    ui.SetInputTap([&](const RecordEvent& e) {
      recorded += e.kind == RecordEvent::Kind::PointerDown   ? 'd'
                  : e.kind == RecordEvent::Kind::PointerMove ? 'm'
                                                             : 'u';
    });
    for (const Act& a : c.acts) {
      if (a.what == 'd') ui.PointerDownCanvas(0, a.at);
      if (a.what == 'm') ui.PointerMoveCanvas(0, a.at);
      if (a.what == 'u') ui.PointerUpCanvas(0, a.at);
      if (a.what == 'f') Step();
    }
    ui.SetInputTap(nullptr);
    EXPECT_EQ(recorded, c.recorded) << c.what;
    EXPECT_EQ(TakeEvents(), c.events) << c.what;
    EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition(), c.recorded == "dmu" ? 0.5f : 0) << c.what;
  }
}

TEST(PageView, WithoutRectanglesItStaysPut) {
  Scene scene;
  GameObject* window = scene.CreateObject("Pages");  // no UIElement on the window
  auto* view = window->AddComponent<PageView>();
  GameObject* content = window->CreateChild("Content");
  content->transform().localPosition.x = 123;
  view->content = content;
  EXPECT_EQ(view->horizontalNormalizedPosition(), 0);
  scene.Frame(1.0f / 60);
  EXPECT_EQ(content->transform().localPosition.x, 123);
  view->content = nullptr;
  view->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_EQ(view->horizontalNormalizedPosition(), 0);
}
