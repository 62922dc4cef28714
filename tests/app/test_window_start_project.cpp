// The project named on the command line, opened in the window: the very file its bytes name, or
// nothing, with the reason in the status line and the log.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <filesystem>

#include "app/gui/command_line.h"
#include "platform/controls/text_field.h"
#include "project/settings_file.h"
#include "support/file_bytes.h"
#include "support/main_window_fixture.h"
#include "support/qt_print.h"

namespace {

class WindowStartProject : public test_support::MainWindowFixture {
 protected:
  // Writes a project titled `title` under a name in bytes.
  void WriteProject(const QByteArray& path, const QString& title) {
    project::ProjectSettings settings;
    settings.title = title;
    settings.outputPath = QStringLiteral("/nowhere/book.m4b");
    ASSERT_TRUE(test_support::WriteBytesAt(path, project::FormatSettingsText(settings).toUtf8()));
  }

  // Starts the window with the project argument, in the current folder, and stops once it runs.
  void StartWith(const QByteArray& argument, const QByteArray& folder) {
    const test_support::CurrentFolderAt current(folder);
    StartOptions options;
    options.projectFile = argument;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::quit(); });
    EXPECT_EQ(RunStartOptions(options, W()), 0);
  }
};

TEST_F(WindowStartProject, OpensTheVeryFileOrNothing) {
  const QByteArray root = QFile::encodeName(env.Root().Path());
  const QString rootText = env.Root().Path();
  const struct {
    const char* name;
    QByteArray folder;    // the current folder, below the root
    QByteArray argument;  // "@" stands for the root
    QString status;       // "@" as above
    QString title;        // the title field afterwards
  } cases[] = {
      {"a relative name starting with U+FEFF", "", "\xEF\xBB\xBF" "p.tavrel",
       QStringLiteral("Settings loaded from \uFEFFp.tavrel"), QStringLiteral("marked")},
      {"a name holding the byte FF", "", "@/\xFF" "p.tavrel",
       QStringLiteral("Unable to load settings: Cannot use: @/\uFFFDp.tavrel (the name is not valid text)"),
       QStringLiteral("before")},
      {"a relative name in a folder holding the byte FF", "\xFF" "dir", "p.tavrel",
       QStringLiteral("Unable to load settings: Cannot make absolute: p.tavrel (the current folder's name is not "
                      "valid text)"),
       QStringLiteral("before")},
  };
  // Each name with the one text would turn it into beside it.
  ASSERT_EQ(::mkdir((root + "/\xFF" "dir").constData(), 0700), 0);
  ASSERT_EQ(::mkdir((root + "/\xEF\xBF\xBD" "dir").constData(), 0700), 0);
  WriteProject(root + "/\xEF\xBB\xBF" "p.tavrel", QStringLiteral("marked"));
  WriteProject(root + "/p.tavrel", QStringLiteral("plain"));
  WriteProject(root + "/\xFF" "p.tavrel", QStringLiteral("odd"));
  WriteProject(root + "/\xEF\xBF\xBD" "p.tavrel", QStringLiteral("twin"));
  WriteProject(root + "/\xFF" "dir/p.tavrel", QStringLiteral("odd folder"));
  WriteProject(root + "/\xEF\xBF\xBD" "dir/p.tavrel", QStringLiteral("twin folder"));
  for (const auto& c : cases) {
    ClearLogAndStatus();
    W().TitleField()->SetText(QStringLiteral("before"));
    StartWith(QByteArray(c.argument).replace('@', root), root + '/' + c.folder);
    const QString status = QString(c.status).replace(u'@', rootText);
    EXPECT_EQ(Status(), status) << c.name;
    EXPECT_TRUE(Log().contains(status)) << c.name << ": " << Log().toStdString();
    EXPECT_EQ(W().TitleField()->Text(), c.title) << c.name;
  }
  // Qt cannot remove what no text names.
  for (const char* odd : {"/\xFF" "dir", "/\xFF" "p.tavrel"}) {
    std::filesystem::remove_all(std::filesystem::path((root + odd).toStdString()));
  }
}

}  // namespace
