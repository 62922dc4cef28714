/*
 * Tests locating an ffmpeg program in an unpacked tree and finding its ffprobe beside it. Also
 * tests installing the pair into the storage folder, creating that folder, and picking ffmpeg from
 * a program search path. Every fixture derives from setup_test::TreeTest, whose Touch, MakeFolder,
 * Link and Path helpers build and resolve entries under a test tree. InstallCopies adds Snapshot,
 * which renders the storage folder as text, so failure cases can require it to be unchanged. The
 * FailedInstall and SearchPath tables describe file layouts as short strings that the test bodies
 * decode into real files.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ffmpeg_setup/install.h"
#include "ffmpeg_setup/messages.h"
#include "ffmpeg_setup/names.h"
#include "ffmpeg_setup/search_path.h"
#include "ffmpeg_setup/storage.h"
#include "support/file_size_limit.h"
#include "support/qt_print.h"
#include "tree_fixture.h"

namespace {

using ffmpeg_setup::FFmpegExecutableName;
using ffmpeg_setup::FFprobeExecutableName;
using ffmpeg_setup::FindFFmpegExecutable;
using ffmpeg_setup::FindFFprobeBeside;

class FindFFmpeg : public setup_test::TreeTest {};

TEST_F(FindFFmpeg, UpperCaseNameDeepInTheTree) {
  Touch(QStringLiteral("tree/readme.txt"));
  // Matching ignores case, and the result is the file's path as it sits on disk, upper case
  // included.
  const QString deep = Touch(QStringLiteral("tree/build-7/a/b/bin/") + FFmpegExecutableName().toUpper());
  EXPECT_EQ(FindFFmpegExecutable(Path(QStringLiteral("tree"))), deep);
}

// Entries are visited in name order and each subtree is finished before the next sibling. So
// "a/deep/deeper/ffmpeg" beats the shallower "b/ffmpeg". A folder named ffmpeg and "ffmpeg.txt"
// are skipped.
TEST_F(FindFFmpeg, FirstInNameOrderEachSubtreeWhole) {
  MakeFolder(QStringLiteral("tree/") + FFmpegExecutableName());  // a folder is no match
  const QString first = Touch(QStringLiteral("tree/a/deep/deeper/") + FFmpegExecutableName());
  Touch(QStringLiteral("tree/b/") + FFmpegExecutableName());
  Touch(QStringLiteral("tree/") + FFmpegExecutableName() + QStringLiteral(".txt"));
  EXPECT_EQ(FindFFmpegExecutable(Path(QStringLiteral("tree"))), first);
}

// Every link sorts before "z", so following any of them would return a path through it or loop
// forever. An empty result proves none was followed.
TEST_F(FindFFmpeg, NeverFollowsSymbolicLinks) {
  const QString outside = Touch(QStringLiteral("outside/bin/") + FFmpegExecutableName());
  // Links sort before the real copy: a linked folder, a linked program and two loops.
  Link(QStringLiteral("tree/a-linked-folder"), Path(QStringLiteral("outside/bin")));
  Link(QStringLiteral("tree/b/") + FFmpegExecutableName(), outside);
  Link(QStringLiteral("tree/c/loop"), Path(QStringLiteral("tree")));
  Link(QStringLiteral("tree/c/self"), QStringLiteral("."));
  EXPECT_TRUE(FindFFmpegExecutable(Path(QStringLiteral("tree"))).isEmpty());
  // Once a real file exists after the links, it is found, so the links were skipped and not a dead
  // end.
  const QString real = Touch(QStringLiteral("tree/z/bin/") + FFmpegExecutableName());
  EXPECT_EQ(FindFFmpegExecutable(Path(QStringLiteral("tree"))), real);
  // A link given as the start is not followed either.
  EXPECT_TRUE(FindFFmpegExecutable(Path(QStringLiteral("tree/a-linked-folder"))).isEmpty());
}

TEST_F(FindFFmpeg, NothingThere) {
  // An empty start, a missing path and an empty folder all give an empty result.
  EXPECT_TRUE(FindFFmpegExecutable(QString()).isEmpty());
  EXPECT_TRUE(FindFFmpegExecutable(Path(QStringLiteral("missing"))).isEmpty());
  EXPECT_TRUE(FindFFmpegExecutable(MakeFolder(QStringLiteral("empty"))).isEmpty());
  // The start may be the program itself.
  const QString file = Touch(QStringLiteral("single/") + FFmpegExecutableName());
  // A start that is itself the program's file is returned as is.
  EXPECT_EQ(FindFFmpegExecutable(file), file);
}

// Only ffprobe's own folder is searched, whatever the case of ffmpeg's name. A link named ffprobe
// is ignored, a case-insensitive match is taken, and when both an exact and an upper-case name
// exist the exact one wins.
TEST_F(FindFFmpeg, FFprobeBeside) {
  const QString ffmpeg = Touch(QStringLiteral("one/FFMPEG"));
  EXPECT_TRUE(FindFFprobeBeside(ffmpeg).isEmpty());
  Link(QStringLiteral("one/") + FFprobeExecutableName(), Touch(QStringLiteral("elsewhere/probe")));
  EXPECT_TRUE(FindFFprobeBeside(ffmpeg).isEmpty()) << "a link is not taken";
  const QString upper = Touch(QStringLiteral("one/") + FFprobeExecutableName().toUpper());
  EXPECT_EQ(FindFFprobeBeside(ffmpeg), upper);
  const QString exact = Touch(QStringLiteral("two/") + FFprobeExecutableName());
  Touch(QStringLiteral("two/") + FFprobeExecutableName().toUpper());
  EXPECT_EQ(FindFFprobeBeside(Touch(QStringLiteral("two/") + FFmpegExecutableName())), exact);
}

class InstallCopies : public setup_test::TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    // Every test starts with an empty storage folder at app/ffmpeg inside the tree.
    storage_ = MakeFolder(QStringLiteral("app/ffmpeg"));
  }

  QString Installed(const QString& name) const { return storage_ + u'/' + name; }

  // A file's text, or its size when it is long.
  static QString Content(const QString& path) {
    const QByteArray bytes = test_support::ReadBytes(path);
    return bytes.size() > 32 ? QStringLiteral("<%1 bytes>").arg(bytes.size()) : QString::fromUtf8(bytes);
  }

  // What the storage folder holds, in name order: "<name>=<content>" for a file, "<name>/" for a
  // folder, followed by its files as "<name>/<file>=<content>".
  QStringList Snapshot() const {
    QStringList entries;
    const QDir storage(storage_);
    for (const QFileInfo& entry : storage.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                                           QDir::System,
                                                       QDir::Name)) {
      if (!entry.isDir()) {
        entries << entry.fileName() + u'=' + Content(entry.filePath());
        continue;
      }
      entries << entry.fileName() + u'/';
      for (const QFileInfo& inner : QDir(entry.filePath()).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        entries << entry.fileName() + u'/' + inner.fileName() + u'=' + Content(inner.filePath());
      }
    }
    return entries;
  }

  // Mode 0755 exactly.
  static bool Runnable(const QString& path) {
    const QFile::Permissions mask = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return (QFileInfo(path).permissions() & mask) ==
           (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  }

  QString storage_;
};

TEST_F(InstallCopies, ReplacesBothProgramsAndMakesThemRunnable) {
  Touch(QStringLiteral("app/ffmpeg/") + FFmpegExecutableName(), "old ffmpeg");
  Touch(QStringLiteral("app/ffmpeg/") + FFprobeExecutableName(), "old ffprobe");
  const QString found = Touch(QStringLiteral("x/bin/") + FFmpegExecutableName().toUpper(), "new ffmpeg");
  const QString ffprobe = Touch(QStringLiteral("x/bin/") + FFprobeExecutableName().toUpper(), "new ffprobe");

  QString error;
  ASSERT_TRUE(ffmpeg_setup::InstallFFmpegCopies(found, ffprobe, storage_, &error)) << error.toStdString();
  EXPECT_EQ(test_support::ReadBytes(Installed(FFmpegExecutableName())), "new ffmpeg");
  EXPECT_EQ(test_support::ReadBytes(Installed(FFprobeExecutableName())), "new ffprobe");
#ifndef Q_OS_WIN
  EXPECT_TRUE(Runnable(Installed(FFmpegExecutableName())));
  EXPECT_TRUE(Runnable(Installed(FFprobeExecutableName())));
#endif
  // No temporary copy is left.
  EXPECT_EQ(Snapshot(), (QStringList{QStringLiteral("ffmpeg=new ffmpeg"), QStringLiteral("ffprobe=new ffprobe")}));
}

TEST_F(InstallCopies, LinksInTheStorageFolderAreReplacedNotWrittenThrough) {
  const QString victim = Touch(QStringLiteral("victim"), "keep me");
  Link(QStringLiteral("app/ffmpeg/") + FFmpegExecutableName(), victim);
  Link(QStringLiteral("app/ffmpeg/") + FFprobeExecutableName(), victim);
  const QString found = Touch(QStringLiteral("x/") + FFmpegExecutableName(), "new ffmpeg");
  const QString ffprobe = Touch(QStringLiteral("x/") + FFprobeExecutableName(), "new ffprobe");
  // The links point at one outside file; the install must replace the links themselves, so the
  // victim keeps "keep me".
  ASSERT_TRUE(ffmpeg_setup::InstallFFmpegCopies(found, ffprobe, storage_));
  EXPECT_FALSE(QFileInfo(Installed(FFmpegExecutableName())).isSymLink());
  EXPECT_FALSE(QFileInfo(Installed(FFprobeExecutableName())).isSymLink());
  EXPECT_EQ(Snapshot(), (QStringList{QStringLiteral("ffmpeg=new ffmpeg"), QStringLiteral("ffprobe=new ffprobe")}));
  EXPECT_EQ(test_support::ReadBytes(victim), "keep me");
}

// A missing storage folder gives a reason starting "cannot copy ". A missing ffmpeg source fails
// as well, and either way nothing is left in the storage folder.
TEST_F(InstallCopies, FailureGivesAReason) {
  const QString found = Touch(QStringLiteral("x/") + FFmpegExecutableName());
  const QString ffprobe = Touch(QStringLiteral("x/") + FFprobeExecutableName());
  QString error;
  EXPECT_FALSE(ffmpeg_setup::InstallFFmpegCopies(found, ffprobe, Path(QStringLiteral("no/such/folder")), &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("cannot copy "))) << error.toStdString();
  EXPECT_FALSE(ffmpeg_setup::InstallFFmpegCopies(Path(QStringLiteral("x/gone")), ffprobe, storage_, &error));
  EXPECT_EQ(Snapshot(), QStringList());
}

// An installation that fails at any step leaves the storage folder as it was: no ffmpeg without
// its ffprobe, the old pair intact, and no temporary copy.
struct FailedInstallCase {
  const char* name;
  // The storage folder before, and so after: "<name>=<content>" for a file, "<name>/" for a
  // folder, "<folder>/<name>=<content>" for a file in it; in name order.
  std::vector<const char*> storage;
  // For "missing" none of the branches in the test creates anything, so the ffprobe path points at
  // nothing.
  const char* ffprobeSource;  // "file", "large", "missing" or "folder".
  // With 16384, writing the 10-byte "new ffmpeg" succeeds, but the 65536-byte ffprobe copy fails
  // partway.
  rlim_t sizeLimit;           // Largest file this process may write; 0 for no limit.
  const char* reason;         // How the reason begins.
};

void PrintTo(const FailedInstallCase& c, std::ostream* out) { *out << c.name; }

class FailedInstall : public InstallCopies, public ::testing::WithParamInterface<FailedInstallCase> {};

// Each storage entry is created and also recorded in before. So the case list must already be in
// Snapshot's format and name order, or the final comparison fails even when nothing changed.
TEST_P(FailedInstall, LeavesTheStorageFolderAsItWas) {
  QStringList before;
  for (const char* text : GetParam().storage) {
    const QString entry = QString::fromUtf8(text);
    before << entry;
    if (entry.endsWith(u'/')) {
      MakeFolder(QStringLiteral("app/ffmpeg/") + entry);
    } else {
      // section 0 is the path before the first '='; section 1 onward is the content, even if it
      // holds another '='.
      Touch(QStringLiteral("app/ffmpeg/") + entry.section(u'=', 0, 0), entry.section(u'=', 1).toUtf8());
    }
  }
  const QString found = Touch(QStringLiteral("x/") + FFmpegExecutableName(), "new ffmpeg");
  const QString kind = QString::fromUtf8(GetParam().ffprobeSource);
  // The ffprobe path is always under x, whether or not a file, a folder or nothing is made there.
  QString ffprobe = Path(QStringLiteral("x/") + FFprobeExecutableName());
  if (kind == QStringLiteral("file")) Touch(QStringLiteral("x/") + FFprobeExecutableName(), "new ffprobe");
  if (kind == QStringLiteral("large")) Touch(QStringLiteral("x/") + FFprobeExecutableName(), QByteArray(65536, 'p'));
  // Making x/ffprobe/bin leaves x/ffprobe as a non-empty folder rather than a file.
  if (kind == QStringLiteral("folder")) MakeFolder(QStringLiteral("x/") + FFprobeExecutableName() + QStringLiteral("/bin"));

  QString error;
  bool installed = true;
  // Only the install call runs inside this branch, where the size limit object is in scope.
  if (GetParam().sizeLimit != 0) {
    // A full disk: ffmpeg fits, ffprobe does not.
    test_support::FileSizeLimit limit(GetParam().sizeLimit);
    ASSERT_TRUE(limit.ok());
    installed = ffmpeg_setup::InstallFFmpegCopies(found, ffprobe, storage_, &error);
  } else {
    installed = ffmpeg_setup::InstallFFmpegCopies(found, ffprobe, storage_, &error);
  }
  EXPECT_FALSE(installed);
  // Only the start of the reason is checked, since the rest carries paths.
  EXPECT_TRUE(error.startsWith(QString::fromUtf8(GetParam().reason))) << error.toStdString();
  EXPECT_EQ(Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailedInstall,
    ::testing::Values(
        FailedInstallCase{"FFprobeCopyFailsOnAFullDisk", {"ffmpeg=old ffmpeg", "ffprobe=old ffprobe"}, "large", 16384,
                          "cannot copy "},
        FailedInstallCase{"FFprobeCopyFailsOnAFullDiskNothingInstalledYet", {}, "large", 16384, "cannot copy "},
        FailedInstallCase{"FFprobeSourceMissing", {"ffmpeg=old ffmpeg", "ffprobe=old ffprobe"}, "missing", 0,
                          "cannot copy "},
        FailedInstallCase{"FFprobeSourceIsAFolder", {}, "folder", 0, "cannot copy "},
        FailedInstallCase{"FFprobeTargetIsAFolder", {"ffmpeg=old ffmpeg", "ffprobe/", "ffprobe/keep=inside"}, "file",
                          0, "cannot rename "},
        // ffprobe was already in place when ffmpeg failed: the old one is put back.
        FailedInstallCase{"FFmpegTargetIsAFolder", {"ffmpeg/", "ffmpeg/keep=inside", "ffprobe=old ffprobe"}, "file",
                          0, "cannot rename "},
        FailedInstallCase{"FFmpegTargetIsAFolderNoOldFFprobe", {"ffmpeg/", "ffmpeg/keep=inside"}, "file", 0,
                          "cannot rename "}),
    [](const auto& info) { return std::string(info.param.name); });

// Tests EnsureFFmpegStorageFolder, which returns the folder's path or an empty string with a
// reason.
class StorageFolder : public setup_test::TreeTest {};

// The parent is the user's data folder of the app, which a first start may not have yet.
TEST_F(StorageFolder, CreatedWithItsParentsOnce) {
  // A nested path with spaces whose folders do not exist yet, so all the parents must be created.
  const QString app = Path(QStringLiteral("data/Tavrel Software/Quendrove"));
  EXPECT_EQ(ffmpeg_setup::FFmpegStorageFolderPath(app), app + QStringLiteral("/ffmpeg"));
  QString error;
  const QString folder = ffmpeg_setup::EnsureFFmpegStorageFolder(app, &error);
  EXPECT_EQ(folder, app + QStringLiteral("/ffmpeg")) << error.toStdString();
  EXPECT_TRUE(QFileInfo(folder).isDir());
  Touch(QStringLiteral("data/Tavrel Software/Quendrove/ffmpeg/keep"));
  // A second call, without an error pointer, returns the same folder and leaves its contents in
  // place.
  EXPECT_EQ(ffmpeg_setup::EnsureFFmpegStorageFolder(app), folder);
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/keep")));
}

// Three ways to fail: an empty application path, a file where the storage folder belongs, and a
// file where a parent folder belongs. Each gives an empty result and a reason.
TEST_F(StorageFolder, NoneWhenItCannotBeHad) {
  QString error;
  EXPECT_TRUE(ffmpeg_setup::EnsureFFmpegStorageFolder(QString(), &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());
  const QString app = MakeFolder(QStringLiteral("app"));
  Touch(QStringLiteral("app/ffmpeg"));  // a file in the way
  error.clear();
  EXPECT_TRUE(ffmpeg_setup::EnsureFFmpegStorageFolder(app, &error).isEmpty());
  EXPECT_TRUE(error.startsWith(QStringLiteral("not a folder: "))) << error.toStdString();
  error.clear();
  Touch(QStringLiteral("blocked"));  // a file where a parent folder belongs
  EXPECT_TRUE(ffmpeg_setup::EnsureFFmpegStorageFolder(Path(QStringLiteral("blocked/app")), &error).isEmpty());
  EXPECT_TRUE(error.startsWith(QStringLiteral("cannot create folder: "))) << error.toStdString();
}

// The program search path: the first folder holding both programs, runnable, wins.
struct SearchPathCase {
  const char* name;
  // Files made under the tree: "<folder>/<program>" with ":x" (runnable) or ":-" (not runnable);
  // a trailing "/" makes a folder.
  std::vector<const char*> layout;
  // Entries not starting with '/' are kept as written, so "", "." and "bin" stay relative.
  std::vector<const char*> path;  // The search path; "/x" is the tree's folder x, others as given.
  const char* found;              // Relative to the tree; empty for none.
};

class SearchPath : public setup_test::TreeTest, public ::testing::WithParamInterface<SearchPathCase> {};

// A layout entry ending in '/' is made as a folder. Otherwise the text before ':' names a file
// holding a shell script line. A trailing ":x" adds execute bits, while anything else, such as
// ":-", leaves it owner read/write only.
TEST_P(SearchPath, FirstFolderWithBothRunnablePrograms) {
  for (const char* text : GetParam().layout) {
    const QString entry = QString::fromUtf8(text);
    if (entry.endsWith(u'/')) {
      MakeFolder(entry);
      continue;
    }
    const QString file = Touch(entry.section(u':', 0, 0), "#!/bin/sh\n");
    const auto mode = entry.endsWith(QStringLiteral(":x"))
                          ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther
                          : QFile::ReadOwner | QFile::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(file, mode));
  }
  QStringList folders;
  for (const char* text : GetParam().path) {
    const QString folder = QString::fromUtf8(text);
    folders << (folder.startsWith(u'/') ? Path(folder.mid(1)) : folder);
  }
  // The current folder is switched to the tree root, so the relative entries would reach real
  // runnable files there. An empty result therefore shows they were skipped, not just unresolved.
  const QString saved = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(Path(QString())));
  const QString found = ffmpeg_setup::FindFFmpegOnSearchPath(folders);
  // Restored right after the call so later tests run in the original folder.
  QDir::setCurrent(saved);
  const QString expected = QString::fromUtf8(GetParam().found);
  EXPECT_EQ(found, expected.isEmpty() ? QString() : Path(expected));
}

// NotRunnable has each folder missing one runnable program, so no folder qualifies. "/none" names
// a tree folder that does not exist and is passed over.
INSTANTIATE_TEST_SUITE_P(
    Table, SearchPath,
    ::testing::Values(
        SearchPathCase{"BothPrograms", {"usr/bin/ffmpeg:x", "usr/bin/ffprobe:x"}, {"/usr/bin"}, "usr/bin/ffmpeg"},
        SearchPathCase{"FirstFolderWithoutFFprobeIsPassed",
                       {"a/ffmpeg:x", "b/ffmpeg:x", "b/ffprobe:x"},
                       {"/none", "/a", "/b"},
                       "b/ffmpeg"},
        SearchPathCase{"FirstOfTwoCompleteFolders",
                       {"a/ffmpeg:x", "a/ffprobe:x", "b/ffmpeg:x", "b/ffprobe:x"},
                       {"/a", "/b"},
                       "a/ffmpeg"},
        SearchPathCase{"NotRunnable", {"a/ffmpeg:x", "a/ffprobe:-", "b/ffmpeg:-", "b/ffprobe:x"}, {"/a", "/b"}, ""},
        SearchPathCase{"FoldersNamedLikeThePrograms", {"a/ffmpeg/", "a/ffprobe:x"}, {"/a"}, ""},
        // The current folder is never searched, however the path names it.
        SearchPathCase{"RelativeEntriesSkipped", {"ffmpeg:x", "ffprobe:x", "bin/ffmpeg:x", "bin/ffprobe:x"},
                       {"", ".", "bin"}, ""},
        SearchPathCase{"NothingThere", {}, {"/a", ""}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
