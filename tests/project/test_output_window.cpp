/*
 * Tests the main window's handling of the output file. It covers the default path, creating the
 * output folder, and the Browse button's dialog, its answers, cancellation and failure.
 * WinMainAccess, specialized here for a local tag, reaches the window's private members. The
 * fixture's recording environment stands in for the dialogs, except in one test that installs
 * BrokenDialogs and then puts the environment back. The tests check debug lines so that unexpected
 * messages are caught.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <memory>

#include "main_window/win_main.h"
#include "platform/gui/dialogs.h"
#include "project/window_tools.h"
#include "support/broken_dialogs.h"
#include "support/qt_print.h"
#include "support/test_environment.h"

// This empty type only selects the WinMainAccess specialization below.
struct OutputWindowTag {};

template <>
struct WinMainAccess<OutputWindowTag> {
  static platform::FileItem DefaultOutputFile(winMain& w) { return w.DefaultOutputFile(); }
  static void EnsureOutputFolder(winMain& w, const platform::FileItem& file) { w.EnsureOutputFolder(file); }
  static QList<project::AudioTrack>& Tracks(winMain& w) { return w.mAudioTracks; }
  // Setting the flag directly lets Convert become enabled without checking for ffmpeg.
  static void SetFFmpegReady(winMain& w) { w.mFFmpegReady = true; }
};

namespace {

using Access = WinMainAccess<OutputWindowTag>;
using platform::FileItem;
using test_support::BrokenDialogs;

// The window after its opening, with the log, status and debugger output the opening wrote
// cleared.
class OutputWindowTest : public project_window_test::WindowFixture {
 protected:
  // Only direct children are listed, without "." and "..".
  QStringList Entries(const FileItem& folder) const {
    return QDir(folder.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  }
};

TEST_F(OutputWindowTest, DefaultOutputFileIsAudiobookInDocuments) {
  const FileItem file = Access::DefaultOutputFile(*window);
  // The default is "audiobook.m4b" in Documents, in native separators, and it is not created.
  EXPECT_EQ(file.NativePath(),
            QDir::toNativeSeparators(env.Documents().Path() + QStringLiteral("/audiobook.m4b")));
  EXPECT_FALSE(file.Exists());
  EXPECT_TRUE(env.debugLines.isEmpty()) << env.debugLines.join(u'\n').toStdString();
}

TEST_F(OutputWindowTest, NoDocumentsFolderGivesNoDefaultAndNoMessage) {
  env.SetNoDocuments();
  EXPECT_TRUE(Access::DefaultOutputFile(*window).IsNull());
  EXPECT_TRUE(env.debugLines.isEmpty()) << env.debugLines.join(u'\n').toStdString();
}

struct FolderCase {
  const char* name;
  const char* outputFile;        // below the test's root; empty for no file item
  const char* folderAfterwards;  // below the test's root; empty when nothing is to be created
  bool debugLine;                // one "EnsureOutputFolder error: " line expected
};

class EnsureOutputFolderWindowTest : public OutputWindowTest,
                                     public ::testing::WithParamInterface<FolderCase> {};

TEST_P(EnsureOutputFolderWindowTest, CreatesOneLevelAtMost) {
  const FolderCase& c = GetParam();
  const FileItem root = env.Sources();
  const QString relative = QString::fromUtf8(c.outputFile);
  // An empty relative path is turned into a null FileItem.
  const FileItem file = relative.isEmpty() ? FileItem() : FileItem(root.Path() + u'/' + relative);
  Access::EnsureOutputFolder(*window, file);

  const QString created = QString::fromUtf8(c.folderAfterwards);
  QStringList expected;
  // Only direct children of the root are listed, so just the first component of the created folder
  // is expected. For example, "new" gives ["new"].
  if (!created.isEmpty()) expected << created.section(u'/', 0, 0);
  EXPECT_EQ(Entries(root), expected);
  if (!created.isEmpty()) {
    EXPECT_TRUE(QFileInfo(root.Path() + u'/' + created).isDir());
  }
  if (!relative.isEmpty()) {
    EXPECT_FALSE(file.Exists());  // the file itself is never made
  }

  if (c.debugLine) {
    ASSERT_EQ(env.debugLines.size(), 1);
    EXPECT_TRUE(env.debugLines.at(0).startsWith(QStringLiteral("EnsureOutputFolder error: ")))
        << env.debugLines.at(0).toStdString();
    env.debugLines.clear();  // Expected here; the fixture refuses any other.
  } else {
    EXPECT_TRUE(env.debugLines.isEmpty()) << env.debugLines.join(u'\n').toStdString();
  }
}

// Only TwoLevelsMissing is expected to log an error, and it creates nothing.
INSTANTIATE_TEST_SUITE_P(Levels, EnsureOutputFolderWindowTest,
                         ::testing::Values(FolderCase{"FolderExists", "book.m4b", "", false},
                                           FolderCase{"OneLevelMissing", "new/book.m4b", "new", false},
                                           FolderCase{"TwoLevelsMissing", "a/b/book.m4b", "", true},
                                           FolderCase{"NoFile", "", "", false}),
                         [](const ::testing::TestParamInfo<FolderCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(OutputWindowTest, EnsureOutputFolderForTheRootChangesNothing) {
  // "/" has no parent folder to make, so nothing is logged.
  Access::EnsureOutputFolder(*window, FileItem(QStringLiteral("/")));
  EXPECT_TRUE(env.debugLines.isEmpty()) << env.debugLines.join(u'\n').toStdString();
}

// The title is trimmed for the suggested name. The chosen path is used exactly as answered, and
// the file is not created.
TEST_F(OutputWindowTest, BrowseSuggestsTheTrimmedTitleAndTakesTheChosenPath) {
  window->TitleField()->SetText(QStringLiteral("  My Book \t"));
  const FileItem chosen = env.Sources().Child(QStringLiteral("chosen name"));  // no extension added
  env.saveAnswers << chosen;
  window->BrowseOutputButton()->Button()->click();

  EXPECT_EQ(env.savePrompts, QStringList{QStringLiteral("Choose the destination for the .m4b file")});
  EXPECT_EQ(env.saveSuggestedNames, QStringList{QStringLiteral("My Book.m4b")});
  ASSERT_EQ(env.dialogTypes.size(), 1);
  EXPECT_EQ(env.dialogTypes.at(0).name, QStringLiteral("M4B Audiobook"));
  EXPECT_EQ(env.dialogTypes.at(0).extensions, QStringList{QStringLiteral(".m4b")});
  EXPECT_EQ(window->OutputField()->Text(), chosen.NativePath());
  EXPECT_FALSE(chosen.Exists());
}

TEST_F(OutputWindowTest, BrowseWithAnEmptyTitleSuggestsTheExtensionAlone) {
  window->BrowseOutputButton()->Button()->click();
  EXPECT_EQ(env.saveSuggestedNames, QStringList{QStringLiteral(".m4b")});
}

// Tracks exist, ffmpeg is marked ready and the field is empty, so choosing an output must enable
// Convert without another step.
TEST_F(OutputWindowTest, ChoosingTheOutputEnablesConvertAtOnce) {
  const FileItem track = test_support::MakeTone(env.Sources().Child(QStringLiteral("a.wav")), 0.2);
  Access::Tracks(*window).append(project::AudioTrack(track.Path(), track.DisplayName()));
  Access::SetFFmpegReady(*window);
  window->OutputField()->SetText(QString());
  window->ConvertButton()->SetEnabled(false);

  env.saveAnswers << env.Documents().Child(QStringLiteral("book.m4b"));
  window->BrowseOutputButton()->Button()->click();
  EXPECT_TRUE(window->ConvertButton()->Enabled());
}

// With no answer queued the dialog counts as cancelled, which leaves the field, status and log as
// they were.
TEST_F(OutputWindowTest, CancelledBrowseChangesNothing) {
  window->OutputField()->SetText(QStringLiteral("/earlier/book.m4b"));
  window->BrowseOutputButton()->Button()->click();
  EXPECT_EQ(window->OutputField()->Text(), QStringLiteral("/earlier/book.m4b"));
  EXPECT_EQ(window->StatusLabel()->Text(), QStringLiteral("Ready"));
  EXPECT_EQ(window->LogTextArea()->Text(), QString());
}

TEST_F(OutputWindowTest, BrowseDialogFailureIsReported) {
  BrokenDialogs broken;
  platform::SetDialogServiceForTesting(&broken);
  window->OutputField()->SetText(QStringLiteral("/earlier/book.m4b"));
  window->BrowseOutputButton()->Button()->click();
  // The recording environment is put back before the expectations, so a failed check cannot leave
  // the broken service in place.
  platform::SetDialogServiceForTesting(&env);
  EXPECT_EQ(window->OutputField()->Text(), QStringLiteral("/earlier/book.m4b"));
  EXPECT_EQ(window->StatusLabel()->Text(), QStringLiteral("Unable to select output: no display"));
  EXPECT_EQ(window->LogTextArea()->Text(), QStringLiteral("Unable to select output: no display"));
}

}  // namespace
