/*
 * Drives the game's modal dialog as a player would: text goes in through ShowDialog, then presses
 * and keys go through the scene's UI. The tests check that an open dialog takes the input meant
 * for the menu beneath, that further requests wait their turn, and how long messages are broken
 * into lines.
 */
#include <gtest/gtest.h>

#include "menus/MenuTransition.h"
#include "platform/core/GameObject.h"
#include "platform/services/ModalDialog.h"
#include "scenes/MenuPanels.h"
#include "services/NativeDialogs.h"
#include "support/GameSceneWorld.h"

namespace {

TEST(NativeDialogs, ADialogShowsAboveThePanelsSwallowsPressesBeneathAndItsButtonOnlyClosesIt) {
  GameSceneWorld w;
  w.t.StepFrames(1);
  ASSERT_NE(NativeDialogs::instance, nullptr);
  ModalDialog* dialog = NativeDialogs::instance->dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->isShown());

  NativeDialogs::instance->ShowDialog("Oups!", "Rewarded AD is not ready! Try again after 15 sec.", "Close");
  EXPECT_TRUE(dialog->isShown());
  EXPECT_EQ(dialog->title(), "Oups!");
  EXPECT_EQ(dialog->message(), "Rewarded AD is not ready! Try again after 15 sec.");
  EXPECT_EQ(dialog->buttonLabel(), "Close");

  // The guns button of the main panel lies beneath the card's backdrop: a press there is swallowed.
  GameObject* guns = w.Find(MenuPanels::kMarketGun);
  ASSERT_NE(guns, nullptr);
  const Vector3 at = guns->transform().position();
  // The press is sent to a canvas position and not to the button by name, so whatever lies on top
  // there receives it.
  w.ui().PointerDownCanvas(0, {at.x, at.y});
  w.ui().PointerUpCanvas(0, {at.x, at.y});
  // Gives a menu change time to show. Checked at once, the main menu might still be visible
  // although the press had got through.
  w.t.StepSeconds(1);
  EXPECT_EQ(MenuTransition::instance->VisibleMenu(), MenuTransition::instance->Menu_Main.get());
  EXPECT_TRUE(dialog->isShown());

  // Enter (the main panel's play) goes to the dialog while it is up.
  w.Tap("Return");
  EXPECT_FALSE(dialog->isShown());
  EXPECT_EQ(MenuTransition::instance->VisibleMenu(), MenuTransition::instance->Menu_Main.get())
      << "closing changed nothing beneath";
}

TEST(NativeDialogs, DialogsAskedForWhileOneIsUpShowOneAfterAnotherByTheStableButton) {
  GameSceneWorld w;
  w.t.StepFrames(1);
  NativeDialogs* dialogs = NativeDialogs::instance;
  dialogs->ShowDialog("", "You are not signed in to google play services", "Close");
  dialogs->ShowDialog("Oups!", "Second", "OK");
  ModalDialog* dialog = dialogs->dialog();
  EXPECT_EQ(dialog->title(), "");
  // The second request only joins the queue, so the first dialog's text stays until its button is
  // clicked.
  EXPECT_EQ(dialog->waiting(), 1);
  ASSERT_TRUE(w.Click(ModalDialog::kButton));
  EXPECT_EQ(dialog->message(), "Second");
  EXPECT_EQ(dialog->buttonLabel(), "OK");
  w.Tap("Escape");
  EXPECT_FALSE(dialog->isShown());
  EXPECT_FALSE(w.Click(ModalDialog::kButton)) << "no dialog, no button";
}

// At 30 columns the first message breaks after "Try": the line is 29 characters long, and " again"
// would make it 35. Runs of spaces shrink to one, and those at either end vanish.
TEST(NativeDialogs, LongMessagesWrapAtSpacesAndAWordLongerThanALineKeepsItsOwnLine) {
  struct Case {
    const char* text;
    int columns;
    const char* wrapped;
  } cases[] = {
      {"Rewarded AD is not ready! Try again after 15 sec.", 30,
       "Rewarded AD is not ready! Try\nagain after 15 sec."},
      {"short", 30, "short"},
      {"", 30, ""},
      {"a verylongwordindeed b", 5, "a\nverylongwordindeed\nb"},
      {"  spaced   out  ", 30, "spaced out"},
  };
  for (const Case& c : cases) EXPECT_EQ(ModalDialog::Wrap(c.text, c.columns), c.wrapped) << c.text;
}

}  // namespace
