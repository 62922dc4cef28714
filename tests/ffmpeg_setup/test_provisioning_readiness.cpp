// Finding FFmpeg, the storage folder, curl missing, the clean-up of leftovers and ending a
// download at shut-down, through the main window.

#include "ffmpeg_setup/gui/ffmpeg_download.h"
#include "provisioning_fixture.h"
#include "support/local_servers.h"

namespace provisioning_test {
namespace {

class Readiness : public ProvisioningTest {};

class ReadinessWithResources : public ProvisioningTest {
 protected:
  // Passing true to the base puts a runnable ffmpeg in the resources folder, which the test below
  // expects to be adopted as it stands.
  ReadinessWithResources() : ProvisioningTest(true) {}
};

// A complete copy in the resources folder ends the check before the storage folder is looked up,
// so that folder is never created, no download process exists and neither the log nor the debug
// output gets a line.
TEST_F(ReadinessWithResources, CopyInResourcesIsAdoptedWithoutTouchingStorage) {
  EXPECT_TRUE(Access::EnsureFFmpegReady(Window()));
  EXPECT_EQ(Access::FFmpegPath(Window()), env_.Resources().Child(QStringLiteral("ffmpeg")).NativePath());
  EXPECT_TRUE(Access::FFmpegReady(Window()));
  EXPECT_FALSE(Storage().Exists());
  EXPECT_TRUE(Access::DownloadShell(Window()).isNull());
  EXPECT_EQ(LogLines(), QStringList());
  EXPECT_EQ(env_.debugLines, QStringList());
}

// Where the readiness check finds FFmpeg: the first place, in order, holding a complete pair.
// An incomplete copy is passed over, and with no complete pair anywhere the download starts.
struct PlaceCase {
  // Used as the test's name suffix and by PrintTo, so it must be a valid test name with no spaces.
  const char* name;
  // "<place>/<program>:x" (runnable) or ":-" (not runnable), or "<place>/<program>/" (a folder);
  // the places are "resources", "storage" and "path" (a folder of the program search path).
  std::vector<const char*> layout;
  // When this is "download", the layout holds no complete runnable pair in any place.
  const char* found;  // The place whose ffmpeg is adopted, or "download".
};

// Lets GoogleTest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class ReadinessPlaces : public ProvisioningTest, public ::testing::WithParamInterface<PlaceCase> {
 protected:
  // Any place other than "resources" or "storage" maps to the fake usr/bin under the test root, so
  // "path" and a misspelt place both land there.
  QString Folder(const QString& place) {
    if (place == QStringLiteral("resources")) return env_.Resources().Path();
    if (place == QStringLiteral("storage")) return Storage().Path();
    return env_.Root().Path() + QStringLiteral("/usr/bin");
  }
};

TEST_P(ReadinessPlaces, OnlyACompletePairCounts) {
  // Limiting the search path to the fake usr/bin keeps a real FFmpeg installed on the machine from
  // being found.
  env_.searchPath = {Folder(QStringLiteral("path"))};
  QStringList made;
  for (const char* text : GetParam().layout) {
    const QString entry = QString::fromUtf8(text);
    // For "storage/ffprobe:-" the first section is "storage" and the rest "ffprobe:-", cut at ':'
    // to "ffprobe", giving Storage().Path() + "/ffprobe"; for "resources/ffprobe/" no colon is
    // present, so the path keeps its trailing slash.
    const QString path = Folder(entry.section(u'/', 0, 0)) + u'/' + entry.section(u'/', 1).section(u':', 0, 0);
    // Remembered so the end of the test can check that no entry, complete or not, was deleted.
    made << path;
    if (entry.endsWith(u'/')) {
      // The folder gets a bin child, so the program name is taken by a non-empty folder rather
      // than a file.
      ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/bin")));
      continue;
    }
    // The parent may be the storage folder, which does not exist yet.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(test_support::WriteBytes(path, path.endsWith(QStringLiteral("ffprobe")) ? kFakeFFprobe : kFakeFFmpeg));
    // Only ":x" gets owner execute; ":-" leaves the file readable and writable but not runnable.
    ASSERT_TRUE(QFile::setPermissions(path, entry.endsWith(QStringLiteral(":x"))
                                                ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                : QFile::ReadOwner | QFile::WriteOwner));
  }

  const QString found = QString::fromUtf8(GetParam().found);
  if (found == QStringLiteral("download")) {
    // No complete pair was found, so the check falls through to curl, which fails; FFmpeg stays
    // not ready and no path is kept.
    DownloadAndWait();
    ExpectLog({Exact(QStringLiteral("Downloading FFmpeg...")),
               Exact(QStringLiteral("FFmpeg download failed (exit code 22)"))});
    EXPECT_FALSE(Access::FFmpegReady(Window()));
    EXPECT_TRUE(Access::FFmpegPath(Window()).isEmpty());
  } else {
    EXPECT_TRUE(Access::EnsureFFmpegReady(Window()));
    EXPECT_EQ(Access::FFmpegPath(Window()), QDir::toNativeSeparators(Folder(found) + QStringLiteral("/ffmpeg")));
    EXPECT_TRUE(Access::DownloadShell(Window()).isNull());
    EXPECT_EQ(LogLines(), QStringList());
  }
  // The storage folder was reached (and made) unless the resources folder had a pair; the
  // incomplete copies are left as they are.
  EXPECT_EQ(Storage().IsFolder(), found != QStringLiteral("resources"));
  // Incomplete copies are passed over, not cleaned away, so every made entry still exists.
  for (const QString& path : made) EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

// Order in each layout does not matter; the expected place follows resources, then storage, then
// the search path. ResourcesFFprobeNotRunnable, for one, has a runnable ffmpeg but a non-runnable
// ffprobe in resources, nothing in storage and a complete pair on the path, so "path" wins.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadinessPlaces,
    ::testing::Values(
        PlaceCase{"ResourcesPair", {"resources/ffmpeg:x", "resources/ffprobe:x", "path/ffmpeg:x",
                                    "path/ffprobe:x"}, "resources"},
        PlaceCase{"StoragePair", {"storage/ffmpeg:x", "storage/ffprobe:x", "path/ffmpeg:x", "path/ffprobe:x"},
                  "storage"},
        PlaceCase{"ResourcesWithoutFFprobe", {"resources/ffmpeg:x", "storage/ffmpeg:x", "storage/ffprobe:x"},
                  "storage"},
        PlaceCase{"ResourcesFFprobeNotRunnable", {"resources/ffmpeg:x", "resources/ffprobe:-", "path/ffmpeg:x",
                                                  "path/ffprobe:x"}, "path"},
        PlaceCase{"ResourcesFFprobeIsAFolder", {"resources/ffmpeg:x", "resources/ffprobe/", "storage/ffmpeg:x",
                                                "storage/ffprobe:x"}, "storage"},
        PlaceCase{"StorageWithoutFFprobe", {"storage/ffmpeg:x"}, "download"},
        PlaceCase{"StorageFFprobeNotRunnable", {"storage/ffmpeg:x", "storage/ffprobe:-", "path/ffmpeg:x",
                                                "path/ffprobe:x"}, "path"},
        PlaceCase{"StorageFFprobeIsAFolder", {"storage/ffmpeg:x", "storage/ffprobe/"}, "download"},
        PlaceCase{"StorageFFmpegNotRunnable", {"storage/ffmpeg:-", "storage/ffprobe:x"}, "download"},
        PlaceCase{"NoCompletePairAnywhere", {"resources/ffprobe:x", "storage/ffmpeg:x", "path/ffmpeg:x"},
                  "download"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets PATH for the life of the object.
class ScopedPath final {
 public:
  // The old PATH is read before it is replaced, so the destructor can put it back.
  explicit ScopedPath(const QString& path) : saved_(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
  ~ScopedPath() { qputenv("PATH", saved_); }
  // Copying is removed so PATH is restored once, by the one object that saved it.
  ScopedPath(const ScopedPath&) = delete;
  ScopedPath& operator=(const ScopedPath&) = delete;

 private:
  QByteArray saved_;
};

// PATH points at the sources folder, which holds no curl, so launching curl fails; the inner scope
// restores PATH before anything else runs.
TEST_F(Readiness, NoCurlOnTheSearchPath) {
  {
    const ScopedPath noCurl(env_.Sources().Path());
    EXPECT_FALSE(Access::EnsureFFmpegReady(Window()));
  }
  ExpectLog({Exact(QStringLiteral("Downloading FFmpeg...")),
             Exact(QStringLiteral("Unable to start FFmpeg download: Program not found: curl"))});
  // The failure reaches the status label as well as the log, the progress indicator is hidden, and
  // neither a process nor a destination is kept, while the storage folder is made and stays empty.
  EXPECT_EQ(Status(), QStringLiteral("Unable to start FFmpeg download: Program not found: curl"));
  EXPECT_FALSE(Window().ProgressIndicator()->Visible());
  EXPECT_TRUE(Access::DownloadShell(Window()).isNull());
  EXPECT_TRUE(Access::DownloadDestination(Window()).IsNull());
  EXPECT_TRUE(Storage().IsFolder());
  EXPECT_EQ(StorageEntries(), QStringList());
}

TEST_F(Readiness, NoUsableStorageFolder) {
  // A file where the storage folder belongs.
  ASSERT_TRUE(QDir().mkpath(env_.AppData().Path()));
  // A plain file at the storage path makes the folder lookup fail with "not a folder".
  ASSERT_TRUE(test_support::WriteBytes(Storage().Path(), "in the way"));
  const QString error =
      QStringLiteral("GetFFmpegStorageFolder error: not a folder: ") + Storage().NativePath();
  // Two calls show that the failure is not remembered: each call retries the lookup and reports
  // again.
  for (int call = 1; call <= 2; ++call) {
    EXPECT_FALSE(Access::EnsureFFmpegReady(Window()));
    EXPECT_TRUE(Access::DownloadShell(Window()).isNull());
    EXPECT_EQ(Status(), QStringLiteral("Unable to access application data to download FFmpeg."));
  }
  ExpectLog({Exact(QStringLiteral("Unable to access application data to download FFmpeg.")),
             Exact(QStringLiteral("Unable to access application data to download FFmpeg."))});
  // Two calls give four identical debug lines, so each call hits the storage error twice.
  EXPECT_EQ(env_.debugLines, QStringList(4, error));
  // The file in the way is neither removed nor overwritten.
  EXPECT_EQ(test_support::ReadBytes(Storage().Path()), QByteArray("in the way"));
}

// A folder of the program search path holding both programs, as a system package installs them.
class ReadinessOnSearchPath : public ProvisioningTest {
 protected:
  // Writes both fake programs, runnable by everyone, and returns ffmpeg's native path, the form
  // FFmpegPath is compared in.
  QString MakePrograms(const QString& folder) {
    EXPECT_TRUE(QDir().mkpath(folder));
    for (const auto& [name, script] : {std::pair{QStringLiteral("ffmpeg"), kFakeFFmpeg},
                                       std::pair{QStringLiteral("ffprobe"), kFakeFFprobe}}) {
      const QString path = folder + u'/' + name;
      EXPECT_TRUE(test_support::WriteBytes(path, script));
      EXPECT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ExeGroup | QFile::ExeOther));
    }
    return QDir::toNativeSeparators(folder + QStringLiteral("/ffmpeg"));
  }
};

TEST_F(ReadinessOnSearchPath, SystemCopyIsUsedWhereItIs) {
  // This folder has only ffmpeg, runnable by its owner, and comes before usr/bin on the search
  // path, as does an empty entry; neither holds a pair, so the usr/bin copy is chosen.
  const QString onlyFFmpeg = env_.Root().Path() + QStringLiteral("/usr/local/bin");
  ASSERT_TRUE(QDir().mkpath(onlyFFmpeg));
  ASSERT_TRUE(test_support::WriteBytes(onlyFFmpeg + QStringLiteral("/ffmpeg"), kFakeFFmpeg));
  ASSERT_TRUE(QFile::setPermissions(onlyFFmpeg + QStringLiteral("/ffmpeg"), QFile::ReadOwner | QFile::ExeOwner));
  const QString system = MakePrograms(env_.Root().Path() + QStringLiteral("/usr/bin"));
  env_.searchPath = {QString(), onlyFFmpeg, env_.Root().Path() + QStringLiteral("/usr/bin")};

  EXPECT_TRUE(Access::EnsureFFmpegReady(Window()));
  EXPECT_EQ(Access::FFmpegPath(Window()), system);
  EXPECT_TRUE(Access::DownloadShell(Window()).isNull());
  EXPECT_EQ(LogLines(), QStringList());
  // Nothing was copied: the storage folder, reached first, stays empty.
  EXPECT_EQ(StorageEntries(), QStringList());
  // Nothing was copied beside the executable either: the application folder holds only the
  // resources folder.
  EXPECT_EQ(QDir(env_.AppFolder().Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("resources")});
}

// Storage and the search path both hold complete pairs; storage is checked first and wins.
TEST_F(ReadinessOnSearchPath, StorageCopyComesFirst) {
  env_.searchPath = {env_.Root().Path() + QStringLiteral("/usr/bin")};
  MakePrograms(env_.searchPath.first());
  const QString stored = MakePrograms(Storage().Path());
  EXPECT_TRUE(Access::EnsureFFmpegReady(Window()));
  EXPECT_EQ(Access::FFmpegPath(Window()), stored);
}

// A data folder that cannot be had does not keep the system's FFmpeg from being used.
TEST_F(ReadinessOnSearchPath, FoundWithoutAStorageFolder) {
  // The storage lookup fails once, leaving one debug line but no log line, and the search path is
  // still checked.
  ASSERT_TRUE(QDir().mkpath(env_.AppData().Path()));
  ASSERT_TRUE(test_support::WriteBytes(Storage().Path(), "in the way"));
  env_.searchPath = {env_.Root().Path() + QStringLiteral("/usr/bin")};
  const QString system = MakePrograms(env_.searchPath.first());
  EXPECT_TRUE(Access::EnsureFFmpegReady(Window()));
  EXPECT_EQ(Access::FFmpegPath(Window()), system);
  EXPECT_EQ(LogLines(), QStringList());
  EXPECT_EQ(env_.debugLines,
            QStringList{QStringLiteral("GetFFmpegStorageFolder error: not a folder: ") + Storage().NativePath()});
}

// With Debian's FFmpeg on the search path, the window opens ready: no download, nothing made
// beside the executable.
TEST(ReadinessAtOpening, SystemFFmpegOnTheSearchPath) {
  // Passing false leaves the resources folder empty, as checked at the end.
  test_support::TestEnvironment env(false);
  // Uses the machine's real ffmpeg, so the test needs one installed and fails outright otherwise.
  const QString system = test_support::SystemProgram(QStringLiteral("ffmpeg"));
  ASSERT_FALSE(system.isEmpty());
  env.searchPath = {QFileInfo(system).path()};
  // Constructing the window runs the readiness check, which writes the two log lines checked
  // below.
  winMain window;
  EXPECT_EQ(project::SplitLines(window.LogTextArea()->Text()),
            (QStringList{QStringLiteral("Checking FFmpeg..."), QStringLiteral("FFmpeg ready")}));
  EXPECT_EQ(window.StatusLabel()->Text(), QStringLiteral("FFmpeg ready"));
  EXPECT_EQ(Access::FFmpegPath(window), QDir::toNativeSeparators(system));
  EXPECT_TRUE(Access::DownloadShell(window).isNull());
  EXPECT_EQ(QDir(env.AppFolder().Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("resources")});
  EXPECT_TRUE(QDir(env.Resources().Path()).isEmpty());
  EXPECT_EQ(env.debugLines, QStringList());
}

// Which entries of the storage folder the clean-up removes.
TEST_F(Readiness, CleanupRemovesLeftoversByName) {
  // Of the entries made below, the clean-up removes the ffmpeg-extract ones (a folder, a file and
  // a folder link), FFMPEG-OLD.ZIP, ffmpeg-1.tar.xz and ffmpeg-1.zip.sha256, and keeps ffmpeg.zip,
  // ffmpeg-notes.txt, the two programs and other.zip.
  ASSERT_TRUE(QDir().mkpath(Storage().Path()));
  const QString storage = Storage().Path() + u'/';
  const QString outside = env_.Sources().Child(QStringLiteral("keep.txt")).Path();
  ASSERT_TRUE(test_support::WriteBytes(outside, "keep"));
  ASSERT_TRUE(QDir().mkpath(storage + QStringLiteral("ffmpeg-extract-1/bin")));
  // A file link inside an extract folder checks that removing the folder does not follow the link
  // to the file outside.
  ASSERT_TRUE(QFile::link(outside, storage + QStringLiteral("ffmpeg-extract-1/bin/link")));
  // A link to a whole folder, named like an extract folder, is removed as a link and the sources
  // folder survives.
  ASSERT_TRUE(QFile::link(env_.Sources().Path(), storage + QStringLiteral("ffmpeg-extract-2")));
  for (const QString& name :
       {QStringLiteral("ffmpeg-extract-1/bin/ffmpeg"), QStringLiteral("ffmpeg-extract-file"),
        QStringLiteral("FFMPEG-OLD.ZIP"), QStringLiteral("ffmpeg-1.tar.xz"),
        QStringLiteral("ffmpeg-1.zip.sha256"), QStringLiteral("ffmpeg.zip"),
        QStringLiteral("ffmpeg-notes.txt"), QStringLiteral("ffmpeg"), QStringLiteral("ffprobe"),
        QStringLiteral("other.zip")}) {
    ASSERT_TRUE(test_support::WriteBytes(storage + name, "x")) << name.toStdString();
  }

  Access::CleanupStaleFFmpegArtifacts(Window());

  EXPECT_EQ(StorageEntries(), (QStringList{QStringLiteral("ffmpeg"), QStringLiteral("ffmpeg-notes.txt"),
                                           QStringLiteral("ffmpeg.zip"), QStringLiteral("ffprobe"),
                                           QStringLiteral("other.zip")}));
  // Links were removed, never what they lead to.
  EXPECT_EQ(test_support::ReadBytes(outside), QByteArray("keep"));
  EXPECT_TRUE(env_.Sources().IsFolder());
  EXPECT_EQ(LogLines(), QStringList());
}

TEST_F(Readiness, ShutdownEndsCurlAndRemovesThePartialArchive) {
  // The server sends data without finishing, so curl stays running until it is ended.
  test_support::StallingServer stalling;
  ASSERT_GT(stalling.Port(), 0);
  UseDownloadHost(stalling.BaseURL());

  ASSERT_FALSE(Access::EnsureFFmpegReady(Window()));
  const QPointer<platform::ProcessRunner> runner = Access::DownloadShell(Window());
  ASSERT_FALSE(runner.isNull());
  const QString archive = Access::DownloadDestination(Window()).Path();
  // Waiting for 8192 bytes ensures curl is mid-transfer and a partial archive exists on disk.
  ASSERT_TRUE(test_support::WaitUntil([&] { return QFileInfo(archive).size() >= 8192; }));
  ASSERT_TRUE(runner->IsRunning());

  ffmpeg_setup::EndFFmpegDownload(Access::DownloadShell(Window()), Access::DownloadDestination(Window()));

  // The runner may already be deleted, which the QPointer shows as null, or merely stopped; either
  // counts.
  EXPECT_TRUE(runner.isNull() || !runner->IsRunning());
  EXPECT_TRUE(Access::DownloadShell(Window()).isNull());
  EXPECT_TRUE(Access::DownloadDestination(Window()).IsNull());
  EXPECT_EQ(StorageEntries(), QStringList());
  // The ended curl is not reported as a failed download.
  test_support::WaitUntil([] { return false; }, 300);
  ExpectLog({Exact(QStringLiteral("Downloading FFmpeg..."))});
}

}  // namespace
}  // namespace provisioning_test
