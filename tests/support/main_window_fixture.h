#pragma once

// A main window opened in a private test world (with ffmpeg and ffprobe in its resources
// folder, so that no download starts), and what the window tests do with it.

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <memory>

#include "main_window/win_main.h"
#include "platform/core/file_item.h"
#include "project/audio_track.h"
#include "support/test_environment.h"

namespace test_support {

class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override { window = std::make_unique<winMain>(); }

  winMain& W() { return *window; }
  QList<project::AudioTrack>& Tracks();

  QString Log() const { return window->LogTextArea()->Text(); }
  QString Status() const { return window->StatusLabel()->Text(); }
  // An empty log and the design's status text, whatever the opening wrote.
  void ClearLogAndStatus();

  // A tone among the test's sources.
  platform::FileItem Tone(const QString& name, double seconds, int frequency = 440, int rate = 44100,
                          int channels = 1);
  // Adds files through "Add Files..." and the open dialog, one press each, as the user does: a
  // disabled button ignores the press.
  void AddThroughDialog(const QList<platform::FileItem>& files);
  void AddThroughDialog(const platform::FileItem& file) { AddThroughDialog(QList{file}); }
  // Adds a track directly, with its chapter title and no duration.
  void AddTrack(const platform::FileItem& file, const QString& title);

  TestEnvironment env;
  std::unique_ptr<winMain> window;
};

}  // namespace test_support
