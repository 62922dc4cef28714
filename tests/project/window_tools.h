#pragma once

// A main window on the offscreen platform for the track, log and duration tests, with its
// private state and logic reached through WinMainAccess.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "main_window/win_main.h"
#include "support/file_bytes.h"
#include "support/main_window_fixture.h"
#include "support/qt_print.h"

struct ProjectWindowTag;

template <>
struct WinMainAccess<ProjectWindowTag> {
  static QList<project::AudioTrack>& Tracks(winMain& w) { return w.mAudioTracks; }
  static QString& FFmpegPath(winMain& w) { return w.mFFmpegPath; }
  static bool& FFmpegReady(winMain& w) { return w.mFFmpegReady; }
  static bool& IsConverting(winMain& w) { return w.mIsConverting; }
  static QString& ChapterLogPrefix(winMain& w) { return w.mChapterLogPrefix; }
  static bool UpdatingChapterEditor(winMain& w) { return w.mUpdatingChapterEditor; }

  static void ReportStatus(winMain& w, const QString& m) { w.ReportStatus(m); }
  static void AddLogMessage(winMain& w, const QString& m) { w.AddLogMessage(m); }
  static void UpdateProgress(winMain& w, bool busy) { w.UpdateProgress(busy); }
  static void RefreshFilesList(winMain& w, qint64 row) { w.RefreshFilesList(row); }
  static qint64 SelectedTrackIndex(winMain& w) { return w.SelectedTrackIndex(); }
  static void UpdateConvertButtonState(winMain& w) { w.UpdateConvertButtonState(); }
  static void AddTracksFromDialog(winMain& w, const QList<platform::FileItem>& files) {
    w.AddTracksFromDialog(files);
  }
  static qint64 FetchDurationMS(winMain& w, const platform::FileItem& file) {
    return w.FetchDurationMS(file);
  }
  static QString GetFFprobePath(winMain& w) { return w.GetFFprobePath(); }
  static void RefreshDurations(winMain& w, bool force) { w.RefreshDurations(force); }
  static QString QuotePath(winMain& w, const QString& text) { return w.QuotePath(text); }
  static QString UnixTimestampText(winMain& w) { return w.UnixTimestampText(); }
};

namespace project_window_test {

using Access = WinMainAccess<ProjectWindowTag>;

// One row of the track list: "File", "Duration", "Chapter Title".
using Row = std::vector<QString>;

// A fresh world (with ffmpeg and ffprobe in its resources folder, so that no download can start)
// and a main window built in it, its track list with the three columns the opening gives it.
class WindowFixture : public test_support::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    // Each test starts from the same state, whatever the window's opening did: FFmpeg not yet
    // found, an empty log, the design's status text and no debugger output.
    Access::FFmpegPath(*window).clear();
    Access::FFmpegReady(*window) = false;
    ClearLogAndStatus();
    env.debugLines.clear();
  }

  void TearDown() override {
    window.reset();
    // No handler let an exception escape to the event barrier.
    EXPECT_EQ(env.debugLines, QStringList());
  }

  // FFmpeg found in the environment's resources folder.
  void UseResourcesFFmpeg() {
    Access::FFmpegPath(*window) = env.Resources().Child(QStringLiteral("ffmpeg")).NativePath();
    Access::FFmpegReady(*window) = true;
  }

  // An empty file with the given name among the test's sources.
  platform::FileItem SourceFile(const QString& name, const QByteArray& content = QByteArray("x")) {
    const platform::FileItem file = env.Sources().Child(name);
    EXPECT_TRUE(test_support::WriteBytes(file.Path(), content));
    return file;
  }

  // Presses a button as the user does: a disabled button ignores the press.
  static void Press(platform::PushButton* button) { button->Button()->click(); }

  std::vector<Row> Rows() const {
    std::vector<Row> rows;
    const platform::ListBox* list = window->FilesList();
    for (qint64 r = 0; r < list->RowCount(); ++r)
      rows.push_back({list->CellTextAt(r, 0), list->CellTextAt(r, 1), list->CellTextAt(r, 2)});
    return rows;
  }

  QStringList ChapterTitles() {
    QStringList titles;
    for (const project::AudioTrack& t : Tracks()) titles << t.ChapterTitle;
    return titles;
  }

  qint64 SelectedRow() const { return window->FilesList()->SelectedRowIndex(); }
  void SelectRow(qint64 row) { window->FilesList()->SetSelectedRowIndex(row); }

  // Tags every row and answers how many there are. A rebuilt list has new rows, without the tag.
  qint64 TagRows() const {
    platform::ListBox* list = window->FilesList();
    for (qint64 r = 0; r < list->RowCount(); ++r) list->SetRowTagAt(r, QStringLiteral("tagged"));
    return list->RowCount();
  }
  qint64 TaggedRows() const {
    const platform::ListBox* list = window->FilesList();
    qint64 tagged = 0;
    for (qint64 r = 0; r < list->RowCount(); ++r) tagged += list->RowTagAt(r) == QStringLiteral("tagged");
    return tagged;
  }

  // Types text into a field key by key, as the keyboard does.
  static void Type(platform::TextField* field, const QString& text) {
    QLineEdit* edit = field->LineEdit();
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(edit, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(edit, &release);
    }
  }
  static void PressKey(platform::TextField* field, int key,
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(field->LineEdit(), &press);
  }
};

}  // namespace project_window_test
