#pragma once

#include <functional>
#include <string>

#include "platform/ui/SafeArea.h"

struct sqlite3;

// The page around the browser build (web/index.html and web/page.js): who drives the frames, and the
// store's files that live in the browser's IndexedDB. In the desktop build (and under node) every call is
// a no-op and DrivesFrames is false, so the App loop stays the one blocking loop.
class WebPage {
 public:
  // True in a browser page for a run with a window: the browser calls each frame (requestAnimationFrame),
  // a blocking loop would freeze the page. Headless runs (node, tests) keep the blocking loop.
  static bool DrivesFrames(bool headless);
  // Hands the frames to the browser: frame() once per animation frame until it returns false, then
  // finish() (its exit code ends the program). Never returns.
  [[noreturn]] static void RunFrames(std::function<bool()> frame, std::function<int()> finish);

  // A write to the store was committed on connection, and the session record's block that reaches it
  // is written: the write-ahead log is folded into the file (so the page copies one small file), the
  // page copies the store's files and the records' tail not yet in IndexedDB to localStorage, in one
  // item, before this task ends, and everything to IndexedDB within a second.
  static void StoreCommitted(sqlite3* connection);
  // A block of the session record was written (a second of frames): the page copies the files to
  // IndexedDB, so a page killed without a commit loses at most its last second or so.
  static void RecordBlockWritten();
  // A page session ended (its record finished, the index written): copied as after a commit, at once.
  static void SessionEnded();
  // Called when the page is hidden or left (visibilitychange, pagehide) — in a browser the last moment
  // the game is sure to run, the nearest it has to quitting; the store is copied to IndexedDB after it.
  static void SetOnHidden(std::function<void()> hook);
  // Called when the page is shown again after a hide (visibilitychange, pageshow from the back-forward
  // cache): the next session starts.
  static void SetOnShown(std::function<void()> hook);
  // What the page's floorshotButtons() reads: the buttons a finger can press (ButtonReport's JSON).
  static void SetButtonReport(std::function<std::string()> report);
  static std::string ReportButtons();
  // What the page's floorshotTexts() reads: the texts on the screen (TextReport's JSON).
  static void SetTextReport(std::function<std::string()> report);
  static std::string ReportTexts();
  // The page's safe-area insets (env(safe-area-inset-*)) in canvas units, as web/page.js last reported
  // them; none outside a browser.
  static SafeArea PageSafeArea();
  static void SetPageSafeArea(const SafeArea& safe);
  // The page's hidden and shown notices (called from web/page.js); run the hooks set above.
  static void NotifyHidden();
  static void NotifyShown();
};
