/*
 * Checks that a book title becomes a file name, with '/' and NUL replaced by '-', and that each
 * file dialog the window opens gets the expected suggested name and start folder. SuggestedNames
 * sends each title through the three naming functions. DialogStartTest presses the window's
 * buttons and reads what each dialog was given from lists the test environment records. takeLast
 * pops the newest record, so each check reads only the dialog just opened. Answers queued in
 * saveAnswers or openAnswers are used by the next dialog of that kind.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include "main_window/win_main.h"
#include "platform/core/file_item.h"
#include "platform/core/folders.h"
#include "project/output_file.h"
#include "project/settings_file.h"
#include "project/window_tools.h"
#include "support/file_bytes.h"
#include "support/qt_print.h"

// What the file dialogs are given: a suggested name that is a name, never a path, and the folder
// they start in.

namespace {

using namespace Qt::StringLiterals;
using platform::FileItem;

// name becomes the test's parameter name through the lambda passed to INSTANTIATE_TEST_SUITE_P.
struct NameCase {
  const char* name;
  QString title;
  QString fileName;  // the title as a file name
};

class SuggestedNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(SuggestedNames, AreNamesNotPaths) {
  const NameCase& c = GetParam();
  EXPECT_EQ(platform::FileNameFromText(c.title), c.fileName);
  // Both suggested names trim the converted title before adding their ending. For example, "My
  // Book" gives "My Book.m4b", and an empty title gives just the ending.
  EXPECT_EQ(project::SuggestedOutputFileName(c.title), c.fileName.trimmed() + u".m4b"_s);
  EXPECT_EQ(project::SuggestedSettingsFileName(c.title), c.fileName.trimmed() + u" - settings.tavrel"_s);
}

// The Nul title is built with QString(...) from a literal whose size includes the embedded NUL, so
// the NUL reaches the conversion and comes back as '-'. A backslash is left alone, as the case
// name says.
INSTANTIATE_TEST_SUITE_P(Titles, SuggestedNames,
                         ::testing::Values(NameCase{"Plain", u"My Book"_s, u"My Book"_s},
                                           NameCase{"Slash", u"Either/Or"_s, u"Either-Or"_s},
                                           NameCase{"SlashesAtTheEnds", u"/etc/passwd/"_s, u"-etc-passwd-"_s},
                                           NameCase{"DotDotPath", u"../../x"_s, u"..-..-x"_s},
                                           NameCase{"Nul", QString(u"a\0b"_s), u"a-b"_s},
                                           NameCase{"BackslashStaysOnLinux", u"C:\\Books"_s, u"C:\\Books"_s},
                                           NameCase{"Unicode", u"Ærø / Ångström ★"_s, u"Ærø - Ångström ★"_s},
                                           NameCase{"Empty", QString(), QString()}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window's dialogs, answered and recorded by the test environment.
class DialogStartTest : public project_window_test::WindowFixture {
 protected:
  // The folder is created only when it is missing, so tests can ask for the same folder more than
  // once.
  FileItem Folder(const QString& name) {
    const FileItem folder = env.Root().Child(name);
    if (!folder.Exists()) folder.CreateFolder();
    return folder;
  }
  void PressBrowse() { Press(window->BrowseOutputButton()); }
  void PressSave() { Press(window->SaveSettingsButton()); }
  void PressLoad() { Press(window->LoadSettingsButton()); }
  void PressAdd() { Press(window->AddButton()); }
};

// The output field's text is trimmed before use. The dialog starts in the file's folder only when
// that folder exists; a missing folder, a bare name or empty text all fall back to Documents.
TEST_F(DialogStartTest, BrowseStartsInTheOutputFilesFolderElseDocuments) {
  const FileItem books = Folder(u"Books"_s);
  struct {
    QString output;
    FileItem start;
  } cases[] = {
      {books.Child(u"book.m4b"_s).NativePath(), books},
      {u"  "_s + books.Child(u"book.m4b"_s).NativePath() + u"  "_s, books},
      {env.Root().Path() + u"/Missing/book.m4b"_s, env.Documents()},
      {u"book.m4b"_s, env.Documents()},
      {QString(), env.Documents()},
  };
  for (const auto& c : cases) {
    window->OutputField()->SetText(c.output);
    PressBrowse();
    // This guards takeLast, which needs a non-empty list.
    ASSERT_FALSE(env.saveStartFolders.isEmpty());
    EXPECT_EQ(env.saveStartFolders.takeLast(), c.start) << c.output.toStdString();
  }
  // With no Documents folder the fallback is a null FileItem.
  env.SetNoDocuments();
  window->OutputField()->SetText(QString());
  PressBrowse();
  EXPECT_TRUE(env.saveStartFolders.takeLast().IsNull());
}

TEST_F(DialogStartTest, ProjectDialogsStartWhereTheProjectFileIs) {
  const FileItem books = Folder(u"Books"_s);
  const FileItem projects = Folder(u"Projects"_s);
  const FileItem elsewhere = Folder(u"Elsewhere"_s);
  window->TitleField()->SetText(u"Either/Or"_s);
  window->OutputField()->SetText(books.Child(u"book.m4b"_s).NativePath());

  // No project file yet: the output file's folder.
  PressSave();
  // "Either/Or" becomes "Either-Or", then the settings ending is added.
  EXPECT_EQ(env.saveSuggestedNames.takeLast(), u"Either-Or - settings.tavrel"_s);
  EXPECT_EQ(env.saveStartFolders.takeLast(), books);
  PressLoad();
  EXPECT_EQ(env.openStartFolders.takeLast(), books);

  // Saved: the project file's folder from now on.
  env.saveAnswers << projects.Child(u"p.tavrel"_s);
  PressSave();
  ASSERT_TRUE(projects.Child(u"p.tavrel"_s).Exists());
  PressSave();
  EXPECT_EQ(env.saveStartFolders.takeLast(), projects);
  PressLoad();
  EXPECT_EQ(env.openStartFolders.takeLast(), projects);

  // Loaded from elsewhere: that folder.
  ASSERT_TRUE(QFile::copy(projects.Child(u"p.tavrel"_s).Path(), elsewhere.Child(u"q.tavrel"_s).Path()));
  env.openAnswers << elsewhere.Child(u"q.tavrel"_s);
  PressLoad();
  PressSave();
  EXPECT_EQ(env.saveStartFolders.takeLast(), elsewhere);
  // Browse still starts in Books after loading from Elsewhere.
  PressBrowse();
  EXPECT_EQ(env.saveStartFolders.takeLast(), books) << "the output dialog follows the output file";
}

// With no tracks, Add starts in Documents. Once a tone from the sources folder is added, Add
// starts in that folder.
TEST_F(DialogStartTest, AddFilesStartsWhereTheLastTrackIs) {
  PressAdd();
  EXPECT_EQ(env.openStartFolders.takeLast(), env.Documents());
  const FileItem tone = Tone(u"one.wav"_s, 0.2);
  env.openAnswers << tone;
  PressAdd();
  ASSERT_EQ(Tracks().size(), 1);
  PressAdd();
  EXPECT_EQ(env.openStartFolders.takeLast(), env.Sources());
}

// Trimming applies to the converted title, so the surrounding blanks do not reach the suggested
// name.
TEST_F(DialogStartTest, BrowseSuggestsTheTitleAsAName) {
  window->TitleField()->SetText(u" Either/Or "_s);
  PressBrowse();
  EXPECT_EQ(env.saveSuggestedNames.takeLast(), u"Either-Or.m4b"_s);
}

}  // namespace
