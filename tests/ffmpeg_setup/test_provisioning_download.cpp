// The whole download road through the main window: curl against a server on 127.0.0.1, the
// digest check, bsdtar, the search, the installation and the clean-up.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "provisioning_fixture.h"

namespace provisioning_test {
namespace {

const QString kRoot = QStringLiteral("ffmpeg-master-latest-linux64-gpl/");

// Laid out like the published Linux builds: programs in bin/, manual pages named after them.
QList<ZipEntry> LinuxBuild() {
  return {ZipEntry{kRoot + QStringLiteral("LICENSE.txt"), "license"},
          ZipEntry{kRoot + QStringLiteral("bin/ffmpeg"), kFakeFFmpeg},
          ZipEntry{kRoot + QStringLiteral("bin/ffprobe"), kFakeFFprobe},
          ZipEntry{kRoot + QStringLiteral("man/man1/ffmpeg.1"), "manual"}};
}

// A port on 127.0.0.1 on which nothing listens.
int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return 0;
  }
  ::close(fd);
  return ntohs(address.sin_port);
}

class Download : public ProvisioningTest {};

TEST_F(Download, InstallsRunnableProgramsThenMeasuresMissingDurations) {
  ServeArchive(LinuxBuild());
  // A leftover of an earlier failed download goes with this attempt's clean-up.
  ASSERT_TRUE(QDir().mkpath(Storage().Path()));
  ASSERT_TRUE(
      test_support::WriteBytes(Storage().Child(QStringLiteral("ffmpeg-1600000000.tar.xz")).Path(), "part"));
  const QString source = env_.Sources().Child(QStringLiteral("one.mp3")).Path();
  ASSERT_TRUE(test_support::WriteBytes(source, "not measured yet"));
  project::AudioTrack pending(source, QStringLiteral("one.mp3"));
  project::AudioTrack measured(source, QStringLiteral("one.mp3"));
  measured.DurationMS = 7000;
  Access::Tracks(Window()) = {pending, measured};

  DownloadAndWait();

  ExpectLog(LogUntilFound(kRoot + QStringLiteral("bin/ffmpeg")) +
            QList<LogLine>{
                Exact(QStringLiteral("FFmpeg ready")),
                // Only the pending track is measured, with the installed ffprobe.
                Exact(QStringLiteral("Running: \"%1\" -v quiet -show_entries format=duration -of csv=p=0 \"%2\"")
                          .arg(Storage().Child(QStringLiteral("ffprobe")).NativePath(), source)),
                Exact(QStringLiteral("Exit code: 0, Result: 3.500000"))});
  EXPECT_EQ(Status(), QStringLiteral("FFmpeg ready"));
  EXPECT_FALSE(Window().ProgressIndicator()->Visible());
  EXPECT_EQ(StorageEntries(), (QStringList{QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}));
  const auto kRunnable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                         QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup |
                         QFile::ReadOther | QFile::ExeOther;
  EXPECT_EQ(QFile::permissions(Storage().Child(QStringLiteral("ffmpeg")).Path()), kRunnable);
  EXPECT_EQ(QFile::permissions(Storage().Child(QStringLiteral("ffprobe")).Path()), kRunnable);
  EXPECT_EQ(VersionOf(QStringLiteral("ffmpeg")), QStringLiteral("ffmpeg version fake"));
  EXPECT_EQ(VersionOf(QStringLiteral("ffprobe")), QStringLiteral("ffprobe version fake"));

  EXPECT_TRUE(Access::FFmpegReady(Window()));
  EXPECT_EQ(Access::FFmpegPath(Window()), Storage().Child(QStringLiteral("ffmpeg")).NativePath());
  // The installed ffprobe measured the pending track; the measured one was left alone.
  EXPECT_EQ(Access::Tracks(Window())[0].DurationMS, 3500);
  EXPECT_EQ(Access::Tracks(Window())[1].DurationMS, 7000);

  // From now on the answer needs no search and starts nothing.
  EXPECT_TRUE(Access::EnsureFFmpegReady(Window()));
  EXPECT_TRUE(Access::DownloadShell(Window()).isNull());
}

TEST_F(Download, SecondReadinessCheckWhileDownloadingStartsNoSecondCurl) {
  ServeArchive(LinuxBuild());
  ASSERT_FALSE(Access::EnsureFFmpegReady(Window()));
  const QPointer<platform::ProcessRunner> first = Access::DownloadShell(Window());
  ASSERT_FALSE(first.isNull());
  EXPECT_FALSE(Access::EnsureFFmpegReady(Window()));
  EXPECT_EQ(Access::DownloadShell(Window()), first);
  ExpectLog({Exact(QStringLiteral("Downloading FFmpeg..."))});
  EXPECT_TRUE(Window().ProgressIndicator()->Visible());

  ASSERT_TRUE(test_support::WaitUntil([&] { return Access::DownloadShell(Window()).isNull(); }));
  EXPECT_EQ(LogLines().count(QStringLiteral("Downloading FFmpeg...")), 1);
  EXPECT_EQ(Status(), QStringLiteral("FFmpeg ready"));
}

// A download that fails: the exact log, the status line, nothing installed, nothing left behind.
class DownloadFailure : public ProvisioningTest {
 protected:
  void ExpectFailed(const QList<LogLine>& log) {
    ExpectLog(log);
    EXPECT_EQ(Status(), log.last().text);
    EXPECT_FALSE(Window().ProgressIndicator()->Visible());
    EXPECT_FALSE(Access::FFmpegReady(Window()));
    EXPECT_TRUE(Access::FFmpegPath(Window()).isEmpty());
    EXPECT_TRUE(Access::DownloadDestination(Window()).IsNull());
    EXPECT_EQ(StorageEntries(), QStringList());
  }
  QString DigestFile() const { return ArchivePath() + QStringLiteral(".sha256"); }
};

TEST_F(DownloadFailure, HttpErrorStatus) {
  // A file of the archive's name, left from a download in the same second, goes before curl
  // starts; curl itself writes nothing on an error status.
  ASSERT_TRUE(QDir().mkpath(Storage().Path()));
  ASSERT_TRUE(test_support::WriteBytes(QDir::fromNativeSeparators(ArchivePath()), "stale"));
  DownloadAndWait();
  ExpectFailed({Exact(QStringLiteral("Downloading FFmpeg...")),
                Exact(QStringLiteral("FFmpeg download failed (exit code 22)"))});
}

TEST_F(DownloadFailure, ConnectionRefused) {
  const int port = ClosedPort();
  ASSERT_NE(port, 0);
  UseDownloadHost(QStringLiteral("http://127.0.0.1:%1").arg(port));
  DownloadAndWait();
  ExpectFailed({Exact(QStringLiteral("Downloading FFmpeg...")),
                Exact(QStringLiteral("FFmpeg download failed (exit code 7)"))});
}

TEST_F(DownloadFailure, BodyIsNotAnArchive) {
  ServeBytes("<html>This is not an archive</html>\n");
  DownloadAndWait();
  ExpectFailed(
      {Exact(QStringLiteral("Downloading FFmpeg...")),
       Exact(QStringLiteral("Download complete. Extracting FFmpeg...")), Exact(ExtractingLine()),
       Exact(QStringLiteral("Extraction failed with exit code: 1")),
       Exact(QStringLiteral("Shell result: bsdtar: Error opening archive: Unrecognized archive format")),
       Exact(QStringLiteral("Unable to prepare the FFmpeg binary."))});
}

TEST_F(DownloadFailure, ChecksumMismatch) {
  ServeArchive(LinuxBuild());
  const QByteArray actual = Sha256Hex(test_support::ReadBytes(ServedArchive()));
  const QByteArray published = Sha256Hex("some other archive");
  ServeDigest(published.toUpper());
  DownloadAndWait();
  ExpectFailed({Exact(QStringLiteral("Downloading FFmpeg...")),
                Exact(QStringLiteral("Download complete. Extracting FFmpeg...")),
                Exact(QStringLiteral("FFmpeg checksum mismatch: expected %1, got %2")
                          .arg(QString::fromLatin1(published), QString::fromLatin1(actual))),
                Exact(QStringLiteral("Unable to prepare the FFmpeg binary."))});
}

TEST_F(DownloadFailure, DigestNotPublished) {
  ServeArchive(LinuxBuild());
  StopServingDigest();
  DownloadAndWait();
  ExpectFailed({Exact(QStringLiteral("Downloading FFmpeg...")),
                Exact(QStringLiteral("Download complete. Extracting FFmpeg...")),
                Exact(QStringLiteral("FFmpeg checksum download failed (exit code 22)")),
                Exact(QStringLiteral("Unable to prepare the FFmpeg binary."))});
}

// The list names other builds only, or only a similar name.
TEST_F(DownloadFailure, DigestListWithoutTheArchive) {
  ServeArchive(LinuxBuild());
  const QByteArray digest = Sha256Hex(test_support::ReadBytes(ServedArchive()));
  ServeDigestList(Sha256Hex("arm64 build") + "  ffmpeg-master-latest-linuxarm64-gpl.tar.xz\n" + digest +
                  "  ffmpeg-master-latest-linux64-gpl.tar.xz.old\n");
  DownloadAndWait();
  ExpectFailed({Exact(QStringLiteral("Downloading FFmpeg...")),
                Exact(QStringLiteral("Download complete. Extracting FFmpeg...")),
                Exact(QStringLiteral("FFmpeg checksum list has no line for "
                                     "ffmpeg-master-latest-linux64-gpl.tar.xz: ") +
                      DigestFile()),
                Exact(QStringLiteral("Unable to prepare the FFmpeg binary."))});
}

// An archive cut short, published with the digest of what was cut.
TEST_F(DownloadFailure, TruncatedArchive) {
  ServeArchive(LinuxBuild());
  const QByteArray whole = test_support::ReadBytes(ServedArchive());
  ServeBytes(whole.left(whole.size() / 2));
  DownloadAndWait();
  ExpectFailed({Exact(QStringLiteral("Downloading FFmpeg...")),
                Exact(QStringLiteral("Download complete. Extracting FFmpeg...")), Exact(ExtractingLine()),
                Exact(QStringLiteral("Extraction failed with exit code: 1")),
                Matching(QStringLiteral("Shell result: bsdtar: .*")),
                Exact(QStringLiteral("Unable to prepare the FFmpeg binary."))});
}

// A bin/ffmpeg that is no program: a link (to a real program outside) or a folder.
TEST_F(DownloadFailure, FFmpegThatIsALinkOrAFolder) {
  const QString sentinel = env_.Root().Child(QStringLiteral("sentinel")).Path();
  ASSERT_TRUE(test_support::WriteBytes(sentinel, kFakeFFmpeg));
  for (const ZipEntry& ffmpeg :
       {ZipEntry{kRoot + QStringLiteral("bin/ffmpeg"), sentinel.toUtf8(), true},
        ZipEntry{kRoot + QStringLiteral("bin/ffmpeg"), {}, false, true}}) {
    ServeArchive({ffmpeg, ZipEntry{kRoot + QStringLiteral("bin/ffprobe"), kFakeFFprobe}});
    Window().LogTextArea()->SetText(QString());
    DownloadAndWait();
    ExpectFailed({Exact(QStringLiteral("Downloading FFmpeg...")),
                  Exact(QStringLiteral("Download complete. Extracting FFmpeg...")), Exact(ExtractingLine()),
                  Exact(QStringLiteral("Could not find ffmpeg in extracted files")),
                  Exact(QStringLiteral("Unable to prepare the FFmpeg binary."))});
    EXPECT_EQ(test_support::ReadBytes(sentinel), kFakeFFmpeg);
  }
}

// What curl wrote before the transfer broke goes at once, not with a later attempt.
TEST_F(DownloadFailure, BrokenTransferRemovesItsPartialArchive) {
  QString archive;
  {
    test_support::StallingServer stalling;
    ASSERT_GT(stalling.Port(), 0);
    UseDownloadHost(stalling.BaseURL());
    ASSERT_FALSE(Access::EnsureFFmpegReady(Window()));
    archive = Access::DownloadDestination(Window()).Path();
    ASSERT_TRUE(test_support::WaitUntil([&] { return QFileInfo(archive).size() >= 8192; }));
  }  // The server goes away mid-transfer.
  ASSERT_TRUE(test_support::WaitUntil([&] { return Access::DownloadShell(Window()).isNull(); }));
  ExpectFailed({Exact(QStringLiteral("Downloading FFmpeg...")),
                Exact(QStringLiteral("FFmpeg download failed (exit code 18)"))});
  EXPECT_FALSE(QFileInfo::exists(archive));
}

// A processor with no published build: nothing is fetched, the system's packages are named.
TEST_F(DownloadFailure, ProcessorWithoutABuild) {
  ServeArchive(LinuxBuild());
  ffmpeg_setup::SetDownloadProcessorForTesting(QStringLiteral("riscv64"));
  EXPECT_FALSE(Access::EnsureFFmpegReady(Window()));
  EXPECT_TRUE(Access::DownloadShell(Window()).isNull());
  ExpectFailed({Exact(QStringLiteral("No FFmpeg download for this processor (riscv64). "
                                     "Install FFmpeg from the system's packages.")),
                Exact(QStringLiteral("Unable to prepare the FFmpeg binary."))});
}

TEST_F(DownloadFailure, ArchiveWithoutFFmpeg) {
  ServeArchive({ZipEntry{kRoot + QStringLiteral("bin/ffprobe"), kFakeFFprobe},
                ZipEntry{kRoot + QStringLiteral("bin/ffmpeg.txt"), "not it"}});
  DownloadAndWait();
  ExpectFailed({Exact(QStringLiteral("Downloading FFmpeg...")),
                Exact(QStringLiteral("Download complete. Extracting FFmpeg...")), Exact(ExtractingLine()),
                Exact(QStringLiteral("Could not find ffmpeg in extracted files")),
                Exact(QStringLiteral("Unable to prepare the FFmpeg binary."))});
}

// An archive whose ffmpeg has no ffprobe file beside it installs nothing: none at all, one
// elsewhere in the tree, a folder or a link (to a real program outside) of that name.
TEST_F(DownloadFailure, ArchiveWithoutFFprobeBesideFFmpeg) {
  const QString sentinel = env_.Root().Child(QStringLiteral("sentinel")).Path();
  ASSERT_TRUE(test_support::WriteBytes(sentinel, kFakeFFprobe));
  const ZipEntry ffmpeg{kRoot + QStringLiteral("bin/ffmpeg"), kFakeFFmpeg};
  for (const QList<ZipEntry>& entries :
       {QList<ZipEntry>{ffmpeg, ZipEntry{kRoot + QStringLiteral("LICENSE.txt"), "license"}},
        QList<ZipEntry>{ffmpeg, ZipEntry{kRoot + QStringLiteral("tools/ffprobe"), kFakeFFprobe}},
        QList<ZipEntry>{ffmpeg, ZipEntry{kRoot + QStringLiteral("bin/ffprobe"), {}, false, true}},
        QList<ZipEntry>{ffmpeg, ZipEntry{kRoot + QStringLiteral("bin/ffprobe"), sentinel.toUtf8(), true}}}) {
    ServeArchive(entries);
    Window().LogTextArea()->SetText(QString());
    DownloadAndWait();
    ExpectFailed(LogUntilFound(kRoot + QStringLiteral("bin/ffmpeg")) +
                 QList<LogLine>{Exact(QStringLiteral("Could not find ffprobe beside ffmpeg in extracted files")),
                                Exact(QStringLiteral("Unable to prepare the FFmpeg binary."))});
    EXPECT_EQ(env_.debugLines, QStringList());
    EXPECT_EQ(test_support::ReadBytes(sentinel), kFakeFFprobe);
  }
}

// The copy into the storage folder fails: ffmpeg is not installed without its ffprobe, what
// was there stays, and no temporary copy is left. Here a folder stands where ffprobe belongs,
// beside an ffmpeg of an earlier, incomplete installation, which is never adopted.
TEST_F(DownloadFailure, FailedInstallationLeavesNoFFmpegBehind) {
  ASSERT_TRUE(QDir().mkpath(Storage().Path() + QStringLiteral("/ffprobe/bin")));
  const QString earlier = Storage().Child(QStringLiteral("ffmpeg")).Path();
  ASSERT_TRUE(test_support::WriteBytes(earlier, "earlier ffmpeg"));
  ASSERT_TRUE(QFile::setPermissions(earlier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  ServeArchive(LinuxBuild());
  for (int attempt = 1; attempt <= 2; ++attempt) {
    Window().LogTextArea()->SetText(QString());
    env_.debugLines.clear();
    DownloadAndWait();
    ExpectLog(LogUntilFound(kRoot + QStringLiteral("bin/ffmpeg")) +
              QList<LogLine>{Exact(QStringLiteral("Unable to prepare the FFmpeg binary."))});
    EXPECT_EQ(Status(), QStringLiteral("Unable to prepare the FFmpeg binary."));
    ASSERT_EQ(env_.debugLines.size(), 1);
    EXPECT_TRUE(env_.debugLines[0].startsWith(QStringLiteral("Unable to move FFmpeg: cannot rename ")))
        << env_.debugLines[0].toStdString();
    EXPECT_FALSE(Access::FFmpegReady(Window()));
    EXPECT_TRUE(Access::FFmpegPath(Window()).isEmpty());
    EXPECT_EQ(StorageEntries(), (QStringList{QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}));
    EXPECT_EQ(test_support::ReadBytes(earlier), QByteArray("earlier ffmpeg"));
    EXPECT_TRUE(Storage().Child(QStringLiteral("ffprobe")).IsFolder());
  }
}

// A storage folder holding an ffmpeg without ffprobe, as an interrupted installation of an
// earlier version left it: the next start downloads, and the installation completes the pair.
TEST_F(Download, IncompleteEarlierCopyIsReplacedByAWholeInstallation) {
  const QString earlier = Storage().Child(QStringLiteral("ffmpeg")).Path();
  ASSERT_TRUE(QDir().mkpath(Storage().Path()));
  ASSERT_TRUE(test_support::WriteBytes(earlier, "earlier ffmpeg"));
  ASSERT_TRUE(QFile::setPermissions(earlier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  // A temporary copy that a stopped installation left goes with the clean-up.
  ASSERT_TRUE(test_support::WriteBytes(Storage().Child(QStringLiteral("ffmpeg-install-1-ffprobe")).Path(), "x"));
  ServeArchive(LinuxBuild());
  DownloadAndWait();
  EXPECT_EQ(Status(), QStringLiteral("FFmpeg ready"));
  EXPECT_EQ(Access::FFmpegPath(Window()), Storage().Child(QStringLiteral("ffmpeg")).NativePath());
  EXPECT_EQ(StorageEntries(), (QStringList{QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}));
  EXPECT_EQ(VersionOf(QStringLiteral("ffmpeg")), QStringLiteral("ffmpeg version fake"));
  EXPECT_EQ(VersionOf(QStringLiteral("ffprobe")), QStringLiteral("ffprobe version fake"));
}

TEST_F(DownloadFailure, ParentFolderEntryIsRefused) {
  ServeArchive({ZipEntry{QStringLiteral("bin/ffmpeg"), kFakeFFmpeg},
                ZipEntry{QStringLiteral("bin/ffprobe"), kFakeFFprobe},
                ZipEntry{QStringLiteral("../escaped.txt"), "outside"}});
  DownloadAndWait();
  ExpectFailed({Exact(QStringLiteral("Downloading FFmpeg...")),
                Exact(QStringLiteral("Download complete. Extracting FFmpeg...")), Exact(ExtractingLine()),
                Exact(QStringLiteral("Extraction failed with exit code: 1")),
                Matching(QStringLiteral("Shell result: .*escaped\\.txt: Path contains '\\.\\.'.*")),
                Exact(QStringLiteral("bsdtar: Error exit delayed from previous errors.")),
                Exact(QStringLiteral("Unable to prepare the FFmpeg binary."))});
  EXPECT_FALSE(QFileInfo::exists(env_.AppData().Child(QStringLiteral("escaped.txt")).Path()));
}

// Archives whose contents are unusual but that still hold a usable ffmpeg.
struct ContentsCase {
  const char* name;
  QList<ZipEntry> entries;
  QString foundAt;        // Relative to the extraction folder.
  QStringList installed;  // What the storage folder holds afterwards.
};

class ArchiveContents : public ProvisioningTest, public ::testing::WithParamInterface<ContentsCase> {};

TEST_P(ArchiveContents, InstallsWhatIsThere) {
  // The target of the link named ffmpeg, outside the storage folder.
  const QString sentinel = env_.Root().Child(QStringLiteral("sentinel")).Path();
  ASSERT_TRUE(test_support::WriteBytes(sentinel, kFakeFFmpeg));
  ServeArchive(GetParam().entries);
  DownloadAndWait();
  ExpectLog(LogUntilFound(GetParam().foundAt) + QList<LogLine>{Exact(QStringLiteral("FFmpeg ready"))});
  EXPECT_EQ(Status(), QStringLiteral("FFmpeg ready"));
  EXPECT_EQ(StorageEntries(), GetParam().installed);
  EXPECT_EQ(VersionOf(QStringLiteral("ffmpeg")), QStringLiteral("ffmpeg version fake"));
  EXPECT_TRUE(Access::FFmpegReady(Window()));
  EXPECT_EQ(test_support::ReadBytes(sentinel), kFakeFFmpeg);
}

INSTANTIATE_TEST_SUITE_P(
    Provisioning, ArchiveContents,
    ::testing::Values(
        // Matched without regard to case, however deep; installed under the platform's names.
        ContentsCase{"UpperCaseDeepInTheTree",
                     {ZipEntry{QStringLiteral("a/b/c/d/FFMPEG"), kFakeFFmpeg},
                      ZipEntry{QStringLiteral("a/b/c/d/FFPROBE"), kFakeFFprobe}},
                     QStringLiteral("a/b/c/d/FFMPEG"),
                     {QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}},
        // Links are never followed: neither a loop nor a link named ffmpeg that leads out.
        ContentsCase{
            "SymlinkLoop",
            {ZipEntry{QStringLiteral("a/ffmpeg"), "../../../../sentinel", true},
             ZipEntry{QStringLiteral("a/loop"), ".", true}, ZipEntry{QStringLiteral("a/ping"), "pong", true},
             ZipEntry{QStringLiteral("a/pong"), "ping", true},
             ZipEntry{QStringLiteral("a/zz/ffmpeg"), kFakeFFmpeg},
             ZipEntry{QStringLiteral("a/zz/ffprobe"), kFakeFFprobe}},
            QStringLiteral("a/zz/ffmpeg"),
            {QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}}),
    [](const auto& info) { return std::string(info.param.name); });

// A failure that escapes the last step still reaches the status line, and the download ends.
TEST_F(Download, FailureInTheLastStepShowsOnTheStatusLine) {
  ServeArchive(LinuxBuild());
  // A track whose path no file item accepts: measuring it after the installation throws.
  const QString broken = env_.Sources().Path() + QStringLiteral("/a") + QChar(u'\0') + QStringLiteral("b.mp3");
  Access::Tracks(Window()) = {project::AudioTrack(broken, QStringLiteral("b.mp3"))};
  DownloadAndWait();
  const QString failure = QStringLiteral("OnFFmpegDownloadCompleted error: Not a path: the text holds a NUL character");
  EXPECT_EQ(LogLines().mid(LogLines().size() - 2),
            (QStringList{QStringLiteral("FFmpeg ready"), failure}));
  EXPECT_EQ(Status(), failure);
  EXPECT_EQ(env_.debugLines, QStringList{failure});
  EXPECT_FALSE(Window().ProgressIndicator()->Visible());
  EXPECT_TRUE(Access::FFmpegReady(Window()));
  EXPECT_EQ(StorageEntries(), (QStringList{QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}));
}

// When curl ends with 0 but its archive is gone.
TEST_F(Download, MissingArchiveAfterCurl) {
  Access::DownloadDestination(Window()) = Storage().Child(QStringLiteral("ffmpeg-1.tar.xz"));
  Access::OnFFmpegDownloadCompleted(Window(), nullptr);
  ExpectLog({Exact(QStringLiteral("Download destination unavailable."))});
  EXPECT_TRUE(Access::DownloadDestination(Window()).IsNull());
  EXPECT_FALSE(Access::FFmpegReady(Window()));
}

}  // namespace
}  // namespace provisioning_test
