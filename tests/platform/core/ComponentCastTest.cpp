#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"

namespace {
class Shape : public Component {};
class Round : public Shape {};
// A second base before Component's own data: the cast must move the pointer as dynamic_cast does.
struct Tally {
  virtual ~Tally() = default;
  int count = 7;
};
class Counted : public Tally, public Round {};

// Many classes, so that the remembered answers share slots and are asked again.
template <int N>
class Numbered
    : public std::conditional_t<N % 3 == 0, Round, std::conditional_t<N % 3 == 1, Shape, Component>> {};

template <int... N>
void AddNumbered(std::vector<std::unique_ptr<Component>>& out, std::integer_sequence<int, N...>) {
  (out.push_back(std::make_unique<Numbered<N>>()), ...);
}

// The remembered answers are dynamic_cast's, for every class, asked in turn and again, through the
// component's own pointer and through GetComponent.
TEST(ComponentCast, AnswersAsDynamicCastForEveryClass) {
  std::vector<std::unique_ptr<Component>> all;
  all.push_back(std::make_unique<Component>());
  all.push_back(std::make_unique<Shape>());
  all.push_back(std::make_unique<Round>());
  all.push_back(std::make_unique<Counted>());
  AddNumbered(all, std::make_integer_sequence<int, 90>{});
  for (int pass = 0; pass < 3; ++pass)
    for (const auto& c : all) {
      Component* p = c.get();
      EXPECT_EQ(ComponentCast<Shape>(p), dynamic_cast<Shape*>(p));
      EXPECT_EQ(ComponentCast<Round>(p), dynamic_cast<Round*>(p));
      EXPECT_EQ(ComponentCast<Counted>(p), dynamic_cast<Counted*>(p));
      EXPECT_EQ(ComponentCast<Tally>(p), dynamic_cast<Tally*>(p));  // not a component: a cross-cast
      const Component* constant = p;
      EXPECT_EQ(ComponentCast<Round>(constant), dynamic_cast<const Round*>(constant));
    }
  EXPECT_EQ(ComponentCast<Shape>(static_cast<Component*>(nullptr)), nullptr);

  GameObject object("object");
  object.AddComponent<Numbered<1>>();
  Counted* counted = object.AddComponent<Counted>();
  EXPECT_EQ(object.GetComponent<Round>(), counted);
  EXPECT_EQ(object.GetComponent<Shape>(), object.components()[0].get());
  EXPECT_EQ(object.GetComponent<Tally>()->count, 7);
  EXPECT_EQ(object.GetComponent<Numbered<2>>(), nullptr);
}
}  // namespace
