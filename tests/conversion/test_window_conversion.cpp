// "Create Audiobook" from end to end through the window: a whole book, every failure path,
// Stop during the reduction and during the final run, and a press while converting.

#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>

#include "conversion/messages.h"
#include "conversion_window.h"
#include "support/file_bytes.h"

namespace {

using namespace conversion_window_test;
namespace messages = conversion::messages;

// Fixture shared by the whole-book, Stop and in-between-events tests; the parameterised suites
// below derive from the same base.
class Conversion : public ConversionWindow {};

TEST_F(Conversion, FiveMixedTracksBecomeBookWithTitleAndChapters) {
  // Sources differ in container, sample rate and channel count, and each tone has its own
  // frequency and length, yet the book is expected at one rate (22050) and one channel.
  const QList<platform::FileItem> sources = {
      Tone(QStringLiteral("one.mp3"), 0.8, 300, 44100, 2), Tone(QStringLiteral("two.wav"), 0.6, 500, 48000, 1),
      Tone(QStringLiteral("three.aac"), 0.7, 700, 32000, 2), Tone(QStringLiteral("four.wav"), 0.5, 900, 22050, 2),
      Tone(QStringLiteral("five.mp3"), 0.9, 1100, 16000, 1)};
  AddThroughDialog(sources);
  ASSERT_EQ(Tracks().size(), 5);
  // The titles cover non-ASCII text, an apostrophe, double quotes, an empty title and surrounding
  // spaces; the expected chapter list shows the empty one named "Chapter 4" by its position and
  // the spaces trimmed.
  const QStringList titles = {QStringLiteral("Prolog ü 名"), QStringLiteral("L'aube"),
                              QStringLiteral("Say \"hi\""), QString(), QStringLiteral(" Épilogue ")};
  // Selecting a row before typing makes the chapter field edit that row's track, so track k ends
  // up with titles[k].
  for (int row = 0; row < titles.size(); ++row) {
    W().FilesList()->SetSelectedRowIndex(row);
    W().ChapterField()->SetText(titles.at(row));
  }
  // The expected book title is this text with its leading and trailing spaces trimmed; the colon,
  // quotes and non-ASCII characters must survive into the metadata.
  W().TitleField()->SetText(QStringLiteral("  Mon livre: l'été \"2\" ✓ "));
  // "new folder" does not exist yet and its name holds a space; the test still expects the book to
  // be written there.
  const platform::FileItem output =
      env.Root().Child(QStringLiteral("new folder")).Child(QStringLiteral("My book.m4b"));
  SetOutput(output.Path());

  // The progress bar from the press until the final run starts: hidden while the durations are
  // checked, busy, one step per reduced track, then busy again. A value set and replaced again
  // before anything else happens is not seen.
  platform::ProgressBar* bar = W().ProgressIndicator();
  // The distinct progress states seen, in order, up to the start of the final run.
  QStringList progress;
  // True when the last entry came from a value change, so the next value change may overwrite it.
  // For example, valueChanged firing 0 and then 1 with no log change in between leaves "1 of 5"
  // alone in the list.
  bool provisional = false;
  // Once set, nothing more is recorded, which keeps the final run's own progress out of the list.
  bool finalRun = false;
  // Called on every value change (valueChange true) and every log change (false); the bar's
  // visibility, busy state and value are read at the moment of the signal.
  const auto note = [&](bool valueChange) {
    if (finalRun) return;
    const QString now = !bar->Visible()        ? QStringLiteral("hidden")
                        : bar->Indeterminate() ? QStringLiteral("busy")
                                               : QStringLiteral("%1 of %2").arg(bar->Value()).arg(bar->MaximumValue());
    // A value that was replaced before any log line appeared is dropped, as the test's rule says.
    if (valueChange && provisional) progress.removeLast();
    // Consecutive equal states collapse into one entry, because several log lines may arrive while
    // the bar does not change.
    if (progress.isEmpty() || progress.last() != now) progress << now;
    provisional = valueChange;
    // Checked after recording, so the state at the moment the status becomes "Running FFmpeg..."
    // (the final "busy") is still kept and only later ones are ignored.
    finalRun = Status() == messages::kRunningFFmpeg;
  };
  // Context object for both connections: when it goes out of scope they are cut, so the lambdas
  // that capture locals by reference cannot run after the test body.
  const QObject watching;
  // Value changes count as provisional; log changes, which follow each step of the conversion, fix
  // the current state.
  QObject::connect(bar->Bar(), &QProgressBar::valueChanged, &watching, [&] { note(true); });
  QObject::connect(W().LogTextArea()->Editor()->document(), &QTextDocument::contentsChanged, &watching,
                   [&] { note(false); });

  ConvertAndWait();

  // Hidden while the durations are checked, busy, then 0 to 5 of 5 as each of the five tracks is
  // reduced, then busy again for the final run.
  EXPECT_EQ(progress, (QStringList{QStringLiteral("hidden"), QStringLiteral("busy"), QStringLiteral("0 of 5"), QStringLiteral("1 of 5"),
                                   QStringLiteral("2 of 5"), QStringLiteral("3 of 5"), QStringLiteral("4 of 5"),
                                   QStringLiteral("5 of 5"), QStringLiteral("busy")}));
  EXPECT_EQ(Status(), messages::kConversionComplete);
  // A successful conversion raises no message box at all.
  EXPECT_EQ(env.messageBoxes, QStringList());
  ExpectIdle();
  EXPECT_EQ(TempEntries(), QStringList());

  // Each track holds the length its reduced audio decodes to: the audio its source decodes to
  // (for the ADTS file this includes the AAC encoder's priming, which ADTS cannot mark).
  QList<qint64> starts, ends;
  // Running sum of track durations; it gives each chapter's expected start and end. For example,
  // durations 800 and 600 give starts 0 and 800 and ends 800 and 1400.
  qint64 end = 0;
  for (int i = 0; i < 5; ++i) {
    // Decoding at 22050 Hz yields 22.05 samples per millisecond, so the sample count divided by
    // 22.05 is the length in ms; 0.8 s gives 17640 samples, which is 800 ms.
    const double sourceMS = DecodeMono(sources.at(i).Path(), 22050).size() / 22.05;
    // The track's stored duration may differ from its decoded source by at most 2 ms.
    EXPECT_NEAR(Tracks().at(i).DurationMS, sourceMS, 2) << i;
    starts << end;
    end += Tracks().at(i).DurationMS;
    ends << end;
  }
  const BookInfo book = ProbeBook(output.Path());
  EXPECT_EQ(book.codec, QStringLiteral("aac"));
  EXPECT_EQ(book.sampleRate, 22050);
  EXPECT_EQ(book.channels, 1);
  // The bit rate is only checked to lie within 36000 to 60000 bit/s, since AAC output does not hit
  // a target rate exactly.
  EXPECT_NEAR(book.bitRate, 48000, 12000);
  EXPECT_EQ(book.title, QStringLiteral("Mon livre: l'été \"2\" ✓"));
  EXPECT_EQ(book.chapterTitles, (QStringList{QStringLiteral("Prolog ü 名"), QStringLiteral("L'aube"),
                                             QStringLiteral("Say \"hi\""), QStringLiteral("Chapter 4"),
                                             QStringLiteral("Épilogue")}));
  // Chapter starts and ends must equal the running sums of the track durations exactly, so
  // rounding in one chapter cannot shift the chapters after it.
  EXPECT_EQ(book.chapterStartMS, starts);
  EXPECT_EQ(book.chapterEndMS, ends);

  // The log names each chapter in front of its lines; the final status carries no prefix.
  const QString log = Log();
  // The preparation line stands alone, without a chapter prefix.
  EXPECT_TRUE(log.contains(QStringLiteral("\nPreparing reduced chapter audio...\n")));
  // Lines of a chapter carry its title followed by " - ".
  EXPECT_TRUE(log.contains(QStringLiteral("\nProlog ü 名 - Reducing source audio\n")));
  // The empty title appears in the log as its default name, as it does in the book.
  EXPECT_TRUE(log.contains(QStringLiteral("\nChapter 4 - Reduced audio ready\n")));
  EXPECT_TRUE(log.contains(QStringLiteral("\nProlog ü 名 - Running FFmpeg...\n")));
  EXPECT_TRUE(log.endsWith(QStringLiteral("\nConversion complete")));
  // Exactly one "Reduced audio ready" per track, five in all.
  EXPECT_EQ(log.count(QStringLiteral("Reduced audio ready")), 5);
}

// Every way a conversion can fail: its message box, its status, the idle window afterwards
// and no temporary file left behind.
enum class Failure {
  // Each value below selects one setup in the switch of the parameterised test and one FailureCase
  // row in the instantiation.
  NoOutputPath,
  DurationUnreadable,
  SourceDisappears,
  ReductionFails,
  ReducedLengthUnmeasurable,
  ConcatNotWritten,
  MetadataNotWritten,
  LaunchFails,
  OutputFolderMissing,
  FFmpegExitsNonZero,
  CompletedWithoutRunner,
  StopWriteFails,
};

// One row of the failure table: the setup to apply, the test name, and what the user is expected
// to see.
struct FailureCase {
  Failure failure;
  const char* name;
  const char* box;     // Empty: no message box.
  const char* status;  // The status line afterwards.
  const char* logged;  // A line the activity log ends up holding, or empty.
  // What the user sees change from the press on, in order (a trailing "*" ends a prefix).
  std::vector<const char*> effects;
};

// The failure paths all start from two short tracks and a valid output path, and each case then
// breaks one step.
class FailurePaths : public ConversionWindow, public ::testing::WithParamInterface<FailureCase> {
 protected:
  void SetUp() override {
    ConversionWindow::SetUp();
    // A fixed clock makes the temporary file names predictable; the names blocked below carry the
    // same 100.
    env.SetUnixSeconds(100);
    // With two tracks, the pattern reduced-2- in the wrapper scripts matches the second and last
    // track's runs.
    AddThroughDialog({Tone(QStringLiteral("a.wav"), 0.4, 440), Tone(QStringLiteral("b.mp3"), 0.3, 660)});
    SetOutput(Output().Path());
  }
  // A folder with something in it where a temporary file is to go: it cannot be replaced.
  void Block(const QString& name) {
    // Remembered so the final check expects exactly this one entry to remain in the temporary
    // folder.
    blocker_ = env.Temporary().Child(name);
    blocker_.CreateFolder();
    // A file inside makes the folder non-empty, so a file of that name can be neither created
    // there nor moved over it.
    QFile file(blocker_.Child(QStringLiteral("x")).Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  platform::FileItem blocker_;
};

TEST_P(FailurePaths, ReportsInOrderAndLeavesIdleWindowWithoutTemporaryFiles) {
  const FailureCase& c = GetParam();
  // Set only by the cases that have to act while the conversion runs.
  std::unique_ptr<Watcher> during;
  switch (c.failure) {
    case Failure::NoOutputPath:
      // Typed into the field: the buttons are not looked at again.
      W().OutputField()->SetText(QStringLiteral("  \t "));
      break;
    // The file is added as a third track; its duration cannot be read, so the only effect expected
    // is the message box, before any conversion starts.
    case Failure::DurationUnreadable: {
      const platform::FileItem bad = env.Sources().Child(QStringLiteral("bad.mp3"));
      QFile file(bad.Path());
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("not audio");
      file.close();
      AddThroughDialog({bad});
      break;
    }
    case Failure::SourceDisappears:
      // The second track's source is removed after it was added, so the first track is reduced and
      // the second fails; the log then holds "a - Reduced audio ready".
      QFile::remove(Tracks().at(1).File);
      break;
    case Failure::ReductionFails: {
      // A video without sound: ffprobe measures it, but there is no audio to reduce.
      const platform::FileItem video = env.Sources().Child(QStringLiteral("video.mp4"));
      // Makes a half-second, 32x32 test video with no audio stream.
      test_support::RunFFmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                               QStringLiteral("testsrc=duration=0.5:size=32x32:rate=5"), video.Path()});
      AddThroughDialog({video});
      break;
    }
    case Failure::ReducedLengthUnmeasurable:
      // The run whose arguments match the second track's reduced file and "-progress" exits with
      // 1, so the length of the reduced audio cannot be measured.
      UseFFmpeg(WrappedFFmpeg(
          QStringLiteral("case \"$*\" in *reduced-2-*-progress*) exit 1;; esac\nexec \"$REAL\" \"$@\"\n")));
      break;
    case Failure::ConcatNotWritten:
      Block(QStringLiteral("concat-100.txt"));
      break;
    case Failure::MetadataNotWritten:
      Block(QStringLiteral("metadata-100.txt"));
      break;
    case Failure::LaunchFails:
      // FFmpeg goes away while the last track is measured.
      UseFFmpeg(WrappedFFmpeg(QStringLiteral(
          "case \"$*\" in *reduced-2-*-progress*) \"$REAL\" \"$@\"; rc=$?; chmod a-x \"$0\"; exit $rc;; esac\n"
          "exec \"$REAL\" \"$@\"\n")));
      break;
    case Failure::OutputFolderMissing:
      // Only one missing folder level is created: the book cannot be written there.
      SetOutput(env.Root().Child(QStringLiteral("a")).Path() + QStringLiteral("/b/book.m4b"));
      break;
    case Failure::FFmpegExitsNonZero:
      // FFmpeg writes its file, then fails.
      UseFFmpeg(WrappedFFmpeg(
          QStringLiteral("case \"$*\" in *concat*) \"$REAL\" \"$@\"; exit 1;; esac\nexec \"$REAL\" \"$@\"\n")));
      break;
    case Failure::CompletedWithoutRunner:
      // The final run's end arrives as an event that carries no runner.
      UseFFmpeg(RealTimeFFmpeg(QStringLiteral("*concat*")));
      // A 3-second track keeps the paced final run going long enough for the watcher to find its
      // runner.
      AddThroughDialog(Tone(QStringLiteral("long.wav"), 3.0, 550));
      during = std::make_unique<Watcher>([this] {
        platform::ProcessRunner* runner = Access::ConversionShell(W());
        if (runner == nullptr) return false;
        // Cutting the runner's connections to the window keeps its real finish from being handled
        // too; the window then sees only the completion that carries no runner, reported as exit
        // code -1.
        runner->disconnect(&W());
        Access::OnConversionCompleted(W(), nullptr);
        return true;
      });
      break;
    case Failure::StopWriteFails:
      // Stop is pressed as FFmpeg ends, before the end is handled: the request cannot be written.
      UseFFmpeg(RealTimeFFmpeg(QStringLiteral("*concat*")));
      during = std::make_unique<Watcher>([this] {
        platform::ProcessRunner* runner = Access::ConversionShell(W());
        auto* process = runner != nullptr ? runner->findChild<QProcess*>() : nullptr;
        if (process == nullptr) return false;
        // The runner is the connection's context, and the click comes on the process's finished
        // signal, so Stop is pressed after FFmpeg is gone; writing the stop request then fails and
        // is logged.
        QObject::connect(process, &QProcess::finished, runner, [this] { W().StopButton()->Button()->click(); });
        return true;
      });
      break;
  }

  // Created before the press so that the first effect recorded is the press itself.
  EffectRecorder recorder(W(), env);
  ConvertAndWait();
  if (during) {
    EXPECT_TRUE(during->Done());
  }

  // The count is compared first, and the full list is printed if it differs, so a missing or extra
  // effect shows in one message.
  ASSERT_EQ(recorder.Effects().size(), static_cast<qsizetype>(c.effects.size()))
      << recorder.Effects().join(u'\n').toStdString();
  for (qsizetype i = 0; i < recorder.Effects().size(); ++i) {
    const QString expected = QString::fromUtf8(c.effects[static_cast<std::size_t>(i)]);
    // A trailing "*" marks a prefix; for example "status: Unable to launch FFmpeg: *" accepts any
    // system reason after the colon.
    if (expected.endsWith(u'*')) {
      EXPECT_TRUE(recorder.Effects()[i].startsWith(expected.chopped(1))) << recorder.Effects()[i].toStdString();
    } else {
      EXPECT_EQ(recorder.Effects()[i], expected);
    }
  }

  // An empty box string means that no message box is expected.
  const QStringList boxes = *c.box ? QStringList{QString::fromUtf8(c.box)} : QStringList();
  EXPECT_EQ(env.messageBoxes, boxes);
  // A status ending in ": " is compared as a prefix, because the system's reason follows it.
  if (QString::fromUtf8(c.status).endsWith(QStringLiteral(": "))) {
    EXPECT_TRUE(Status().startsWith(QString::fromUtf8(c.status))) << Status().toStdString();
  } else {
    EXPECT_EQ(Status(), QString::fromUtf8(c.status));
  }
  if (*c.logged) {
    EXPECT_TRUE(Log().contains(QString::fromUtf8(c.logged))) << Log().toStdString();
  }
  ExpectIdle();
  // NoOutputPath is excepted because text typed into the field does not update the button states,
  // so Convert may still be disabled.
  EXPECT_TRUE(W().ConvertButton()->Enabled() || c.failure == Failure::NoOutputPath);
  // No book, and nothing half written beside it.
  EXPECT_EQ(OutputEntries(), QStringList());
  // A blocked case leaves its folder behind, since it was made by the test; anything else left in
  // the temporary folder counts as a failure.
  if (!blocker_.IsNull()) {
    EXPECT_EQ(TempEntries(), QStringList{blocker_.Name()});
  } else {
    EXPECT_EQ(TempEntries(), QStringList());
  }
}

// The effects of a conversion that fails in its preparation, after the reduction has begun.
const char* const kConverting = "buttons converting";
// Effect strings as EffectRecorder reports them, shared by the rows of the failure table.
const char* const kShown = "progress shown";
const char* const kHidden = "progress hidden";
const char* const kRemoved = "temporary files removed";
const char* const kIdle = "buttons idle";
const char* const kPreparing = "status: Preparing reduced chapter audio...";
const char* const kRunning = "status: Running FFmpeg...";
// Order for failures inside the reduction: progress hidden, temporary files removed, then the box,
// the status line and idle buttons.
const std::vector<const char*> kReductionFailed = {
    kConverting, kShown,  kPreparing, kHidden, kRemoved, "box: Unable to create temporary reduced MP3 files.",
    "status: Failed to prepare reduced chapter audio.", kIdle};

// The preparation failures differ in order: for ConcatNotWritten the box comes after idle, while
// for MetadataNotWritten it comes before the files are removed. Each row's name becomes its test
// name.
INSTANTIATE_TEST_SUITE_P(
    Paths, FailurePaths,
    ::testing::Values(
        FailureCase{Failure::NoOutputPath, "NoOutputPath", "Please choose an output file.", "Ready", "",
                    {"box: Please choose an output file."}},
        FailureCase{Failure::DurationUnreadable, "DurationUnreadable",
                    "Unable to read the duration for one or more files. Make sure FFmpeg can open them.",
                    "Ready", "",
                    {"box: Unable to read the duration for one or more files. Make sure FFmpeg can open them."}},
        FailureCase{Failure::SourceDisappears, "SourceDisappears", "Unable to create temporary reduced MP3 files.",
                    "Failed to prepare reduced chapter audio.", "a - Reduced audio ready", kReductionFailed},
        FailureCase{Failure::ReductionFails, "ReductionFails", "Unable to create temporary reduced MP3 files.",
                    "Failed to prepare reduced chapter audio.", "video - Reduction failed with exit code 1",
                    kReductionFailed},
        FailureCase{Failure::ReducedLengthUnmeasurable, "ReducedLengthUnmeasurable",
                    "Unable to create temporary reduced MP3 files.", "Failed to prepare reduced chapter audio.",
                    "b - Reduction failed: the length of the reduced audio could not be measured",
                    kReductionFailed},
        FailureCase{Failure::ConcatNotWritten, "ConcatNotWritten",
                    "Unable to create the concat file in the temporary folder.",
                    "Preparing reduced chapter audio...", "",
                    {kConverting, kShown, kPreparing, kHidden, kRemoved, kIdle,
                     "box: Unable to create the concat file in the temporary folder."}},
        FailureCase{Failure::MetadataNotWritten, "MetadataNotWritten", "Unable to create the metadata description.",
                    "Preparing reduced chapter audio...", "",
                    {kConverting, kShown, kPreparing, kHidden, "box: Unable to create the metadata description.",
                     kRemoved, kIdle}},
        FailureCase{Failure::LaunchFails, "LaunchFails", "", "Unable to launch FFmpeg: ", "",
                    {kConverting, kShown, kPreparing, kRunning, kHidden, "status: Unable to launch FFmpeg: *",
                     kRemoved, kIdle}},
        FailureCase{Failure::OutputFolderMissing, "OutputFolderMissing", "",
                    "Unable to write the audiobook: Cannot write: ", "",
                    {kConverting, kShown, kPreparing, kHidden, "status: Unable to write the audiobook: Cannot write: *",
                     kRemoved, kIdle}},
        FailureCase{Failure::FFmpegExitsNonZero, "FFmpegExitsNonZero", "", "FFmpeg exited with code 1", "",
                    {kConverting, kShown, kPreparing, kRunning, kHidden, kRemoved,
                     "status: FFmpeg exited with code 1", kIdle}},
        FailureCase{Failure::CompletedWithoutRunner, "CompletedWithoutRunner", "", "FFmpeg exited with code -1",
                    "",
                    {kConverting, kShown, kPreparing, kRunning, kHidden, kRemoved,
                     "status: FFmpeg exited with code -1", kIdle}},
        FailureCase{Failure::StopWriteFails, "StopWriteFails", "", "Conversion stopped by user",
                    "Graceful stop request failed: ",
                    {kConverting, kShown, kPreparing, kRunning,
                     "status: Stop requested. Finishing current FFmpeg step...", kHidden, kRemoved,
                     "status: Conversion stopped by user", kIdle}}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Stop while the second of three tracks is reduced.
TEST_F(Conversion, StopDuringReductionReducesNoFurtherTrack) {
  // The reduction runs, whose arguments contain libmp3lame, are the ones handed to RealTimeFFmpeg,
  // so that Stop can land while the second track is still being reduced.
  UseFFmpeg(RealTimeFFmpeg(QStringLiteral("*libmp3lame*")));
  AddThroughDialog({Tone(QStringLiteral("a.wav"), 1.0, 440), Tone(QStringLiteral("b.wav"), 1.5, 550),
                    Tone(QStringLiteral("c.wav"), 1.0, 660)});
  SetOutput(Output().Path());
  // Stop is pressed as soon as the second "Reducing source audio" line appears.
  ConvertAndStopWhen([this] { return Log().count(QStringLiteral("Reducing source audio")) >= 2; });
  // Still two afterwards: the third track was never started.
  EXPECT_EQ(Log().count(QStringLiteral("Reducing source audio")), 2);
  EXPECT_TRUE(Log().contains(QStringLiteral("\nStop requested. Finishing current FFmpeg step...\n")));
  EXPECT_FALSE(Output().Exists());
  ExpectIdle();
  EXPECT_EQ(TempEntries(), QStringList());

  // The next conversion starts afresh.
  UseFFmpeg(env.Resources().Child(QStringLiteral("ffmpeg")));
  // The same three tracks and the same output path; no state from the stopped run may remain, and
  // the book has three chapters.
  ConvertAndWait();
  EXPECT_EQ(Status(), messages::kConversionComplete);
  EXPECT_EQ(ProbeBook(Output().Path()).chapterTitles.size(), 3);
  EXPECT_EQ(TempEntries(), QStringList());
}

// How the final run ends, and what stands at the output path afterwards: a book appears only when
// whole, where opening the output path would put it, and whatever stood there before survives
// every other ending.
enum class Before {
  // What stands at the output path, or what its links lead to, before the conversion starts.
  Nothing,
  OlderBook,
  LinkToOlderBook,
  LinkToMissingStore,  // book.m4b leads to "store", a name without the book's extension
  LinkToOlderStore,
  RelativeLinkBeyondLinkedFolder,
  FolderAppears
};
// Stop is pressed during the final run, FFmpeg fails after writing, or the run ends with a whole
// book.
enum class Ending { Stop, FFmpegFails, Whole };

struct BookEndingCase {
  const char* name;
  Before before;
  Ending ending;
  const char* status;  // A trailing "*" ends a prefix.
  bool wholeBook;      // Otherwise what stood at the output path stays byte for byte.
};

// The helpers work out where the book really lands, so the entries and bytes are checked at the
// link's target rather than at the link.
class BookEndings : public ConversionWindow, public ::testing::WithParamInterface<BookEndingCase> {
 protected:
  platform::FileItem Elsewhere() { return env.Root().Child(QStringLiteral("elsewhere")); }
  // The real folder that the output's "books" folder is turned into a link to in the relative-link
  // case.
  platform::FileItem RealBooks() { return env.Root().Child(QStringLiteral("data")).Child(QStringLiteral("real")).Child(QStringLiteral("books")); }
  // The file the book is written to: the output itself, or where its links lead.
  platform::FileItem OlderBook() {
    // In the relative-link case, ../shared resolves against data/real/books, the link's real
    // folder, which gives data/real/shared/book.m4b and not the shared folder beside books.
    switch (GetParam().before) {
      case Before::LinkToOlderBook:
        return Elsewhere().Child(QStringLiteral("real.m4b"));
      case Before::LinkToMissingStore:
      case Before::LinkToOlderStore:
        return Elsewhere().Child(QStringLiteral("store"));
      case Before::RelativeLinkBeyondLinkedFolder:
        return RealBooks().Parent().Child(QStringLiteral("shared")).Child(QStringLiteral("book.m4b"));
      default:
        return Output();
    }
  }
  // Where "books/../shared" would lead if the link were read as written.
  platform::FileItem Unrelated() { return env.Root().Child(QStringLiteral("shared")).Child(QStringLiteral("book.m4b")); }
  // The folder the book is written in.
  platform::FileItem BookFolder() { return OlderBook().Parent(); }
  // Only these three cases turn the output path itself into a link.
  bool OutputIsLink() {
    const Before before = GetParam().before;
    return before == Before::LinkToOlderBook || before == Before::LinkToMissingStore ||
           before == Before::LinkToOlderStore;
  }
};

const QByteArray kOlderBook = QByteArrayLiteral("an older book");
// The hidden name of a book in progress beside its target, for example
// ".store.partial-a1B2c3.m4b"; the six characters vary and the name always ends in .m4b.
const QRegularExpression kBookInProgress(
    QStringLiteral("^\\.(book\\.m4b|real\\.m4b|store)\\.partial-[A-Za-z0-9]{6}\\.m4b$"));
// Permissions for the current user mirror the owner bits; they are masked out so that only the
// owner, group and other bits are compared.
constexpr QFile::Permissions kUserBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;

TEST_P(BookEndings, OutputHoldsTheWholeBookOrWhatStoodThere) {
  const BookEndingCase& c = GetParam();
  // With umask 027 a new file gets owner read and write plus group read, which the final check
  // expects for a book that replaces nothing.
  const test_support::FileMask027 mask;
  AddThroughDialog({Tone(QStringLiteral("a.wav"), 1.5, 440), Tone(QStringLiteral("b.wav"), 1.5, 550)});
  SetOutput(Output().Path());
  // The older book's permissions, which a book that replaces it takes over.
  QFile::Permissions olderBits;
  switch (c.before) {
    case Before::Nothing:
    case Before::FolderAppears:
      break;
    case Before::LinkToMissingStore:
      // The link's target folder exists but "store" does not, so the link dangles until the book
      // is written through it.
      Elsewhere().CreateFolder();
      ASSERT_TRUE(QFile::link(OlderBook().Path(), Output().Path()));
      break;
    case Before::OlderBook:
      // Owner read and write plus other read, a set that a new file could not get under umask 027,
      // so keeping it is seen to be deliberate.
      olderBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther;
      ASSERT_TRUE(test_support::WriteBytes(Output().Path(), kOlderBook));
      break;
    case Before::LinkToOlderBook:
    case Before::LinkToOlderStore:
      olderBits = QFile::ReadOwner | QFile::WriteOwner;
      Elsewhere().CreateFolder();
      ASSERT_TRUE(test_support::WriteBytes(OlderBook().Path(), kOlderBook));
      ASSERT_TRUE(QFile::link(OlderBook().Path(), Output().Path()));
      break;
    case Before::RelativeLinkBeyondLinkedFolder:
      // books leads to data/real/books, where book.m4b leads to ../shared/book.m4b, still to be made.
      ASSERT_TRUE(QDir().rmdir(Output().Parent().Path()));
      ASSERT_TRUE(QDir().mkpath(RealBooks().Path()));
      ASSERT_TRUE(QDir().mkpath(BookFolder().Path()));
      ASSERT_TRUE(QDir().mkpath(Unrelated().Parent().Path()));
      ASSERT_TRUE(test_support::WriteBytes(Unrelated().Path(), kOlderBook));
      // Makes the output's folder a link to data/real/books.
      ASSERT_TRUE(QFile::link(RealBooks().Path(), Output().Parent().Path()));
      // A relative link inside the real folder, resolved against data/real/books.
      ASSERT_TRUE(QFile::link(QStringLiteral("../shared/book.m4b"), RealBooks().Child(QStringLiteral("book.m4b")).Path()));
      break;
  }
  // Zero, and so skipped, when no older book stands at the target.
  if (olderBits) {
    ASSERT_TRUE(QFile::setPermissions(OlderBook().Path(), olderBits));
  }
  // Entries of the folder that receives the book, taken before the press and compared during and
  // after the run.
  const QStringList entriesBefore = Entries(BookFolder());

  // While the final run writes, the book in progress stands beside the untouched output,
  // readable by its owner only.
  QStringList entriesWhileWriting;
  QFile::Permissions bitsWhileWriting;
  // The watcher fires once the log shows the final run past half a second: "time=00:00:00.62" and
  // "time=00:00:03" match, "time=00:00:00.31" does not.
  Watcher whileWriting([&] {
    static const QRegularExpression kPastHalfSecond(QStringLiteral("time=00:00:0([1-9]|0\\.[5-9])"));
    const qsizetype running = Log().indexOf(messages::kRunningFFmpeg);
    if (running < 0 || !Log().mid(running).contains(kPastHalfSecond)) return false;
    entriesWhileWriting = Entries(BookFolder());
    for (const QString& entry : entriesWhileWriting) {
      if (kBookInProgress.match(entry).hasMatch()) {
        // The permissions of the book in progress, without the current user's bits, are saved for
        // the check against owner-only.
        bitsWhileWriting = QFile::permissions(BookFolder().Child(entry).Path()) & ~kUserBits;
      }
    }
    if (c.ending == Ending::Stop) W().StopButton()->Button()->click();
    // A folder with a file inside appears at the output path while FFmpeg writes, so the finished
    // book cannot replace it.
    if (c.before == Before::FolderAppears) {
      Output().CreateFolder();
      EXPECT_TRUE(test_support::WriteBytes(Output().Child(QStringLiteral("x")).Path(), kOlderBook));
    }
    return true;
  });
  switch (c.ending) {
    case Ending::Stop:
    case Ending::Whole:
      // The final run, whose arguments contain concat, is paced so that the watcher sees it in
      // progress.
      UseFFmpeg(RealTimeFFmpeg(QStringLiteral("*concat*")));
      break;
    case Ending::FFmpegFails:
      // FFmpeg writes its whole file, then fails.
      UseFFmpeg(WrappedFFmpeg(QStringLiteral(
          "case \"$*\" in *concat*) \"$REAL\" -re \"$@\"; exit 1;; esac\nexec \"$REAL\" \"$@\"\n")));
      break;
  }
  ConvertAndWait();

  EXPECT_TRUE(whileWriting.Done());
  // Exactly one new entry while writing, the book in progress; the output itself is untouched.
  ASSERT_EQ(entriesWhileWriting.size(), entriesBefore.size() + 1) << entriesWhileWriting.join(u' ').toStdString();
  for (const QString& entry : entriesWhileWriting) {
    EXPECT_TRUE(entriesBefore.contains(entry) || kBookInProgress.match(entry).hasMatch()) << entry.toStdString();
  }
  // Readable and writable by its owner only, whatever the umask.
  EXPECT_EQ(bitsWhileWriting, QFile::ReadOwner | QFile::WriteOwner);

  const QString status = QString::fromUtf8(c.status);
  if (status.endsWith(u'*')) {
    EXPECT_TRUE(Status().startsWith(status.chopped(1))) << Status().toStdString();
  } else {
    EXPECT_EQ(Status(), status);
  }
  ExpectIdle();
  EXPECT_EQ(TempEntries(), QStringList());
  // A new name appears in the folder only if the folder was empty and either a whole book resulted
  // or a folder was made at the output; for example, Nothing with Whole gives {book.m4b} and
  // LinkToMissingStore with Whole gives {store}.
  const bool bookAdded = entriesBefore.isEmpty() && (c.wholeBook || c.before == Before::FolderAppears);
  EXPECT_EQ(Entries(BookFolder()), bookAdded ? QStringList{OlderBook().Name()} : entriesBefore);
  // The links stay links; the book went to where they lead.
  if (OutputIsLink()) {
    EXPECT_TRUE(Output().IsSymLink());
    EXPECT_EQ(OutputEntries(), QStringList{QStringLiteral("book.m4b")});
  }
  // The book is written under data/real/shared, and the shared folder beside books keeps its older
  // book.
  if (c.before == Before::RelativeLinkBeyondLinkedFolder) {
    EXPECT_TRUE(RealBooks().Child(QStringLiteral("book.m4b")).IsSymLink());
    EXPECT_EQ(Entries(RealBooks()), QStringList{QStringLiteral("book.m4b")});
    EXPECT_EQ(test_support::ReadBytes(Unrelated().Path()), kOlderBook);
    EXPECT_EQ(Entries(Unrelated().Parent()), QStringList{QStringLiteral("book.m4b")});
  }
  // The folder that appeared keeps exactly its one file, and no book is expected.
  if (c.before == Before::FolderAppears) {
    EXPECT_EQ(Entries(Output()), QStringList{QStringLiteral("x")});
    return;
  }
  // Without a whole book, an older book keeps its bytes, and where there was none, nothing is
  // left.
  if (!c.wholeBook) {
    if (olderBits) {
      EXPECT_EQ(test_support::ReadBytes(OlderBook().Path()), kOlderBook);
    } else {
      EXPECT_FALSE(OlderBook().Exists());
    }
    return;
  }
  // The book is probed at its real target, through any links.
  const BookInfo book = ProbeBook(OlderBook().Path());
  EXPECT_EQ(book.codec, QStringLiteral("aac"));
  EXPECT_EQ(book.chapterTitles, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_NEAR(book.audioDurationSeconds, 3.0, 0.2);
  // A replaced book keeps its permissions; a new one gets those of any new file (umask 027).
  EXPECT_EQ(QFile::permissions(OlderBook().Path()) & ~kUserBits,
            olderBits ? olderBits : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

// Each row's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Endings, BookEndings,
    ::testing::Values(
        BookEndingCase{"StopWithOlderBook", Before::OlderBook, Ending::Stop, "Conversion stopped by user", false},
        BookEndingCase{"StopWithoutOlderBook", Before::Nothing, Ending::Stop, "Conversion stopped by user", false},
        BookEndingCase{"FFmpegFailsWithOlderBook", Before::OlderBook, Ending::FFmpegFails,
                       "FFmpeg exited with code 1", false},
        BookEndingCase{"FolderAppearsAtTheOutput", Before::FolderAppears, Ending::Whole,
                       "Unable to write the audiobook: Cannot replace: *", false},
        BookEndingCase{"WholeOverOlderBook", Before::OlderBook, Ending::Whole, "Conversion complete", true},
        BookEndingCase{"WholeWithoutOlderBook", Before::Nothing, Ending::Whole, "Conversion complete", true},
        BookEndingCase{"WholeThroughLink", Before::LinkToOlderBook, Ending::Whole, "Conversion complete", true},
        BookEndingCase{"WholeThroughLinkToNameWithoutExtension", Before::LinkToMissingStore, Ending::Whole,
                       "Conversion complete", true},
        BookEndingCase{"WholeThroughLinkOverStore", Before::LinkToOlderStore, Ending::Whole, "Conversion complete",
                       true},
        BookEndingCase{"WholeThroughRelativeLinkBeyondLinkedFolder", Before::RelativeLinkBeyondLinkedFolder,
                       Ending::Whole, "Conversion complete", true}),
    [](const ::testing::TestParamInfo<BookEndingCase>& info) { return std::string(info.param.name); });

// An output path that opening for writing would refuse is refused before the final run: the
// status says why, and nothing at or beside the output changes.
struct RefusedPlaceCase {
  const char* name;
  // Sets up the output's folder and answers the end of the status line.
  std::function<QString(const platform::FileItem& output, const platform::FileItem& root)> arrange;
};

// Each case only prepares the output path; the test body is the same for all of them.
class RefusedPlaces : public ConversionWindow, public ::testing::WithParamInterface<RefusedPlaceCase> {};

TEST_P(RefusedPlaces, RefusedBeforeTheFinalRun) {
  AddThroughDialog({Tone(QStringLiteral("a.wav"), 0.4, 440)});
  SetOutput(Output().Path());
  // Arranged after the output path is set and before the press, so only the conversion's own check
  // sees the problem.
  const QString reason = GetParam().arrange(Output(), env.Root());
  const QStringList entriesBefore = OutputEntries();

  EffectRecorder recorder(W(), env);
  ConvertAndWait();

  // The refusal comes after the reduction and before any final run, with the status naming the
  // reason, and no message box.
  EXPECT_EQ(recorder.Effects(),
            (QStringList{QString::fromUtf8(kConverting), QString::fromUtf8(kShown), QString::fromUtf8(kPreparing),
                         QString::fromUtf8(kHidden), QStringLiteral("status: Unable to write the audiobook: ") + reason,
                         QString::fromUtf8(kRemoved), QString::fromUtf8(kIdle)}));
  EXPECT_EQ(env.messageBoxes, QStringList());
  // FFmpeg's final run never starts.
  EXPECT_FALSE(Log().contains(messages::kRunningFFmpeg));
  ExpectIdle();
  EXPECT_EQ(OutputEntries(), entriesBefore);
  EXPECT_EQ(TempEntries(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Places, RefusedPlaces,
    ::testing::Values(
        RefusedPlaceCase{"AFolder",
                         [](const platform::FileItem& output, const platform::FileItem&) {
                           // A folder stands where the book would go; its reason is the system's
                           // text for that error.
                           output.CreateFolder();
                           return QStringLiteral("Cannot write: ") + output.NativePath() +
                                  QStringLiteral(" (Is a directory)");
                         }},
        RefusedPlaceCase{"ALoopOfLinks",
                         [](const platform::FileItem& output, const platform::FileItem&) {
                           // book.m4b and other.m4b point at each other by relative names in the
                           // same folder, so resolving them never ends.
                           EXPECT_TRUE(QFile::link(QStringLiteral("other.m4b"), output.Path()));
                           EXPECT_TRUE(QFile::link(QStringLiteral("book.m4b"), output.Parent().Child(QStringLiteral("other.m4b")).Path()));
                           return QStringLiteral("Cannot write: ") + output.NativePath() +
                                  QStringLiteral(" (Too many levels of symbolic links)");
                         }},
        RefusedPlaceCase{"ALinkIntoAMissingFolder",
                         [](const platform::FileItem& output, const platform::FileItem& root) {
                           // The link leads into root/gone, which does not exist; the reason names
                           // that missing folder, not the link.
                           EXPECT_TRUE(QFile::link(root.Child(QStringLiteral("gone")).Child(QStringLiteral("book.m4b")).Path(), output.Path()));
                           return QStringLiteral("Cannot write: ") + root.Child(QStringLiteral("gone")).NativePath() +
                                  QStringLiteral(" (No such file or directory)");
                         }}),
    [](const ::testing::TestParamInfo<RefusedPlaceCase>& info) { return std::string(info.param.name); });

// Events run inside the preparation: a press of Convert there starts nothing, and a chapter
// title typed for a later track reaches its chapter.
TEST_F(Conversion, EventsDuringReductionAreHandledInBetween) {
  // The reductions are paced so that the event loop runs while the first track is still being
  // reduced.
  UseFFmpeg(RealTimeFFmpeg(QStringLiteral("*libmp3lame*")));
  AddThroughDialog({Tone(QStringLiteral("a.wav"), 1.0, 440), Tone(QStringLiteral("b.wav"), 0.5, 550)});
  SetOutput(Output().Path());
  // Row 1 is selected before the press, so text typed during the reduction goes to track b.
  W().FilesList()->SetSelectedRowIndex(1);
  Watcher during([this] {
    if (!Log().contains(QStringLiteral("Reducing source audio"))) return false;
    // A second press of Convert while converting; the log must hold a single "Preparing..." line
    // afterwards.
    Access::ConvertPressed(W());
    W().ChapterField()->SetText(QStringLiteral("Typed meanwhile"));
    return true;
  });
  ConvertAndWait();
  EXPECT_TRUE(during.Done());
  EXPECT_EQ(Status(), messages::kConversionComplete);
  // The second press started no second conversion.
  EXPECT_EQ(Log().count(QStringLiteral("Preparing reduced chapter audio...")), 1);
  EXPECT_EQ(ProbeBook(Output().Path()).chapterTitles,
            (QStringList{QStringLiteral("a"), QStringLiteral("Typed meanwhile")}));
}

}  // namespace
