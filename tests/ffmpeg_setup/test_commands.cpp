#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ffmpeg_setup/commands.h"
#include "ffmpeg_setup/names.h"
#include "platform/core/command_line.h"
#include "support/file_bytes.h"
#include "support/local_servers.h"
#include "support/tool_runs.h"

namespace {

using ffmpeg_setup::BuildCurlDownloadCommand;

TEST(FFmpegDownloadURL, HostAndArchivePath) {
  EXPECT_EQ(ffmpeg_setup::FFmpegDownloadURL(),
            QStringLiteral("https://www.gyan.dev/ffmpeg/builds/ffmpeg-release-essentials.zip"));
  EXPECT_EQ(ffmpeg_setup::FFmpegDownloadURL(QStringLiteral("http://127.0.0.1:8000/")),
            QStringLiteral("http://127.0.0.1:8000/ffmpeg/builds/ffmpeg-release-essentials.zip"));
  EXPECT_EQ(ffmpeg_setup::DigestURL(ffmpeg_setup::FFmpegDownloadURL()),
            QStringLiteral("https://www.gyan.dev/ffmpeg/builds/ffmpeg-release-essentials.zip.sha256"));
}

TEST(BuildCurlDownloadCommand, HttpsIsHeldToHttpsOnRedirectsToo) {
  EXPECT_EQ(BuildCurlDownloadCommand(QStringLiteral("/app/ffmpeg/ffmpeg-100.zip"),
                                     QStringLiteral("https://www.gyan.dev/x.zip")),
            QStringLiteral("curl --fail --location --no-progress-meter --show-error --ssl-no-revoke "
                           "--proto =https --proto-redir =https --output "
                           "\"/app/ffmpeg/ffmpeg-100.zip\" \"https://www.gyan.dev/x.zip\""));
  EXPECT_TRUE(BuildCurlDownloadCommand(QStringLiteral("/a"), QStringLiteral("HTTPS://H/x"))
                  .contains(QStringLiteral("--proto =https --proto-redir =https")));
}

TEST(BuildCurlDownloadCommand, LocalHttpIsNotRestricted) {
  EXPECT_EQ(BuildCurlDownloadCommand(QStringLiteral("/my \"app\"/ffmpeg-1.zip"),
                                     QStringLiteral("http://127.0.0.1:8000/x.zip")),
            QStringLiteral("curl --fail --location --no-progress-meter --show-error --ssl-no-revoke "
                           "--output \"/my \"\"app\"\"/ffmpeg-1.zip\" \"http://127.0.0.1:8000/x.zip\""));
}

TEST(BuildCurlDigestCommand, DownloadOptionsWithTimeAndSizeLimits) {
  EXPECT_EQ(ffmpeg_setup::BuildCurlDigestCommand(QStringLiteral("/app/ffmpeg/ffmpeg-1.zip.sha256"),
                                                 QStringLiteral("https://h/x.zip.sha256")),
            QStringLiteral("curl --fail --location --no-progress-meter --show-error --ssl-no-revoke "
                           "--proto =https --proto-redir =https --max-time 60 --max-filesize 4096 "
                           "--output \"/app/ffmpeg/ffmpeg-1.zip.sha256\" \"https://h/x.zip.sha256\""));
}

TEST(BuildExpandArchiveCommand, ApostrophesDoubled) {
  EXPECT_EQ(ffmpeg_setup::BuildExpandArchiveCommand(
                QStringLiteral("C:\\Users\\O'Neil\\App\\ffmpeg\\ffmpeg-100.zip"),
                QStringLiteral("C:\\Users\\O'Neil\\App\\ffmpeg\\ffmpeg-extract-101")),
            QStringLiteral("powershell -NoProfile -Command \"Expand-Archive -LiteralPath "
                           "'C:\\Users\\O''Neil\\App\\ffmpeg\\ffmpeg-100.zip' -DestinationPath "
                           "'C:\\Users\\O''Neil\\App\\ffmpeg\\ffmpeg-extract-101' -Force\""));
  // PowerShell receives the whole command as one argument.
  EXPECT_EQ(platform::SplitCommandLine(ffmpeg_setup::BuildExpandArchiveCommand(
                QStringLiteral("C:\\a b.zip"), QStringLiteral("C:\\x"))),
            (QStringList{QStringLiteral("powershell"), QStringLiteral("-NoProfile"),
                         QStringLiteral("-Command"),
                         QStringLiteral("Expand-Archive -LiteralPath 'C:\\a b.zip' -DestinationPath "
                                        "'C:\\x' -Force")}));
}

TEST(BuildBsdtarExtractCommand, QuotedPaths) {
  const QString command = ffmpeg_setup::BuildBsdtarExtractCommand(
      QStringLiteral("/app/ffmpeg/ffmpeg-100.zip"), QStringLiteral("/app/my \"ffmpeg\"/ffmpeg-extract-1"));
  EXPECT_EQ(command, QStringLiteral("bsdtar -x -f \"/app/ffmpeg/ffmpeg-100.zip\" -C "
                                    "\"/app/my \"\"ffmpeg\"\"/ffmpeg-extract-1\""));
#ifndef Q_OS_WIN
  EXPECT_EQ(ffmpeg_setup::BuildExtractArchiveCommand(QStringLiteral("/a.zip"), QStringLiteral("/b")),
            ffmpeg_setup::BuildBsdtarExtractCommand(QStringLiteral("/a.zip"), QStringLiteral("/b")));
#endif
}

// The curl command lines run for real against a server on 127.0.0.1.
class CurlDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    served_ = dir_.filePath(QStringLiteral("served"));
    ASSERT_TRUE(QDir().mkpath(served_ + QStringLiteral("/ffmpeg/builds")));
    ASSERT_TRUE(test_support::WriteBytes(
        served_ + QStringLiteral("/ffmpeg/builds/ffmpeg-release-essentials.zip"), body_));
    base_ = server_.Start(served_);
    ASSERT_FALSE(base_.isEmpty());
    destination_ = dir_.filePath(QStringLiteral("it's \"my\" app/ffmpeg-100.zip"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(destination_).path()));
  }

  QTemporaryDir dir_;
  test_support::LocalHttpServer server_;
  QString served_;
  QString base_;
  QString destination_;
  const QByteArray body_ = QByteArray("PK\x03\x04") + QByteArray(" not really a zip");
};

TEST_F(CurlDownload, WritesTheArchive) {
  const auto run = test_support::RunCommandLine(
      BuildCurlDownloadCommand(destination_, ffmpeg_setup::FFmpegDownloadURL(base_)));
  ASSERT_EQ(run.exitCode, 0) << run.output.constData();
  QFile file(destination_);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), body_);
}

TEST_F(CurlDownload, HttpErrorGivesNonZeroExitAndNoErrorPage) {
  const auto run = test_support::RunCommandLine(
      BuildCurlDownloadCommand(destination_, base_ + QStringLiteral("/missing.zip")));
  EXPECT_EQ(run.exitCode, 22) << run.output.constData();  // curl's code for an HTTP error
  EXPECT_FALSE(QFile::exists(destination_));
}

TEST_F(CurlDownload, DigestFetchRefusesALargeBody) {
  const QString digest = destination_ + QStringLiteral(".sha256");
  const QString url = ffmpeg_setup::DigestURL(ffmpeg_setup::FFmpegDownloadURL(base_));
  const QString served = served_ + QStringLiteral("/ffmpeg/builds/ffmpeg-release-essentials.zip.sha256");
  ASSERT_TRUE(test_support::WriteBytes(served, QByteArray(64, 'a') + '\n'));
  auto run = test_support::RunCommandLine(ffmpeg_setup::BuildCurlDigestCommand(digest, url));
  ASSERT_EQ(run.exitCode, 0) << run.output.constData();
  ASSERT_TRUE(QFile::remove(digest));

  ASSERT_TRUE(test_support::WriteBytes(served, QByteArray(5000, 'a')));
  run = test_support::RunCommandLine(ffmpeg_setup::BuildCurlDigestCommand(digest, url));
  EXPECT_EQ(run.exitCode, 63) << run.output.constData();  // curl's code for a size over the limit
}

TEST_F(CurlDownload, HttpsRestrictionRefusesPlainHttp) {
  // The options of an https download, aimed at a plain http address: curl must refuse it
  // (exit 1, protocol not allowed) rather than reject the options (exit 2).
  QStringList args = platform::SplitCommandLine(
      BuildCurlDownloadCommand(destination_, ffmpeg_setup::FFmpegDownloadURL()));
  args.last() = ffmpeg_setup::FFmpegDownloadURL(base_);
  QString line = args.takeFirst();
  for (const QString& arg : args) line += u' ' + platform::QuoteArgument(arg);
  const auto run = test_support::RunCommandLine(line);
  EXPECT_EQ(run.exitCode, 1) << run.output.constData();
  EXPECT_FALSE(QFile::exists(destination_));
}

}  // namespace
