#pragma once

#include <cstdint>
#include <optional>

#include "platform/app/LaunchOptions.h"

// When a run stops and which frame the screenshot is taken from (docs/app.md).
// Headless: fixed frames of 1/60 s; --seconds S makes ceil(60 S) frames; no duration runs until the game asks
// to quit, at most kHeadlessMaxFrames. Window: runs until closed, or --frames N frames, or S seconds of real
// (unscaled) time. The screenshot is of the first frame whose run time reaches its time, else of the last
// frame.
class RunSchedule {
 public:
  static constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
  static constexpr int64_t kHeadlessMaxFrames = 60 * 600;

  explicit RunSchedule(const LaunchOptions& options);

  // Frames the run makes, when known before it starts.
  std::optional<int64_t> frameLimit() const { return frameLimit_; }
  // After framesDone frames and unscaledSeconds of real frame time, or when the game asked to quit.
  bool Finished(int64_t framesDone, double unscaledSeconds, bool quitRequested) const;
  // Whether the frame about to run is the last one a known limit allows.
  bool IsLastFrame(int64_t framesDone, double unscaledSecondsAfter) const;

  bool wantsScreenshot() const { return wantsScreenshot_ && !screenshotTaken_; }
  // Whether the frame about to run (ending at runTimeAfter, last or not) is the screenshot's frame.
  bool ScreenshotDue(double runTimeAfter, bool lastFrame) const;
  void MarkScreenshotTaken() { screenshotTaken_ = true; }
  // The screenshot's time, once the event it waits for has happened (--screenshot-on).
  void SetScreenshotAt(double runTime) { screenshotAt_ = runTime; }

 private:
  bool headless_;
  std::optional<int64_t> frameLimit_;
  std::optional<double> secondsLimit_;  // window runs only
  bool wantsScreenshot_;
  std::optional<double> screenshotAt_;
  bool screenshotTaken_ = false;
};
