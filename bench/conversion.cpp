// Cost of "Create Audiobook" on a book of 12 one-minute tracks. Prints three ratios, measured
// in one run:
//   - the window's conversion time against the same ffprobe and FFmpeg command sequence run
//     directly one after the other (target at most 1.05);
//   - the application's own CPU time during the conversion against its wall time (target under
//     0.05): the polling loop must not spin;
//   - the longest stall of the event loop during the reduction and the final run (target under
//     100 ms).

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

#include "conversion/chapter_progress.h"
#include "conversion/commands.h"
#include "conversion/ffmpeg_output.h"
#include "conversion/metadata.h"
#include "conversion/text_files.h"
#include "main_window/win_main.h"
#include "platform/core/events.h"
#include "platform/core/folders.h"
#include "platform/core/process_runner.h"
#include "platform/gui/dialogs.h"
#include "project/duration_probe.h"

// Tag type that selects the bench's own specialisation of WinMainAccess.
struct BenchTag;

// Reads and sets winMain's members directly, so the bench can load tracks and mark FFmpeg as found
// without the window's dialogs.
template <>
struct WinMainAccess<BenchTag> {
  static QList<project::AudioTrack>& Tracks(winMain& w) { return w.mAudioTracks; }
  // After the path and ready flag are set, the window recomputes its convert button's state so the
  // button reflects them.
  static void UseFFmpeg(winMain& w, const QString& path) {
    w.mFFmpegPath = path;
    w.mFFmpegReady = true;
    w.UpdateConvertButtonState();
  }
  // Polled both by the stall ticker and by the wait loop after the click.
  static bool IsConverting(winMain& w) { return w.mIsConverting; }
};

namespace {

using Access = WinMainAccess<BenchTag>;

// Twelve tracks of 60 s each give a 12-minute book.
constexpr int kTracks = 12;
constexpr double kTrackSeconds = 60.0;

// Folders of the bench's own world; dialogs answered without a window.
class BenchWorld final : public platform::FolderLocations, public platform::DialogService {
 public:
  // Makes the tmp, Documents and sources folders first, limits tmp to its owner, and only then
  // installs itself as the folder and dialog provider for the run.
  explicit BenchWorld(const QString& root) : root_(root) {
    for (const char* name : {"tmp", "Documents", "sources"}) QDir(root_).mkpath(QString::fromUtf8(name));
    QFile::setPermissions(root_ + QStringLiteral("/tmp"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    platform::SetFolderLocationsForTesting(this);
    platform::SetDialogServiceForTesting(this);
  }
  // Removes both registrations so nothing refers to this object once it is gone.
  ~BenchWorld() override {
    platform::SetFolderLocationsForTesting(nullptr);
    platform::SetDialogServiceForTesting(nullptr);
  }
  BenchWorld(const BenchWorld&) = delete;
  BenchWorld& operator=(const BenchWorld&) = delete;

  platform::FileItem DocumentsFolder() const override { return platform::FileItem(root_ + QStringLiteral("/Documents")); }
  platform::FileItem TemporaryFolder() const override { return platform::FileItem(root_ + QStringLiteral("/tmp")); }
  // Both file dialogs answer with an empty item, as if nothing were chosen.
  platform::FileItem ShowOpenDialog(const QString&, const platform::FileType&, const platform::FileItem&) override {
    return {};
  }
  platform::FileItem ShowSaveDialog(const QString&, const QString&, const platform::FileType&,
                                    const platform::FileItem&) override {
    return {};
  }
  // Message boxes go to standard output so they show up in the bench's report.
  void ShowMessageBox(const QString& text) override { std::printf("message box: %s\n", qPrintable(text)); }
  // Opens nothing and reports failure.
  bool OpenURL(const QString&) override { return false; }

 private:
  QString root_;
};

// User plus system CPU time of this process only (RUSAGE_SELF), so the FFmpeg children are not
// counted. Seconds and microseconds are summed separately: 1 s 600000 us plus 0 s 500000 us gives
// 1 + 1.1 = 2.1.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs one command line and reports success as exit code 0, copying its output only when asked.
bool Run(const QString& commandLine, QString* output = nullptr) {
  const platform::ProcessResult result = platform::RunProcess(commandLine);
  if (output != nullptr) *output = result.output;
  return result.exitCode == 0;
}

// The conversion's command sequence, run directly: durations, then per track the reduction and
// the measurement of its decoded length, then the two text files and the final run.
double DirectSeconds(const QString& ffmpeg, const QString& ffprobe, const QStringList& sources,
                     const QString& folder, const QString& output) {
  // The timer covers probing, reductions, text files and the final run, but not the deletions at
  // the end.
  QElapsedTimer timer;
  timer.start();
  // Each source is probed for its duration; the output is discarded because only the time counts.
  for (const QString& source : sources) Run(project::BuildFFprobeCommand(ffprobe, source));
  QStringList reduced;
  QList<qint64> lengths;
  for (qsizetype i = 0; i < sources.size(); ++i) {
    // Reduced files are named direct-1.mp3, direct-2.mp3 and so on in the given folder.
    const QString target = folder + QStringLiteral("/direct-%1.mp3").arg(i + 1);
    Run(conversion::BuildReducedMP3Command(ffmpeg, sources.at(i), target));
    QString progress;
    // The output is kept so the decoded length in milliseconds can be parsed from it.
    Run(conversion::BuildDecodedLengthCommand(ffmpeg, target), &progress);
    lengths << conversion::ParseDecodedLengthMS(progress);
    reduced << target;
  }
  const QString concat = folder + QStringLiteral("/direct-concat.txt");
  const QString metadata = folder + QStringLiteral("/direct-metadata.txt");
  platform::WriteTextFile(platform::FileItem(concat), *conversion::ConcatListText(sources.size(), reduced));
  QStringList titles;
  // Titles "Track 1" to "Track 12", the same as the window's chapter titles, so both runs write
  // equal metadata.
  for (qsizetype i = 0; i < sources.size(); ++i) titles << QStringLiteral("Track %1").arg(i + 1);
  platform::WriteTextFile(platform::FileItem(metadata),
                          conversion::GenerateMetadataContent(QStringLiteral("Bench"), titles,
                                                              conversion::BuildChapterTimeline(lengths)));
  // Writes the book to the same output path the window uses.
  Run(conversion::BuildFFmpegCommand(ffmpeg, concat, metadata, output));
  const double seconds = timer.nsecsElapsed() / 1e9;
  // Deletes every file this run made, the book included, so the next run starts from the same
  // state.
  for (const QString& file : reduced + QStringList{concat, metadata, output}) QFile::remove(file);
  return seconds;
}

// The measurements of one conversion in the window.
struct AppRun {
  double wallSeconds = 0;
  double cpuSeconds = 0;
  double longestStallMS = 0;
  QString status;
};

AppRun ConvertInWindow(const QString& ffmpeg, const QStringList& sources, const QString& output) {
  winMain window;
  Access::UseFFmpeg(window, ffmpeg);
  for (qsizetype i = 0; i < sources.size(); ++i) {
    // Each track takes its path and its file name, e.g. "track 1.wav".
    project::AudioTrack track(sources.at(i), QFileInfo(sources.at(i)).fileName());
    track.ChapterTitle = QStringLiteral("Track %1").arg(i + 1);
    Access::Tracks(window) << track;
  }
  // Same title "Bench" as the direct run's metadata.
  window.TitleField()->SetText(QStringLiteral("Bench"));
  window.OutputField()->SetText(output);
  // Called again once tracks, title and output are in place, so the button state is recomputed
  // from all of them.
  Access::UseFFmpeg(window, ffmpeg);

  // A timer that should tick every 5 ms: the longest gap between two ticks that both fall in
  // the conversion is the longest stall.
  AppRun run;
  // Clock shared by the ticker; its ticks are compared to find gaps.
  QElapsedTimer clock;
  clock.start();
  // -1 means the previous tick did not fall in a conversion, so the next gap is not counted.
  qint64 lastTick = -1;
  QTimer ticker;
  // A precise timer keeps the 5 ms interval from being coarsened, so a gap reflects the event loop
  // alone.
  ticker.setTimerType(Qt::PreciseTimer);
  // A gap counts only when this tick and the previous one both fall in the conversion. Ticks at
  // 100 ms and 230 ms give a 130 ms stall.
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    const bool converting = Access::IsConverting(window);
    if (converting && lastTick >= 0) {
      run.longestStallMS = qMax(run.longestStallMS, (now - lastTick) / 1e6);
    }
    lastTick = converting ? now : -1;
  });
  ticker.start(5);

  // CPU and wall time are both taken around the click and the wait only.
  const double cpuBefore = CpuSeconds();
  QElapsedTimer wall;
  wall.start();
  // The conversion is started through the button, the same way a user starts it.
  window.ConvertButton()->Button()->click();
  while (Access::IsConverting(window)) platform::WaitForEvents(50);
  // Taken as soon as the window reports that it is no longer converting.
  run.wallSeconds = wall.nsecsElapsed() / 1e9;
  run.cpuSeconds = CpuSeconds() - cpuBefore;
  // The final status text is printed so a failed conversion shows in the report.
  run.status = window.StatusLabel()->Text();
  return run;
}

}  // namespace

// Generates 12 tone tracks, then times the direct command sequence, the window, and the direct
// sequence again. It prints the three ratios.
int main(int argc, char** argv) {
  // Set before QApplication is built so no display is needed.
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  QApplication app(argc, argv);
  const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
  // Both tools are required and must sit in one folder; the window itself is given only the FFmpeg
  // path.
  if (ffmpeg.isEmpty() || ffprobe.isEmpty() || QFileInfo(ffprobe).path() != QFileInfo(ffmpeg).path()) {
    std::printf("ffmpeg and ffprobe are needed in one folder\n");
    return 1;
  }
  // The temporary folder and everything in it are removed when main returns.
  QTemporaryDir dir;
  const BenchWorld world(dir.path());
  const QString sourcesFolder = dir.filePath(QStringLiteral("sources"));

  QStringList sources;
  // Extensions cycle with i % 3: track 1 is wav, track 2 mp3, track 5 mp3 (4 % 3 = 1).
  const char* extensions[] = {"wav", "mp3", "aac"};
  for (int i = 0; i < kTracks; ++i) {
    const QString name = QStringLiteral("%1/track %2.%3").arg(sourcesFolder).arg(i + 1).arg(QString::fromUtf8(extensions[i % 3]));
    // A 60 s sine at 44.1 kHz whose pitch rises by 50 Hz per track: 200 Hz for track 1, 750 Hz for
    // track 12.
    QStringList args = {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                        QStringLiteral("lavfi"), QStringLiteral("-i"),
                        QStringLiteral("sine=frequency=%1:sample_rate=44100:duration=%2").arg(200 + 50 * i).arg(kTrackSeconds)};
    // The .aac files are written in the ADTS format, named explicitly.
    if (name.endsWith(QStringLiteral(".aac"))) args << QStringLiteral("-f") << QStringLiteral("adts");
    args << name;
    // A nonzero exit code, or -1 when FFmpeg cannot start, stops the bench.
    if (QProcess::execute(ffmpeg, args) != 0) {
      std::printf("cannot make %s\n", qPrintable(name));
      return 1;
    }
    sources << name;
  }
  // All three runs write this same path; each direct run deletes it afterwards.
  const QString output = dir.filePath(QStringLiteral("book.m4b"));

  // Direct runs before and after the window are averaged so a drift in machine speed weighs on
  // both sides.
  const double directBefore = DirectSeconds(ffmpeg, ffprobe, sources, sourcesFolder, output);
  const AppRun app1 = ConvertInWindow(ffmpeg, sources, output);
  const double directAfter = DirectSeconds(ffmpeg, ffprobe, sources, sourcesFolder, output);
  const double direct = (directBefore + directAfter) / 2;

  std::printf("book: %d tracks of %.0f s; final status \"%s\"\n", kTracks, kTrackSeconds, qPrintable(app1.status));
  std::printf("commands run directly: %.2f s and %.2f s; in the window: %.2f s\n", directBefore, directAfter,
              app1.wallSeconds);
  // A window time of 31.5 s against a direct 30 s gives 1.050, just at the target.
  std::printf("conversion time, window / direct:     %.3f (target <= 1.05)\n", app1.wallSeconds / direct);
  // CPU time spent in the application itself per second of conversion.
  std::printf("application CPU time / wall time:     %.3f (target < 0.05)\n", app1.cpuSeconds / app1.wallSeconds);
  std::printf("longest event-loop stall:             %.1f ms (target < 100 ms)\n", app1.longestStallMS);
  return 0;
}
