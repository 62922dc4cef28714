/*
 * Checks the text the command builders produce, then runs some of it. It covers download and
 * digest addresses per platform and processor, the curl, PowerShell and bsdtar command lines with
 * their quoting, and real curl runs against a local HTTP server. Each command is a single string.
 * The expected strings pin down both the options and the quoting: paths go in double quotes with
 * inner double quotes doubled, and PowerShell paths go in single quotes with apostrophes doubled.
 * The CurlDownload fixture runs the curl lines through RunCommandLine, and SplitCommandLine checks
 * how one line breaks into arguments.
 */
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

// Download and digest addresses per platform and processor, written out.
struct AddressCase {
  // Becomes the test name through the name generator of the instantiation.
  const char* name;
  QString archive;
  QString digest;
  // The file name the Linux digest list is expected to use for the archive. It is empty for
  // Windows, where it is never checked.
  QString listedName;
};

class DownloadAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(DownloadAddress, ArchiveAndDigest) {
  const QString& archive = GetParam().archive;
  // A .zip address is the Windows build, whose digest is that address with .sha256 added. Any
  // other address is Linux, whose digest is one shared checksums.sha256 list in the release
  // folder.
  EXPECT_EQ(archive.endsWith(QStringLiteral(".zip")) ? ffmpeg_setup::WindowsDigestURL(archive)
                                                     : ffmpeg_setup::LinuxDigestListURL(archive),
            GetParam().digest);
#ifndef Q_OS_WIN
  if (!archive.endsWith(QStringLiteral(".zip"))) {
    // Off Windows, the general DigestURL has to give the Linux list, and ListedArchiveName the
    // last part of the address, e.g. ffmpeg-master-latest-linux64-gpl.tar.xz.
    EXPECT_EQ(ffmpeg_setup::DigestURL(archive), GetParam().digest);
    EXPECT_EQ(ffmpeg_setup::ListedArchiveName(archive), GetParam().listedName);
  }
#endif
}

// The third row gives the base with a trailing slash and still expects a single slash before the
// path, so the builder must not double it.
INSTANTIATE_TEST_SUITE_P(
    Table, DownloadAddress,
    ::testing::Values(
        AddressCase{"Windows", ffmpeg_setup::WindowsDownloadURL(QStringLiteral("https://www.gyan.dev")),
                    QStringLiteral("https://www.gyan.dev/ffmpeg/builds/ffmpeg-release-essentials.zip.sha256"),
                    QString()},
        AddressCase{"LinuxX86_64", ffmpeg_setup::FFmpegDownloadURL(ffmpeg_setup::kDefaultDownloadBaseURL,
                                                                   QStringLiteral("x86_64")),
                    QStringLiteral("https://github.com/BtbN/FFmpeg-Builds/releases/download/latest/checksums.sha256"),
                    QStringLiteral("ffmpeg-master-latest-linux64-gpl.tar.xz")},
        AddressCase{"LinuxArm64LocalServer",
                    ffmpeg_setup::LinuxDownloadURL(QStringLiteral("http://127.0.0.1:8000/"), QStringLiteral("arm64")),
                    QStringLiteral("http://127.0.0.1:8000/BtbN/FFmpeg-Builds/releases/download/latest/checksums.sha256"),
                    QStringLiteral("ffmpeg-master-latest-linuxarm64-gpl.tar.xz")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FFmpegDownloadURL, FixedTextPerPlatformAndProcessor) {
  EXPECT_EQ(ffmpeg_setup::WindowsDownloadURL(QStringLiteral("https://www.gyan.dev")),
            QStringLiteral("https://www.gyan.dev/ffmpeg/builds/ffmpeg-release-essentials.zip"));
  EXPECT_EQ(ffmpeg_setup::LinuxDownloadURL(QStringLiteral("https://github.com"), QStringLiteral("x86_64")),
            QStringLiteral("https://github.com/BtbN/FFmpeg-Builds/releases/download/latest/"
                           "ffmpeg-master-latest-linux64-gpl.tar.xz"));
  EXPECT_EQ(ffmpeg_setup::LinuxDownloadURL(QStringLiteral("http://127.0.0.1:8000/"), QStringLiteral("arm64")),
            QStringLiteral("http://127.0.0.1:8000/BtbN/FFmpeg-Builds/releases/download/latest/"
                           "ffmpeg-master-latest-linuxarm64-gpl.tar.xz"));
  // No build for other processors, under any of their names.
  for (const QString& processor : {QStringLiteral("i386"), QStringLiteral("riscv64"), QStringLiteral("arm"),
                                   QStringLiteral("X86_64"), QString()}) {
    // Only the exact names x86_64 and arm64 have a build. A name that differs only by case, like
    // X86_64, or an empty name gives an empty address.
    EXPECT_EQ(ffmpeg_setup::LinuxDownloadURL(QStringLiteral("https://github.com"), processor), QString())
        << processor.toStdString();
  }
#ifndef Q_OS_WIN
  EXPECT_EQ(ffmpeg_setup::FFmpegDownloadURL(QStringLiteral("https://github.com"), QStringLiteral("x86_64")),
            ffmpeg_setup::LinuxDownloadURL(QStringLiteral("https://github.com"), QStringLiteral("x86_64")));
  // On Linux the saved archive keeps the .tar.xz extension: "100" gives ffmpeg-100.tar.xz.
  EXPECT_EQ(ffmpeg_setup::DownloadArchiveName(QStringLiteral("100")), QStringLiteral("ffmpeg-100.tar.xz"));
#endif
}

TEST(BuildCurlDownloadCommand, HttpsIsHeldToHttpsOnRedirectsToo) {
  // --fail makes curl exit non-zero on an HTTP error, and --location follows redirects. For an
  // https address, --proto =https and --proto-redir =https refuse every other scheme, redirects
  // included.
  EXPECT_EQ(BuildCurlDownloadCommand(QStringLiteral("/app/ffmpeg/ffmpeg-100.zip"),
                                     QStringLiteral("https://www.gyan.dev/x.zip")),
            QStringLiteral("curl --fail --location --no-progress-meter --show-error --ssl-no-revoke "
                           "--proto =https --proto-redir =https --output "
                           "\"/app/ffmpeg/ffmpeg-100.zip\" \"https://www.gyan.dev/x.zip\""));
  // An upper-case scheme still counts as https.
  EXPECT_TRUE(BuildCurlDownloadCommand(QStringLiteral("/a"), QStringLiteral("HTTPS://H/x"))
                  .contains(QStringLiteral("--proto =https --proto-redir =https")));
}

TEST(BuildCurlDownloadCommand, LocalHttpIsNotRestricted) {
  // A plain http address gets no protocol restriction. The double quotes in the path are doubled
  // inside the quoted argument, so "app" becomes ""app"".
  EXPECT_EQ(BuildCurlDownloadCommand(QStringLiteral("/my \"app\"/ffmpeg-1.zip"),
                                     QStringLiteral("http://127.0.0.1:8000/x.zip")),
            QStringLiteral("curl --fail --location --no-progress-meter --show-error --ssl-no-revoke "
                           "--output \"/my \"\"app\"\"/ffmpeg-1.zip\" \"http://127.0.0.1:8000/x.zip\""));
}

TEST(BuildCurlDigestCommand, DownloadOptionsWithTimeAndSizeLimits) {
  // The digest fetch is the download command plus a 60 second time limit and a 65536 byte size
  // cap.
  EXPECT_EQ(ffmpeg_setup::BuildCurlDigestCommand(QStringLiteral("/app/ffmpeg/ffmpeg-1.zip.sha256"),
                                                 QStringLiteral("https://h/x.zip.sha256")),
            QStringLiteral("curl --fail --location --no-progress-meter --show-error --ssl-no-revoke "
                           "--proto =https --proto-redir =https --max-time 60 --max-filesize 65536 "
                           "--output \"/app/ffmpeg/ffmpeg-1.zip.sha256\" \"https://h/x.zip.sha256\""));
}

TEST(BuildExpandArchiveCommand, ApostrophesDoubled) {
  // Inside the single-quoted PowerShell strings, each apostrophe in the path is written twice.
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
  // Inner double quotes are doubled here as in the curl commands. Off Windows, the general extract
  // command is exactly this bsdtar one.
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
    // kRelease starts and ends with a slash, so served_ + kRelease + file name is the path the
    // download URL asks the server for.
    ASSERT_TRUE(QDir().mkpath(served_ + kRelease));
    ASSERT_TRUE(test_support::WriteBytes(
        served_ + kRelease + QStringLiteral("ffmpeg-master-latest-linux64-gpl.tar.xz"), body_));
    base_ = server_.Start(served_);
    ASSERT_FALSE(base_.isEmpty());
    // The destination holds an apostrophe, double quotes and spaces. curl writes there only if the
    // quoting survives splitting.
    destination_ = dir_.filePath(QStringLiteral("it's \"my\" app/ffmpeg-100.zip"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(destination_).path()));
  }

  QString Url() const { return ffmpeg_setup::LinuxDownloadURL(base_, QStringLiteral("x86_64")); }

  const QString kRelease = QStringLiteral("/BtbN/FFmpeg-Builds/releases/download/latest/");
  QTemporaryDir dir_;
  // Declared after dir_, so it is destroyed first, before the temporary folder it serves is
  // removed.
  test_support::LocalHttpServer server_;
  QString served_;
  QString base_;
  QString destination_;
  // curl is expected to store these bytes unchanged, and the test compares them exactly.
  const QByteArray body_ = QByteArray("PK\x03\x04") + QByteArray(" not really a zip");
};

TEST_F(CurlDownload, WritesTheArchive) {
  const auto run = test_support::RunCommandLine(
      BuildCurlDownloadCommand(destination_, Url()));
  ASSERT_EQ(run.exitCode, 0) << run.output.constData();
  QFile file(destination_);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), body_);
}

TEST_F(CurlDownload, HttpErrorGivesNonZeroExitAndNoErrorPage) {
  const auto run = test_support::RunCommandLine(
      BuildCurlDownloadCommand(destination_, base_ + QStringLiteral("/missing.zip")));
  // With --fail an HTTP error ends with code 22 and no file is written, so no error page is left
  // where an archive is expected.
  EXPECT_EQ(run.exitCode, 22) << run.output.constData();  // curl's code for an HTTP error
  EXPECT_FALSE(QFile::exists(destination_));
}

TEST_F(CurlDownload, DigestFetchRefusesALargeBody) {
  const QString digest = destination_ + QStringLiteral(".sha256");
  const QString url = ffmpeg_setup::LinuxDigestListURL(Url());
  const QString served = served_ + kRelease + QStringLiteral("checksums.sha256");
  // 64 characters plus a newline make 65 bytes, far under the 65536 byte cap, so this fetch
  // succeeds.
  ASSERT_TRUE(test_support::WriteBytes(served, QByteArray(64, 'a') + '\n'));
  auto run = test_support::RunCommandLine(ffmpeg_setup::BuildCurlDigestCommand(digest, url));
  ASSERT_EQ(run.exitCode, 0) << run.output.constData();
  ASSERT_TRUE(QFile::remove(digest));

  // 65537 bytes is one over the cap, so curl stops with code 63.
  ASSERT_TRUE(test_support::WriteBytes(served, QByteArray(65537, 'a')));
  run = test_support::RunCommandLine(ffmpeg_setup::BuildCurlDigestCommand(digest, url));
  EXPECT_EQ(run.exitCode, 63) << run.output.constData();  // curl's code for a size over the limit
}

TEST_F(CurlDownload, HttpsRestrictionRefusesPlainHttp) {
  // The options of an https download, aimed at a plain http address: curl must refuse it
  // (exit 1, protocol not allowed) rather than reject the options (exit 2).
  QStringList args = platform::SplitCommandLine(
      BuildCurlDownloadCommand(destination_, ffmpeg_setup::LinuxDownloadURL(ffmpeg_setup::kDefaultDownloadBaseURL,
                                                                             QStringLiteral("x86_64"))));
  // The last argument is the address. Swapping in the local http URL keeps every https-only option
  // in place.
  args.last() = Url();
  QString line = args.takeFirst();
  // Each remaining argument is quoted again with QuoteArgument, so the rebuilt line splits back
  // into the same arguments.
  for (const QString& arg : args) line += u' ' + platform::QuoteArgument(arg);
  const auto run = test_support::RunCommandLine(line);
  EXPECT_EQ(run.exitCode, 1) << run.output.constData();
  // curl refuses before any transfer, so no file appears.
  EXPECT_FALSE(QFile::exists(destination_));
}

}  // namespace
