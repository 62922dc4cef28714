#pragma once

// A main window in a private test world whose FFmpeg download comes from a server on 127.0.0.1,
// with tar.xz archives built by the test and the digest list published with them.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "ffmpeg_setup/download_source.h"
#include "ffmpeg_setup/names.h"
#include "main_window/win_main.h"
#include "platform/core/command_line.h"
#include "project/reporting.h"
#include "support/file_bytes.h"
#include "support/local_servers.h"
#include "support/platform_wait.h"
#include "support/qt_print.h"
#include "support/test_environment.h"
#include "support/tool_runs.h"
#include "support/zip_archive.h"

struct ProvisioningTag {};

template <>
struct WinMainAccess<ProvisioningTag> {
  static bool EnsureFFmpegReady(winMain& w) { return w.EnsureFFmpegReady(); }
  static void CleanupStaleFFmpegArtifacts(winMain& w) { w.CleanupStaleFFmpegArtifacts(); }
  static void OnFFmpegDownloadCompleted(winMain& w, platform::ProcessRunner* runner) {
    w.OnFFmpegDownloadCompleted(runner);
  }
  static QPointer<platform::ProcessRunner>& DownloadShell(winMain& w) { return w.mDownloadShell; }
  static platform::FileItem& DownloadDestination(winMain& w) { return w.mDownloadDestination; }
  static QString& FFmpegPath(winMain& w) { return w.mFFmpegPath; }
  static bool& FFmpegReady(winMain& w) { return w.mFFmpegReady; }
  static QList<project::AudioTrack>& Tracks(winMain& w) { return w.mAudioTracks; }
};

namespace provisioning_test {

using Access = WinMainAccess<ProvisioningTag>;
using test_support::ZipEntry;

// The clock of every test stands still, so the archive and extraction folder names are known.
inline constexpr qint64 kNow = 1700000000;

// Shell scripts that stand in for the two programs: each answers -version; the fake ffprobe
// gives every file a duration of 3.5 seconds.
inline const QByteArray kFakeFFmpeg =
    "#!/bin/sh\nif [ \"$1\" = \"-version\" ]; then echo \"ffmpeg version fake\"; exit 0; fi\nexit 1\n";
inline const QByteArray kFakeFFprobe =
    "#!/bin/sh\nif [ \"$1\" = \"-version\" ]; then echo \"ffprobe version fake\"; exit 0; fi\n"
    "echo 3.500000\n";

inline QByteArray Sha256Hex(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A log line expected exactly, or one matched by a regular expression.
struct LogLine {
  QString text;
  bool pattern = false;
};
inline LogLine Exact(const QString& text) {
  return {text, false};
}
inline LogLine Matching(const QString& pattern) {
  return {pattern, true};
}

// The window is built, and so opened, while the server offers nothing yet: without FFmpeg the
// opening's download fails at once. Each test then starts from FFmpeg not found, no storage
// folder, an empty log, the design's status text and no debugger output, whatever the opening
// did.
class ProvisioningTest : public ::testing::Test {
 protected:
  explicit ProvisioningTest(bool withSystemFFmpeg = false)
      : withSystemFFmpeg_(withSystemFFmpeg), env_(withSystemFFmpeg) {}

  void SetUp() override {
    env_.SetUnixSeconds(kNow);
    ASSERT_TRUE(served_.isValid());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ServedArchive()).path()));
    // The archive is chosen for a processor with a build, whatever runs the test.
    ffmpeg_setup::SetDownloadProcessorForTesting(QStringLiteral("x86_64"));
    ASSERT_TRUE(scratch_.isValid());
    const QString base = server_.Start(served_.path());
    ASSERT_FALSE(base.isEmpty());
    UseDownloadHost(base);
    window_ = std::make_unique<winMain>();
    ASSERT_TRUE(test_support::WaitUntil([&] { return Access::DownloadShell(*window_).isNull(); }));
    if (withSystemFFmpeg_) {
      // The copy in the resources folder was adopted; the storage folder was never made.
      ASSERT_EQ(LogLines(),
                (QStringList{QStringLiteral("Checking FFmpeg..."), QStringLiteral("FFmpeg ready")}));
      ASSERT_EQ(Status(), QStringLiteral("FFmpeg ready"));
      ASSERT_FALSE(Storage().Exists());
    } else {
      ASSERT_EQ(LogLines(),
                (QStringList{QStringLiteral("Checking FFmpeg..."), QStringLiteral("Downloading FFmpeg..."),
                             QStringLiteral("FFmpeg download failed (exit code 22)")}));
      ASSERT_EQ(Status(), QStringLiteral("FFmpeg download failed (exit code 22)"));
      ASSERT_EQ(StorageEntries(), QStringList());
    }
    ASSERT_EQ(env_.debugLines, QStringList());

    Access::FFmpegPath(*window_).clear();
    Access::FFmpegReady(*window_) = false;
    ASSERT_TRUE(QDir(Storage().Path()).removeRecursively());
    window_->LogTextArea()->SetText(QString());
    window_->StatusLabel()->SetText(QStringLiteral("Ready"));
    env_.debugLines.clear();
  }

  void TearDown() override {
    // No download may outlive the test.
    if (window_) {
      EXPECT_TRUE(test_support::WaitUntil([&] { return Access::DownloadShell(*window_).isNull(); }));
    }
    window_.reset();
    ffmpeg_setup::SetDownloadBaseURLForTesting({});
    ffmpeg_setup::SetDownloadProcessorForTesting({});
  }

  void UseDownloadHost(const QString& base) {
    ASSERT_TRUE(base.startsWith(QStringLiteral("http://127.0.0.1:")));
    ffmpeg_setup::SetDownloadBaseURLForTesting(base);
  }

  winMain& Window() { return *window_; }

  // The archive the server offers, and the digest list published in the same release.
  static QString ServedName() { return QStringLiteral("ffmpeg-master-latest-linux64-gpl.tar.xz"); }
  QString ServedArchive() const {
    return served_.filePath(QStringLiteral("BtbN/FFmpeg-Builds/releases/download/latest/") + ServedName());
  }
  QString ServedDigestList() const {
    return QFileInfo(ServedArchive()).path() + QStringLiteral("/checksums.sha256");
  }
  void ServeArchive(const QList<ZipEntry>& entries) {
    ASSERT_TRUE(test_support::MakeTarXz(ServedArchive(), entries, scratch_.path()));
    ServeDigest(Sha256Hex(test_support::ReadBytes(ServedArchive())));
  }
  void ServeBytes(const QByteArray& body) {
    ASSERT_TRUE(test_support::WriteBytes(ServedArchive(), body));
    ServeDigest(Sha256Hex(body));
  }
  // A digest list as the release publishes it: the archive's line among other builds' lines.
  void ServeDigest(const QByteArray& digest) {
    ServeDigestList(Sha256Hex("arm64 build") + "  ffmpeg-master-latest-linuxarm64-gpl.tar.xz\n" + digest +
                    "  " + ServedName().toUtf8() + "\n" + Sha256Hex("shared build") +
                    "  ffmpeg-master-latest-linux64-gpl-shared.tar.xz\n");
  }
  void ServeDigestList(const QByteArray& content) {
    ASSERT_TRUE(test_support::WriteBytes(ServedDigestList(), content));
  }
  void StopServingDigest() { QFile::remove(ServedDigestList()); }

  // The storage folder and the names of the download's items in it (native paths).
  platform::FileItem Storage() const { return env_.AppData().Child(QStringLiteral("ffmpeg")); }
  QString ArchivePath() const {
    return Storage().Child(QStringLiteral("ffmpeg-%1.tar.xz").arg(kNow)).NativePath();
  }
  QString ExtractionPath() const {
    return Storage().Child(QStringLiteral("ffmpeg-extract-%1").arg(kNow)).NativePath();
  }
  QString ExtractingLine() const {
    return QStringLiteral("Extracting: bsdtar -x -f \"%1\" -C \"%2\"").arg(ArchivePath(), ExtractionPath());
  }

  // The log of a download up to the ffmpeg found at foundAt (relative to the extraction folder).
  QList<LogLine> LogUntilFound(const QString& foundAt) const {
    return {Exact(QStringLiteral("Downloading FFmpeg...")),
            Exact(QStringLiteral("Download complete. Extracting FFmpeg...")), Exact(ExtractingLine()),
            Exact(QStringLiteral("Found FFmpeg at: ") + ExtractionPath() + u'/' + foundAt)};
  }

  QStringList StorageEntries() const {
    QStringList names = QDir(Storage().Path())
                            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    names.sort();
    return names;
  }

  QStringList LogLines() { return project::SplitLines(Window().LogTextArea()->Text()); }
  QString Status() { return Window().StatusLabel()->Text(); }

  void ExpectLog(const QList<LogLine>& expected) {
    const QStringList actual = LogLines();
    ASSERT_EQ(actual.size(), expected.size()) << actual.join(u'\n').toStdString();
    for (qsizetype i = 0; i < actual.size(); ++i) {
      if (expected[i].pattern) {
        const QRegularExpression re(QRegularExpression::anchoredPattern(expected[i].text));
        EXPECT_TRUE(re.match(actual[i]).hasMatch())
            << "line " << i << ": " << actual[i].toStdString() << "\n  !~ " << expected[i].text.toStdString();
      } else {
        EXPECT_EQ(actual[i], expected[i].text) << "line " << i;
      }
    }
  }

  // Starts the download through the readiness check and waits until it has been handled.
  void DownloadAndWait() {
    ASSERT_FALSE(Access::EnsureFFmpegReady(Window()));
    ASSERT_TRUE(test_support::WaitUntil([&] { return Access::DownloadShell(Window()).isNull(); }));
  }

  // Runs an installed program with -version; answers its output, or empty when it fails.
  QString VersionOf(const QString& program) {
    const auto run = test_support::RunCommandLine(
        platform::QuoteArgument(Storage().Child(program).NativePath()) + QStringLiteral(" -version"));
    return run.exitCode == 0 ? QString::fromUtf8(run.output).trimmed() : QString();
  }

  bool withSystemFFmpeg_ = false;
  test_support::TestEnvironment env_;
  QTemporaryDir served_;
  QTemporaryDir scratch_;
  test_support::LocalHttpServer server_;
  std::unique_ptr<winMain> window_;
};

}  // namespace provisioning_test
