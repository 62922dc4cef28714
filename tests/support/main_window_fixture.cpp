/*
 * Implements the fixture's helpers. Its own tag gives this file a separate WinMainAccess
 * specialisation that reaches the window's private track list.
 */
#include "support/main_window_fixture.h"

struct MainWindowFixtureTag;

template <>
struct WinMainAccess<MainWindowFixtureTag> {
  static QList<project::AudioTrack>& Tracks(winMain& w) { return w.mAudioTracks; }
};

namespace test_support {

QList<project::AudioTrack>& MainWindowFixture::Tracks() {
  return WinMainAccess<MainWindowFixtureTag>::Tracks(*window);
}

void MainWindowFixture::ClearLogAndStatus() {
  window->LogTextArea()->SetText(QString());
  window->StatusLabel()->SetText(QStringLiteral("Ready"));
}

platform::FileItem MainWindowFixture::Tone(const QString& name, double seconds, int frequency, int rate,
                                           int channels) {
  return MakeTone(env.Sources().Child(name), seconds, frequency, rate, channels);
}

void MainWindowFixture::AddThroughDialog(const QList<platform::FileItem>& files) {
  for (const platform::FileItem& file : files) {
    env.openAnswers << file;
    // Each file is queued as the open dialog's next answer before the press, so each click is
    // answered with one file.
    window->AddButton()->Button()->click();
  }
}

void MainWindowFixture::AddTrack(const platform::FileItem& file, const QString& title) {
  project::AudioTrack track(file.Path(), file.DisplayName());
  track.ChapterTitle = title;
  Tracks() << track;
}

}  // namespace test_support
