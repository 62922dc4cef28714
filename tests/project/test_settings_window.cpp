/*
 * Drives the project window's Save and Load settings buttons through WindowFixture. Each press
 * takes its file from an answer queued in env, and the tests then check the status line, the log,
 * the title and output fields, the tracks and chapter titles, and the bytes on disk. A round trip
 * saves from one window and loads into a new one, with FFmpeg found before the load or only after
 * it, to show that durations are measured again. A table of failures checks that each failure is
 * reported while the project and the earlier file stay as they were.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <functional>
#include <sys/stat.h>

#include "platform/gui/dialogs.h"
#include "project/window_tools.h"
#include "support/broken_dialogs.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"

namespace {

using platform::FileItem;
using project_window_test::Access;
using project_window_test::Row;
using project_window_test::WindowFixture;
using test_support::BrokenDialogs;

// The File of each track, in list order.
QStringList Files(const QList<project::AudioTrack>& tracks) {
  QStringList files;
  for (const project::AudioTrack& t : tracks) files << t.File;
  return files;
}

class SettingsWindowTest : public WindowFixture {
 protected:
  // A fresh window in place of the current one, configured as the fixture's.
  void NewWindow() {
    // The current window is destroyed before SetUp builds its replacement.
    window.reset();
    WindowFixture::SetUp();
  }
  void Save(const FileItem& answer) {
    // The answer is queued before the press, so the save dialog the button opens has one to give.
    env.saveAnswers << answer;
    Press(W().SaveSettingsButton());
  }
  void Load(const FileItem& answer) {
    // As with Save, but the answer goes to the open dialog.
    env.openAnswers << answer;
    Press(W().LoadSettingsButton());
  }
  QString Ffmpeg() const { return env.Resources().Child(QStringLiteral("ffmpeg")).NativePath(); }
};

// Save, then load into a fresh window, with FFmpeg ready while loading or only afterwards.
class RoundTripTest : public SettingsWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RoundTripTest, TitleOutputTracksAndChaptersComeBackAndDurationsAreMeasuredAgain) {
  // true: FFmpeg is found before the load; false: only after it.
  const bool readyWhileLoading = GetParam();
  const FileItem one = Tone(QStringLiteral("one.wav"), 1.0);
  const FileItem two = Tone(QStringLiteral("two|2.wav"), 2.0);  // "|" is legal in a file name here
  const FileItem settingsFile = env.Documents().Child(QStringLiteral("book.tavrel"));
  const QString output = env.Documents().NativePath() + QStringLiteral("/out/My Book.m4b");

  // The trailing blank is written to the file as it is and lost on loading.
  W().TitleField()->SetText(QStringLiteral("My Book "));
  W().OutputField()->SetText(output);
  AddTrack(two, QStringLiteral("Second | part"));
  AddTrack(one, QStringLiteral("First"));
  // The same file again, with an empty chapter title: duplicates and empty titles both survive.
  AddTrack(two, QString());
  Save(settingsFile);
  // The suggested name comes from the trimmed title.
  EXPECT_EQ(env.saveSuggestedNames, QStringList{QStringLiteral("My Book - settings.tavrel")});
  EXPECT_EQ(env.savePrompts, QStringList{QStringLiteral("Save audiobook settings")});
  // The dialog offers one file type, "Settings" with ".tavrel".
  ASSERT_EQ(env.dialogTypes.size(), 1);
  EXPECT_EQ(env.dialogTypes.at(0).name, QStringLiteral("Settings"));
  EXPECT_EQ(env.dialogTypes.at(0).extensions, QStringList{QStringLiteral(".tavrel")});
  EXPECT_EQ(Status(), QStringLiteral("Settings saved to book.tavrel"));
  EXPECT_EQ(Log(), QStringLiteral("Settings saved to book.tavrel"));
  // Compares the whole file: paths in native form, both output keys, and the "|" in a file name
  // and a chapter title left as they are.
  EXPECT_EQ(QString::fromUtf8(test_support::ReadBytes(settingsFile.Path())),
            QStringLiteral("[Settings]\nTitle=My Book \nOutputPath=") + output +
                QStringLiteral("\nOutputField=") + output + QStringLiteral("\n\n[Tracks]\n") +
                two.NativePath() + QStringLiteral("|Second | part\n") + one.NativePath() +
                QStringLiteral("|First\n") + two.NativePath() + QStringLiteral("|\n"));

  // The new window is given other content, so the load must replace that content rather than add
  // to it.
  NewWindow();
  W().TitleField()->SetText(QStringLiteral("Other"));
  AddTrack(one, QStringLiteral("Replaced"));
  if (readyWhileLoading) UseResourcesFFmpeg();
  Load(settingsFile);

  EXPECT_EQ(env.openPrompts, QStringList{QStringLiteral("Load audiobook settings")});
  EXPECT_EQ(env.dialogTypes.last().name, QStringLiteral("Settings"));
  EXPECT_EQ(W().TitleField()->Text(), QStringLiteral("My Book"));  // the trailing blank is lost
  EXPECT_EQ(W().OutputField()->Text(), output);
  // Three tracks, the repeated one included, in the saved order.
  EXPECT_EQ(Files(Tracks()), (QStringList{two.Path(), one.Path(), two.Path()}));
  EXPECT_EQ(ChapterTitles(),
            (QStringList{QStringLiteral("Second | part"), QStringLiteral("First"), QString()}));
  EXPECT_EQ(Status(), QStringLiteral("Settings loaded from book.tavrel"));
  EXPECT_TRUE(Log().endsWith(QStringLiteral("Settings loaded from book.tavrel"))) << Log().toStdString();

  // Without FFmpeg every duration stays Pending and the log has only the load line; refreshing
  // once FFmpeg is there fills the durations in.
  if (!readyWhileLoading) {
    EXPECT_EQ(Rows(),
              (std::vector<Row>{
                  {QStringLiteral("two|2.wav"), QStringLiteral("Pending"), QStringLiteral("Second | part")},
                  {QStringLiteral("one.wav"), QStringLiteral("Pending"), QStringLiteral("First")},
                  {QStringLiteral("two|2.wav"), QStringLiteral("Pending"), QString()}}));
    // Nothing was probed, nor was ffprobe looked for.
    EXPECT_EQ(Log(), QStringLiteral("Settings loaded from book.tavrel"));
    UseResourcesFFmpeg();
    Access::RefreshDurations(W(), false);
  }
  ASSERT_EQ(Tracks().size(), 3);
  // The durations match the 2 s and 1 s tones within 50 ms.
  EXPECT_NEAR(Tracks()[0].DurationMS, 2000, 50);
  EXPECT_NEAR(Tracks()[1].DurationMS, 1000, 50);
  EXPECT_NEAR(Tracks()[2].DurationMS, 2000, 50);
  EXPECT_EQ(Rows(),
            (std::vector<Row>{
                {QStringLiteral("two|2.wav"), QStringLiteral("00:02"), QStringLiteral("Second | part")},
                {QStringLiteral("one.wav"), QStringLiteral("00:01"), QStringLiteral("First")},
                {QStringLiteral("two|2.wav"), QStringLiteral("00:02"), QString()}}));
  // Tracks, an output path and FFmpeg: "Create Audiobook" is available.
  EXPECT_TRUE(W().ConvertButton()->Enabled());
}

// The parameter becomes the suffix of each test's name.
INSTANTIATE_TEST_SUITE_P(FFmpeg, RoundTripTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "ReadyWhileLoading" : "ReadyLater");
                         });

TEST_F(SettingsWindowTest, EmptyProjectSavesSixLinesAndLoadsBackEmpty) {
  const FileItem file = env.Documents().Child(QStringLiteral("empty.tavrel"));
  // The opening put the default output file into the field; the user empties it.
  EXPECT_EQ(W().OutputField()->Text(), env.Documents().Child(QStringLiteral("audiobook.m4b")).NativePath());
  W().OutputField()->SetText(QString());
  Save(file);
  // An empty title gives a name starting with " - ".
  EXPECT_EQ(env.saveSuggestedNames, QStringList{QStringLiteral(" - settings.tavrel")});
  // Six lines, with both output values empty.
  EXPECT_EQ(test_support::ReadBytes(file.Path()),
            QByteArray("[Settings]\nTitle=\nOutputPath=\nOutputField=\n\n[Tracks]\n"));

  W().TitleField()->SetText(QStringLiteral("T"));
  W().OutputField()->SetText(QStringLiteral("/o.m4b"));
  AddTrack(Tone(QStringLiteral("a.wav"), 0.2), QStringLiteral("A"));
  // The list shows the added track before the load, so an empty list afterwards comes from the
  // load.
  Access::RefreshFilesList(W(), 0);
  Load(file);
  EXPECT_EQ(W().TitleField()->Text(), QString());
  EXPECT_EQ(W().OutputField()->Text(), QString());
  EXPECT_TRUE(Tracks().isEmpty());
  EXPECT_EQ(W().FilesList()->RowCount(), 0);
  EXPECT_EQ(Status(), QStringLiteral("Settings loaded from empty.tavrel"));
}

// A file as another system writes it: byte-order mark, CR LF, keys in other capitals, a
// relative path that looks like a protocol, a missing track and a line that cannot be a path.
TEST_F(SettingsWindowTest, LoadsAForeignFileTrackByTrack) {
  const FileItem pipe = env.Sources().Child(QStringLiteral("pipe:1"));  // a WAV file named like a protocol
  // Writes a one-second sine tone as WAV at that path.
  test_support::RunFFmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                           QStringLiteral("sine=duration=1"), QStringLiteral("-f"), QStringLiteral("wav"),
                           pipe.Path()});
  const FileItem file = env.Sources().Child(QStringLiteral("foreign.tavrel"));
  // Lines end in CR LF. "pipe:1" is a relative path, "gone.wav" has no file, and "bad\0path" holds
  // a NUL.
  static const char kText[] =
      "\xEF\xBB\xBF[SETTINGS]\r\ntitle=A = B\r\n[tracks]\r\npipe:1|Pipe\r\ngone.wav|Gone\r\n"
      "bad\0path|Bad\r\n";
  // Subtracting one from sizeof keeps the embedded NUL, where a construction from a C string would
  // stop, and drops only the final terminator.
  ASSERT_TRUE(test_support::WriteBytes(file.Path(), QByteArray(kText, sizeof(kText) - 1)));
  UseResourcesFFmpeg();
  Load(file);

  EXPECT_EQ(W().TitleField()->Text(), QStringLiteral("A = B"));
  // Only "pipe:1" loads; the other two lines are reported in the log.
  ASSERT_EQ(Tracks().size(), 1);
  EXPECT_EQ(Tracks()[0].File, pipe.Path());
  EXPECT_EQ(Tracks()[0].ChapterTitle, QStringLiteral("Pipe"));
  EXPECT_NEAR(Tracks()[0].DurationMS, 1000, 50);  // read from the file, not from a pipe
  EXPECT_TRUE(Log().contains(QStringLiteral("\nSkipped missing file: gone.wav\n"))) << Log().toStdString();
  // The path with a NUL gets its own report with a reason, unlike the missing file.
  EXPECT_TRUE(Log().contains(QStringLiteral("\nCould not load track: bad") + QChar(u'\0') +
                             QStringLiteral("path (Not a path: the text holds a NUL character)\n")))
      << Log().toStdString();
  EXPECT_EQ(Status(), QStringLiteral("Settings loaded from foreign.tavrel"));
}

// A FIFO named as a track is listed without a duration; ffprobe, which would wait on it for ever,
// is never started.
TEST_F(SettingsWindowTest, LoadsAFifoTrackWithoutProbingIt) {
  const FileItem fifo = env.Sources().Child(QStringLiteral("fifo.mp3"));
  ASSERT_EQ(::mkfifo(fifo.Path().toLocal8Bit().constData(), 0600), 0);
  const FileItem file = env.Sources().Child(QStringLiteral("fifo.tavrel"));
  ASSERT_TRUE(test_support::WriteBytes(file.Path(), "[Settings]\n[Tracks]\nfifo.mp3|Fifo\n"));
  UseResourcesFFmpeg();
  Load(file);

  ASSERT_EQ(Tracks().size(), 1);
  EXPECT_EQ(Tracks()[0].File, fifo.Path());
  EXPECT_EQ(Tracks()[0].DurationMS, -1);
  EXPECT_TRUE(Log().contains(QStringLiteral("FetchDurationMS: not a regular file: ") + fifo.NativePath()))
      << Log().toStdString();
  // No "Running: " line in the log means no tool process was started.
  EXPECT_FALSE(Log().contains(QStringLiteral("Running: "))) << Log().toStdString();
  EXPECT_EQ(Status(), QStringLiteral("Settings loaded from fifo.tavrel"));
}

// A file a Windows editor saved as "Unicode" (UTF-16 with a byte-order mark) loads whole.
TEST_F(SettingsWindowTest, LoadsUtf16FilesTitleAndTracks) {
  const FileItem one = Tone(QStringLiteral("eins.wav"), 0.5);
  const FileItem two = Tone(QStringLiteral("zwei|2.wav"), 0.5);
  for (const QStringConverter::Encoding encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
    // A fresh window each round, so the second encoding's load does not start from the first's
    // tracks.
    NewWindow();
    const FileItem file = env.Sources().Child(QStringLiteral("unicode.tavrel"));
    // The track paths hold "|", the title holds "ä", and the lines end in CR LF.
    const QString text = QStringLiteral("[Settings]\r\nTitle=Märchen\r\nOutputPath=/o/Märchen.m4b\r\n\r\n"
                                        "[Tracks]\r\n") +
                         one.NativePath() + QStringLiteral("|Erstes\r\n") + two.NativePath() +
                         QStringLiteral("|Zweites\r\n");
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    ASSERT_TRUE(test_support::WriteBytes(file.Path(), encoder.encode(text)));
    Load(file);
    const char* name = QStringConverter::nameForEncoding(encoding);
    EXPECT_EQ(W().TitleField()->Text(), QStringLiteral("Märchen")) << name;
    EXPECT_EQ(W().OutputField()->Text(), QStringLiteral("/o/Märchen.m4b")) << name;
    EXPECT_EQ(Files(Tracks()), (QStringList{one.Path(), two.Path()})) << name;
    EXPECT_EQ(ChapterTitles(), (QStringList{QStringLiteral("Erstes"), QStringLiteral("Zweites")})) << name;
    EXPECT_EQ(Status(), QStringLiteral("Settings loaded from unicode.tavrel")) << name;
  }
}

// A track line of 200,000 "|" loads at once, as a path of its first part.
TEST_F(SettingsWindowTest, LoadsALineOfManyPipes) {
  const FileItem one = Tone(QStringLiteral("one.wav"), 0.5);
  const FileItem file = env.Sources().Child(QStringLiteral("pipes.tavrel"));
  // "missing" has no file, so its line splits at the first "|" and is skipped; the next line is a
  // real track.
  ASSERT_TRUE(test_support::WriteBytes(
      file.Path(), QByteArray("[Settings]\nTitle=Pipes\n[Tracks]\nmissing") + QByteArray(200000, '|') +
                       QByteArray("\n") + one.NativePath().toUtf8() + QByteArray("|One\n")));
  Load(file);
  EXPECT_EQ(W().TitleField()->Text(), QStringLiteral("Pipes"));
  EXPECT_EQ(Files(Tracks()), QStringList{one.Path()});
  // The log holds exactly these two lines.
  EXPECT_EQ(Log(), QStringLiteral("Skipped missing file: missing\nSettings loaded from pipes.tavrel"));
}

// One failure row. An answer of null makes the dialog give an empty FileItem.
struct FailureCase {
  const char* name;
  bool save;  // press Save, else Load
  bool brokenDialog;
  std::function<FileItem(const test_support::TestEnvironment&)> answer;  // the dialog's answer
  const char* message;  // status line and log; empty for none
};

// Every failure is reported, and neither the project nor the earlier file changes.
class SettingsFailureTest : public SettingsWindowTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SettingsFailureTest, ReportsAndKeepsTheProjectAndTheEarlierFile) {
  const FailureCase& c = GetParam();
  // The earlier file, which no failure may change.
  const FileItem earlier = env.Documents().Child(QStringLiteral("p.tavrel"));
  ASSERT_TRUE(test_support::WriteBytes(earlier.Path(), "[Settings]\nTitle=Earlier\n"));
  // "plain" is a file, used by the row that saves below it.
  ASSERT_TRUE(test_support::WriteBytes(env.Sources().Child(QStringLiteral("plain")).Path(), "x"));
  W().TitleField()->SetText(QStringLiteral("Kept"));
  W().OutputField()->SetText(QStringLiteral("/kept.m4b"));
  AddTrack(Tone(QStringLiteral("a.wav"), 0.2), QStringLiteral("A"));
  // Taken before the press and compared after it.
  const QStringList files = Files(Tracks());

  BrokenDialogs broken;
  // BrokenDialogs fails each dialog, which gives the "no display" reason seen in the messages.
  if (c.brokenDialog) platform::SetDialogServiceForTesting(&broken);
  const FileItem answer = c.answer ? c.answer(env) : FileItem();
  if (c.save) {
    Save(answer);
  } else {
    Load(answer);
  }
  // Put back right after the press and before any check, so the broken service is not left in use.
  platform::SetDialogServiceForTesting(&env);

  const QString message = QString::fromUtf8(c.message);
  // An empty message means a cancel: the status stays "Ready" and nothing is logged.
  if (message.isEmpty()) {
    EXPECT_EQ(Status(), QStringLiteral("Ready"));
    EXPECT_EQ(Log(), QString());
  } else {
    EXPECT_TRUE(Status().startsWith(message)) << Status().toStdString();
    // A message ending in a space needs a reason after it: for "Unable to save settings: " the
    // status must be longer than its 25 characters. Any other message only needs a status that is
    // not empty.
    EXPECT_GT(Status().size(), message.endsWith(u' ') ? message.size() : 0) << "no reason given";
    EXPECT_EQ(Log(), Status());
  }
  EXPECT_EQ(W().TitleField()->Text(), QStringLiteral("Kept"));
  EXPECT_EQ(W().OutputField()->Text(), QStringLiteral("/kept.m4b"));
  EXPECT_EQ(Files(Tracks()), files);
  EXPECT_EQ(test_support::ReadBytes(earlier.Path()), QByteArray("[Settings]\nTitle=Earlier\n"));
  // Only the earlier file is in Documents: no new or temporary file.
  EXPECT_EQ(QDir(env.Documents().Path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("p.tavrel")});
}

// "LoadMissingFile" reports "Settings file not found." rather than the "Unable to load settings: "
// form the other load errors take.
INSTANTIATE_TEST_SUITE_P(
    Messages, SettingsFailureTest,
    ::testing::Values(
        FailureCase{"SaveDialogBroken", true, true, nullptr, "Unable to select save location: no display"},
        FailureCase{"SaveCancelled", true, false, nullptr, ""},
        FailureCase{"SaveBelowAFile", true, false,
                    [](const test_support::TestEnvironment& env) {
                      return FileItem(env.Sources().Child(QStringLiteral("plain")).Path() +
                                      QStringLiteral("/p.tavrel"));
                    },
                    "Unable to save settings: "},
        FailureCase{"LoadDialogBroken", false, true, nullptr, "Unable to select settings file: no display"},
        FailureCase{"LoadCancelled", false, false, nullptr, ""},
        FailureCase{"LoadMissingFile", false, false,
                    [](const test_support::TestEnvironment& env) {
                      return env.Documents().Child(QStringLiteral("none.tavrel"));
                    },
                    "Settings file not found."},
        FailureCase{"LoadAFolder", false, false,
                    [](const test_support::TestEnvironment& env) { return env.Sources(); },
                    "Unable to load settings: Is a directory"},
        // Opening a FIFO would wait for a writer for ever.
        FailureCase{"LoadAFifo", false, false,
                    [](const test_support::TestEnvironment& env) {
                      const FileItem fifo = env.Sources().Child(QStringLiteral("fifo.tavrel"));
                      EXPECT_EQ(::mkfifo(QFile::encodeName(fifo.Path()).constData(), 0600), 0);
                      return fifo;
                    },
                    "Unable to load settings: Not a regular file"},
        FailureCase{"LoadALinkToAFifo", false, false,
                    [](const test_support::TestEnvironment& env) {
                      const FileItem fifo = env.Sources().Child(QStringLiteral("fifo"));
                      const FileItem link = env.Sources().Child(QStringLiteral("link.tavrel"));
                      EXPECT_EQ(::mkfifo(QFile::encodeName(fifo.Path()).constData(), 0600), 0);
                      EXPECT_TRUE(QFile::link(fifo.Path(), link.Path()));
                      return link;
                    },
                    "Unable to load settings: Not a regular file"},
        FailureCase{"LoadLatin1", false, false,
                    [](const test_support::TestEnvironment& env) {
                      const FileItem file = env.Sources().Child(QStringLiteral("latin1.tavrel"));
                      EXPECT_TRUE(test_support::WriteBytes(file.Path(), "[Settings]\nTitle=Caf\xE9\n[Tracks]\n"));
                      return file;
                    },
                    "Unable to load settings: the file is not valid UTF-8 text"},
        FailureCase{"LoadUtf32BeyondUnicode", false, false,
                    [](const test_support::TestEnvironment& env) {
                      const FileItem file = env.Sources().Child(QStringLiteral("utf32.tavrel"));
                      // UTF-32LE with a byte-order mark: "T" and then the unit 0x04010000.
                      EXPECT_TRUE(test_support::WriteBytes(
                          file.Path(), QByteArray("\xFF\xFE\0\0T\0\0\0\0\0\x01\x04", 12)));
                      return file;
                    },
                    "Unable to load settings: the file is not valid UTF-32LE text"},
        FailureCase{"LoadHugeFile", false, false,
                    [](const test_support::TestEnvironment& env) {
                      const FileItem file = env.Sources().Child(QStringLiteral("huge.tavrel"));
                      EXPECT_TRUE(test_support::WriteBytes(file.Path(), "[Settings]\nTitle=Huge\n"));
                      EXPECT_TRUE(QFile::resize(file.Path(), 65 * 1024 * 1024));
                      return file;
                    },
                    "Unable to load settings: the file is larger than 64 MB"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A save that cannot be completed says why and leaves the earlier file whole.
class FailedSaveTest : public SettingsWindowTest {
 protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    // The earlier file exists before each test, and the title gives the save something to write.
    ASSERT_TRUE(test_support::WriteBytes(earlier.Path(), "[Settings]\nTitle=Earlier\n"));
    W().TitleField()->SetText(QStringLiteral("Book"));
  }
  void ExpectEarlierFileWhole() {
    EXPECT_EQ(test_support::ReadBytes(earlier.Path()), QByteArray("[Settings]\nTitle=Earlier\n"));
    EXPECT_EQ(QDir(env.Documents().Path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("p.tavrel")});
  }

  // Set at construction, after the base fixture whose env it uses has been built.
  FileItem earlier = env.Documents().Child(QStringLiteral("p.tavrel"));
};

TEST_F(FailedSaveTest, PathWithALineBreakIsRefused) {
  AddTrack(Tone(QStringLiteral("a.wav"), 0.2), QStringLiteral("A"));
  // The second track's name holds line breaks, so the refusal names track 2.
  AddTrack(Tone(QStringLiteral("two\n[Settings]\nTitle=x.wav"), 0.2), QStringLiteral("B"));
  Save(earlier);
  EXPECT_EQ(Status(), QStringLiteral("Unable to save settings: the path of track 2 contains a line break"));
  ExpectEarlierFileWhole();
}

TEST_F(FailedSaveTest, WriteFailingPartWay) {
  for (int i = 0; i < 40; ++i) {
    // No files stand behind these paths; only their text is saved.
    AddTrack(FileItem(QStringLiteral("/music/track %1.mp3").arg(i)), QStringLiteral("Chapter"));
  }
  {
    // The limit ends with the braces, so the checks after it read the file without it.
    test_support::FileSizeLimit limit(100);
    ASSERT_TRUE(limit.ok());
    Save(earlier);
  }
  EXPECT_TRUE(Status().startsWith(QStringLiteral("Unable to save settings: "))) << Status().toStdString();
  EXPECT_GT(Status().size(), QStringLiteral("Unable to save settings: ").size());
  ExpectEarlierFileWhole();
}

}  // namespace
