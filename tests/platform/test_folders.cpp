/*
 * Tests the folder helpers. The process's temporary folder is a private 0700 folder directly under
 * the system one, the same on every call and gone with its contents after exit. A FolderLocations
 * override moves the executable and resources folders derived from it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "platform/core/command_line.h"
#include "platform/core/folders.h"
#include "platform/core/process_runner.h"
#include "support/qt_print.h"

using namespace Qt::StringLiterals;
using platform::FileItem;

namespace {

// Answers the permission bits of the mode, setuid, setgid and sticky included, or -1 when stat
// fails; stat follows links.
int ModeOf(const FileItem& item) {
  struct stat info {};
  if (::stat(QFile::encodeName(item.Path()).constData(), &info) != 0) return -1;
  return static_cast<int>(info.st_mode & 07777);
}

TEST(TemporaryFolder, IsPrivateOwnedFolderUnderSystemTemp) {
  const FileItem folder = platform::TemporaryFolder();
  ASSERT_TRUE(folder.IsFolder());
  EXPECT_EQ(ModeOf(folder), 0700);
  EXPECT_EQ(folder.Parent(), FileItem(QDir::tempPath()));
  EXPECT_EQ(platform::TemporaryFolder(), folder) << "one folder for the whole process";
}

// Run only as the child process of the test below.
TEST(TemporaryFolderChild, DISABLED_PrintsFolderAndExits) {
  const FileItem folder = platform::TemporaryFolder();
  platform::WriteTextFile(folder.Child(u"left behind.txt"_s), u"x"_s);
  printf("TEMP=%s\n", qPrintable(folder.Path()));
}

// Runs this test binary again with only the disabled child test enabled, then checks that the
// folder it printed is gone once it has exited.
TEST(TemporaryFolder, IsRemovedWithItsContentsWhenProcessExits) {
  const QStringList arguments = {QCoreApplication::applicationFilePath(),
                                 u"--gtest_also_run_disabled_tests"_s,
                                 u"--gtest_filter=TemporaryFolderChild.*"_s};
  QStringList quoted;
  for (const QString& argument : arguments) quoted << platform::QuoteArgument(argument);
  const auto result = platform::RunProcess(quoted.join(u' '));
  ASSERT_EQ(result.exitCode, 0) << result.output.toStdString();

  const qsizetype at = result.output.indexOf(u"TEMP="_s);
  ASSERT_GE(at, 0) << result.output.toStdString();
  // Five characters skip TEMP=, and the path runs to the end of that line.
  const QString path = result.output.mid(at + 5).section(u'\n', 0, 0);
  EXPECT_TRUE(path.startsWith(QDir::tempPath())) << path.toStdString();
  EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
}

// Replaces only the executable's file; the test expects the folders derived from it to follow.
class MovedExecutable final : public platform::FolderLocations {
 public:
  explicit MovedExecutable(const QString& folder) : mFolder(folder) {}
  FileItem ExecutableFile() const override { return FileItem(mFolder).Child(u"Quendrove"_s); }

 private:
  QString mFolder;
};

// The resources: beside the executable in a build tree, in share/quendrove of an installed prefix.
TEST(FolderLocations, OverriddenExecutableMovesDerivedFolders) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString bin = dir.path() + u"/prefix/bin"_s;
  ASSERT_TRUE(QDir().mkpath(bin));
  const MovedExecutable moved(bin);
  platform::SetFolderLocationsForTesting(&moved);
  const FileItem folder = platform::ExecutableFolder();
  const FileItem installed = platform::ResourcesFolder();
  // ResourcesFolder is read before bin/resources exists and again after, giving the installed
  // share/quendrove place and then the one beside the executable.
  const bool made = QDir().mkdir(bin + u"/resources"_s);
  const FileItem beside = platform::ResourcesFolder();
  // The override is cleared before any ASSERT can return early, so no later call reaches moved
  // after it is gone.
  platform::SetFolderLocationsForTesting(nullptr);

  ASSERT_TRUE(made);
  EXPECT_EQ(folder, FileItem(bin));
  EXPECT_EQ(installed, FileItem(dir.path() + u"/prefix/share/quendrove"_s));
  EXPECT_EQ(beside, FileItem(bin + u"/resources"_s));
  EXPECT_EQ(platform::ExecutableFile(), FileItem(QCoreApplication::applicationFilePath()));
}

}  // namespace
