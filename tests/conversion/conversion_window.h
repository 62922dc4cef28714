#pragma once

// A main window on the offscreen platform for the conversion tests: its private state and logic
// reached through WinMainAccess, real ffmpeg and ffprobe, and helpers to read the results back.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextDocument>
#include <QTimer>
#include <cstring>
#include <functional>
#include <memory>

#include "conversion/messages.h"
#include "main_window/win_main.h"
#include "support/file_bytes.h"
#include "support/main_window_fixture.h"
#include "support/platform_wait.h"
#include "support/process_list.h"
#include "support/qt_print.h"

struct ConversionTag;

template <>
struct WinMainAccess<ConversionTag> {
  static QList<project::AudioTrack>& Tracks(winMain& w) { return w.mAudioTracks; }
  static QList<qint64>& ChapterEndMS(winMain& w) { return w.mChapterEndMS; }
  static QString& ChapterLogPrefix(winMain& w) { return w.mChapterLogPrefix; }
  static platform::FileItem& ConcatFile(winMain& w) { return w.mConcatFile; }
  static platform::FileItem& MetadataFile(winMain& w) { return w.mMetadataFile; }
  static QList<platform::FileItem>& ReducedTrackFiles(winMain& w) { return w.mReducedTrackFiles; }
  static QPointer<platform::ProcessRunner>& ConversionShell(winMain& w) { return w.mConversionShell; }
  static QString& FFmpegPath(winMain& w) { return w.mFFmpegPath; }
  static bool& FFmpegReady(winMain& w) { return w.mFFmpegReady; }
  static bool& IsConverting(winMain& w) { return w.mIsConverting; }
  static bool& StopRequested(winMain& w) { return w.mStopRequested; }

  static platform::FileItem CreateTempFile(winMain& w, const QString& prefix, const QString& ext) {
    return w.CreateTempFile(prefix, ext);
  }
  static platform::FileItem WriteConcatFile(winMain& w) { return w.WriteConcatFile(); }
  static QString QuoteForFFmpeg(winMain& w, const QString& path) { return w.QuoteForFFmpeg(path); }
  static void CleanupTempFiles(winMain& w) { w.CleanupTempFiles(); }
  static QString GenerateMetadataContent(winMain& w, const QString& title) {
    return w.GenerateMetadataContent(title);
  }
  static platform::FileItem WriteMetadataFile(winMain& w, const QString& content) {
    return w.WriteMetadataFile(content);
  }
  static QString BuildFFmpegCommand(winMain& w, const platform::FileItem& out) {
    return w.BuildFFmpegCommand(out);
  }
  static QString BuildReducedMP3Command(winMain& w, const platform::FileItem& source,
                                        const platform::FileItem& target) {
    return w.BuildReducedMP3Command(source, target);
  }
  static void BuildChapterTimeline(winMain& w) { w.BuildChapterTimeline(); }
  static void BeginChapterAssemblyProgress(winMain& w) { w.BeginChapterAssemblyProgress(); }
  static void OnConversionDataAvailable(winMain& w, platform::ProcessRunner* r) {
    w.OnConversionDataAvailable(r);
  }
  static void OnConversionCompleted(winMain& w, platform::ProcessRunner* r) { w.OnConversionCompleted(r); }
  static qint64 ExtractElapsedMS(winMain& w, const QString& line) { return w.ExtractElapsedMS(line); }
  static QString ChapterPrefixForElapsedMS(winMain& w, qint64 ms) { return w.ChapterPrefixForElapsedMS(ms); }
  static void UpdateChapterAssemblyProgress(winMain& w, qint64 ms) { w.UpdateChapterAssemblyProgress(ms); }
  static bool PrepareReducedTracks(winMain& w) { return w.PrepareReducedTracks(); }
  static void ConvertPressed(winMain& w) { w.ConvertPressed(); }
  static void StopConversionPressed(winMain& w) { w.StopConversionPressed(); }
  static void StopConversionForShutdown(winMain& w) { w.StopConversionForShutdown(); }
  static void UpdateConvertButtonState(winMain& w) { w.UpdateConvertButtonState(); }
  static void AddLogMessage(winMain& w, const QString& m) { w.AddLogMessage(m); }
  static void UpdateProgress(winMain& w, bool busy) { w.UpdateProgress(busy); }
};

namespace conversion_window_test {

using Access = WinMainAccess<ConversionTag>;

// What ffprobe reports about a book.
struct BookInfo {
  QString codec;
  int sampleRate = 0;
  int channels = 0;
  qint64 bitRate = 0;
  QString title;
  QStringList chapterTitles;
  QList<qint64> chapterStartMS;
  QList<qint64> chapterEndMS;
  double durationSeconds = 0;       // Of the whole file, chapter track included.
  double audioDurationSeconds = 0;  // Of the audio stream.
};

// The standard output of a system tool run with the arguments.
inline QByteArray RunTool(const QString& program, const QStringList& args) {
  const test_support::ToolRun run =
      test_support::RunSystemTool(program, args, test_support::ToolOutput::StandardOutput);
  EXPECT_TRUE(run.finished);
  return run.output;
}

inline BookInfo ProbeBook(const QString& path, const QStringList& extra = {}) {
  const QByteArray json = RunTool(
      QStringLiteral("ffprobe"),
      extra + QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_chapters"),
                          QStringLiteral("-show_format"), QStringLiteral("-show_streams"),
                          QStringLiteral("-of"), QStringLiteral("json"), path});
  const QJsonObject root = QJsonDocument::fromJson(json).object();
  BookInfo info;
  const QJsonArray streams = root[QStringLiteral("streams")].toArray();
  if (!streams.isEmpty()) {
    QJsonObject stream;
    for (const QJsonValue& value : streams) {
      if (value.toObject()[QStringLiteral("codec_type")].toString() == QStringLiteral("audio")) {
        stream = value.toObject();
        break;
      }
    }
    info.codec = stream[QStringLiteral("codec_name")].toString();
    info.sampleRate = stream[QStringLiteral("sample_rate")].toString().toInt();
    info.channels = stream[QStringLiteral("channels")].toInt();
    info.bitRate = stream[QStringLiteral("bit_rate")].toString().toLongLong();
    info.audioDurationSeconds = stream[QStringLiteral("duration")].toString().toDouble();
  }
  const QJsonObject format = root[QStringLiteral("format")].toObject();
  info.title = format[QStringLiteral("tags")].toObject()[QStringLiteral("title")].toString();
  info.durationSeconds = format[QStringLiteral("duration")].toString().toDouble();
  for (const QJsonValue& value : root[QStringLiteral("chapters")].toArray()) {
    const QJsonObject chapter = value.toObject();
    info.chapterTitles << chapter[QStringLiteral("tags")].toObject()[QStringLiteral("title")].toString();
    info.chapterStartMS << qRound64(chapter[QStringLiteral("start_time")].toString().toDouble() * 1000);
    info.chapterEndMS << qRound64(chapter[QStringLiteral("end_time")].toString().toDouble() * 1000);
  }
  return info;
}

// The decoded audio of a file as 16-bit mono samples at the given rate.
inline QList<qint16> DecodeMono(const QString& path, int sampleRate) {
  const QByteArray bytes =
      RunTool(QStringLiteral("ffmpeg"),
              {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
               QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-ar"), QString::number(sampleRate),
               QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-")});
  QList<qint16> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.constData(), static_cast<size_t>(samples.size()) * 2);
  return samples;
}

// Names of the entries of a folder.
inline QStringList Entries(const platform::FileItem& folder) { return test_support::FolderEntries(folder.Path()); }

using test_support::ProcessRunsFrom;

// Calls check every few milliseconds from the event loop (also from the conversion's own
// polling) until it answers true.
class Watcher final {
 public:
  explicit Watcher(std::function<bool()> check) : check_(std::move(check)) {
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
      if (!done_ && check_()) {
        done_ = true;
        timer_.stop();
      }
    });
    timer_.start(10);
  }
  bool Done() const { return done_; }

 private:
  std::function<bool()> check_;
  QTimer timer_;
  bool done_ = false;
};

// Records, in order, what the user sees change while a conversion runs or ends: the buttons'
// converting state (the Stop button shown), the progress bar shown or hidden, the status line,
// each message box, and the removal of the conversion's listed temporary files. Changes are seen
// when the log or the status changes, a message box opens, or the Stop button or the progress bar
// is shown or hidden; files removed in between are reported before the change that follows.
class EffectRecorder final : public QObject {
 public:
  EffectRecorder(winMain& window, test_support::TestEnvironment& env) : window_(window), env_(env) {
    last_ = Now();
    QObject::connect(window.LogTextArea()->Editor()->document(), &QTextDocument::contentsChanged, this,
                     [this] { Tick(); });
    window.StopButton()->Widget()->installEventFilter(this);
    window.ProgressIndicator()->Widget()->installEventFilter(this);
    env.onMessageBox = [this](const QString& text) {
      Tick();
      effects_ << QStringLiteral("box: ") + text;
    };
  }
  ~EffectRecorder() override { env_.onMessageBox = nullptr; }
  EffectRecorder(const EffectRecorder&) = delete;
  EffectRecorder& operator=(const EffectRecorder&) = delete;

  const QStringList& Effects() const { return effects_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) Tick();
    return false;
  }

 private:
  struct State {
    bool converting = false;
    bool progressShown = false;
    QString status;
    int listedFiles = 0;
  };

  State Now() const {
    int listed = 0;
    for (const platform::FileItem& file : Access::ReducedTrackFiles(window_)) listed += file.Exists();
    listed += !Access::ConcatFile(window_).IsNull() && Access::ConcatFile(window_).Exists();
    listed += !Access::MetadataFile(window_).IsNull() && Access::MetadataFile(window_).Exists();
    return {window_.StopButton()->Visible(), window_.ProgressIndicator()->Visible(), window_.StatusLabel()->Text(),
            listed};
  }

  void Tick() {
    const State now = Now();
    if (last_.listedFiles > 0 && now.listedFiles == 0) effects_ << QStringLiteral("temporary files removed");
    if (now.status != last_.status) effects_ << QStringLiteral("status: ") + now.status;
    if (now.progressShown != last_.progressShown)
      effects_ << (now.progressShown ? QStringLiteral("progress shown") : QStringLiteral("progress hidden"));
    if (now.converting != last_.converting)
      effects_ << (now.converting ? QStringLiteral("buttons converting") : QStringLiteral("buttons idle"));
    last_ = now;
  }

  winMain& window_;
  test_support::TestEnvironment& env_;
  State last_;
  QStringList effects_;
};

// A world with ffmpeg and ffprobe, and a main window in it whose FFmpeg is found. The track list
// has the three columns the window's opening gives it.
class ConversionWindow : public test_support::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    platform::ListBox* list = window->FilesList();
    list->SetColumnCount(3);
    // Each test starts from the same log and status line, whatever the window's opening did.
    ClearLogAndStatus();
    // As the window's opening leaves it.
    Access::UpdateProgress(*window, false);
    UseFFmpeg(env.Resources().Child(QStringLiteral("ffmpeg")));
    Output().Parent().CreateFolder();
  }

  void TearDown() override {
    if (window) {
      // Nothing may still run after a test.
      EXPECT_TRUE(test_support::WaitUntil([this] { return !Access::IsConverting(*window); }, 60000));
    }
    window.reset();
  }

  void UseFFmpeg(const platform::FileItem& ffmpeg) {
    Access::FFmpegPath(*window) = ffmpeg.NativePath();
    Access::FFmpegReady(*window) = true;
    Access::UpdateConvertButtonState(*window);
  }

  // A folder of tools: ffprobe as the system's, ffmpeg a shell script running the system's.
  platform::FileItem WrappedFFmpeg(const QString& script) {
    const platform::FileItem folder = env.Root().Child(QStringLiteral("tools"));
    QDir().mkpath(folder.Path());
    const platform::FileItem ffprobe = folder.Child(QStringLiteral("ffprobe"));
    if (!ffprobe.Exists()) QFile::link(test_support::SystemProgram(QStringLiteral("ffprobe")), ffprobe.Path());
    const platform::FileItem ffmpeg = folder.Child(QStringLiteral("ffmpeg"));
    QFile file(ffmpeg.Path());
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("#!/bin/sh\nREAL='" + test_support::SystemProgram(QStringLiteral("ffmpeg")).toUtf8() + "'\n" +
               script.toUtf8());
    file.close();
    QFile::setPermissions(ffmpeg.Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return ffmpeg;
  }

  // FFmpeg that plays its input in real time in the runs whose arguments hold the pattern (a
  // shell "case" pattern), so that there is time to act while they run.
  platform::FileItem RealTimeFFmpeg(const QString& pattern) {
    return WrappedFFmpeg(QStringLiteral("case \"$*\" in %1) exec \"$REAL\" -re \"$@\";; esac\n"
                                        "exec \"$REAL\" \"$@\"\n")
                             .arg(pattern));
  }

  // Sets the output path as "Browse..." does.
  void SetOutput(const QString& path) {
    window->OutputField()->SetText(path);
    Access::UpdateConvertButtonState(*window);
  }
  // The book, alone in its folder.
  platform::FileItem Output() { return env.Root().Child(QStringLiteral("books")).Child(QStringLiteral("book.m4b")); }
  QStringList OutputEntries() { return Entries(Output().Parent()); }

  // Presses "Create Audiobook" as the user does and waits until the conversion has ended.
  void ConvertAndWait() {
    window->ConvertButton()->Button()->click();
    EXPECT_TRUE(test_support::WaitUntil([this] { return !Access::IsConverting(*window); }, 120000));
  }

  // Presses "Create Audiobook", presses Stop once ready() holds, and waits until the conversion
  // has ended, stopped by the user and without a message box.
  void ConvertAndStopWhen(const std::function<bool()>& ready) {
    Watcher stop([&] {
      if (!ready()) return false;
      EXPECT_TRUE(window->StopButton()->Visible());
      window->StopButton()->Button()->click();
      return true;
    });
    ConvertAndWait();
    EXPECT_TRUE(stop.Done());
    EXPECT_EQ(Status(), conversion::messages::kStoppedByUser);
    EXPECT_EQ(env.messageBoxes, QStringList());
  }

  QStringList TempEntries() const { return Entries(env.Temporary()); }

  // The run state between two conversions, and the buttons of the idle window.
  void ExpectIdle() {
    EXPECT_FALSE(Access::IsConverting(*window));
    EXPECT_FALSE(Access::StopRequested(*window));
    EXPECT_TRUE(Access::ChapterLogPrefix(*window).isEmpty());
    EXPECT_TRUE(Access::ConversionShell(*window).isNull());
    EXPECT_TRUE(Access::ConcatFile(*window).IsNull());
    EXPECT_TRUE(Access::MetadataFile(*window).IsNull());
    EXPECT_TRUE(Access::ReducedTrackFiles(*window).isEmpty());
    EXPECT_TRUE(Access::ChapterEndMS(*window).isEmpty());
    EXPECT_FALSE(window->StopButton()->Visible());
    EXPECT_TRUE(window->AddButton()->Enabled());
    EXPECT_TRUE(window->FilesList()->Enabled());
    EXPECT_FALSE(window->ProgressIndicator()->Visible());
  }
};

}  // namespace conversion_window_test
