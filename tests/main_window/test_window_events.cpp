// The main window's opening, its configuration of the controls, and closing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "ffmpeg_setup/download_source.h"
#include "main_window/layout_rules.h"
#include "main_window/win_main.h"
#include "platform/gui/application.h"
#include "project/reporting.h"
#include "support/help_windows.h"
#include "support/local_servers.h"
#include "support/platform_wait.h"
#include "support/test_environment.h"

struct EventsTag {};

template <>
struct WinMainAccess<EventsTag> {
  static void ConfigureControls(winMain& w) { w.ConfigureControls(); }
  static void AddTracks(winMain& w, const QList<platform::FileItem>& files) { w.AddTracksFromDialog(files); }
  static void ConvertPressed(winMain& w) { w.ConvertPressed(); }
  static bool FFmpegReady(const winMain& w) { return w.mFFmpegReady; }
  static bool IsConverting(const winMain& w) { return w.mIsConverting; }
  static bool Downloading(const winMain& w) { return !w.mDownloadShell.isNull(); }
  static platform::FileItem DownloadDestination(const winMain& w) { return w.mDownloadDestination; }
};

namespace {

using Access = WinMainAccess<EventsTag>;
using test_support::StallingServer;

QStringList LogLines(const winMain& w) { return project::SplitLines(w.LogTextArea()->Text()); }

// While a test runs the application's event loop, only the window's own quit may end it: no
// quit when the last window closes, and a fallback exit with 99 after the time-out.
class QuitScope final {
 public:
  explicit QuitScope(int timeoutMilliseconds = 30000) {
    QApplication::setQuitOnLastWindowClosed(false);
    fallback_.setSingleShot(true);
    QObject::connect(&fallback_, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    fallback_.start(timeoutMilliseconds);
  }
  ~QuitScope() { QApplication::setQuitOnLastWindowClosed(true); }
  QuitScope(const QuitScope&) = delete;
  QuitScope& operator=(const QuitScope&) = delete;

 private:
  QTimer fallback_;
};

// The state Opening leaves the buttons in, with or without FFmpeg: nothing to convert yet.
struct ButtonState {
  const char* name;
  bool enabled;
  bool visible;
};

const ButtonState kButtonsAfterOpening[] = {
    {"AddButton", true, true},           {"RemoveButton", false, true},
    {"MoveUpButton", false, true},       {"MoveDownButton", false, true},
    {"ChapterApplyButton", false, true}, {"BrowseOutputButton", true, true},
    {"ConvertButton", false, true},      {"StopButton", false, false},
    {"SaveSettingsButton", true, true},  {"LoadSettingsButton", true, true},
    {"ClearLogButton", true, true},
};

void ExpectConfigured(const winMain& w, const test_support::TestEnvironment& env) {
  for (const ButtonState& b : kButtonsAfterOpening) {
    const platform::Control* button = w.ControlByName(QString::fromUtf8(b.name));
    ASSERT_NE(button, nullptr) << b.name;
    EXPECT_EQ(button->Enabled(), b.enabled) << b.name;
    EXPECT_EQ(button->Visible(), b.visible) << b.name;
    EXPECT_EQ(button->Widget()->isEnabled(), b.enabled) << b.name;
  }

  const platform::ListBox* list = w.FilesList();
  EXPECT_TRUE(list->Enabled());
  EXPECT_EQ(list->ColumnCount(), 3);
  EXPECT_TRUE(list->HasHeader());
  EXPECT_EQ(list->HeaderAt(0), QStringLiteral("File"));
  EXPECT_EQ(list->HeaderAt(1), QStringLiteral("Duration"));
  EXPECT_EQ(list->HeaderAt(2), QStringLiteral("Chapter Title"));
  EXPECT_EQ(list->ColumnWidths(), QStringLiteral("45%,15%,40%"));
  EXPECT_EQ(list->RowSelectionType(), 0);
  EXPECT_EQ(list->RowCount(), 0);

  EXPECT_EQ(w.OutputField()->Text(), env.Documents().Child(QStringLiteral("audiobook.m4b")).NativePath());
  EXPECT_TRUE(w.ChapterField()->Text().isEmpty());
  EXPECT_TRUE(w.ChapterField()->Enabled());
  EXPECT_TRUE(w.LogTextArea()->ReadOnly());
}

// ---- Opening ----

class Opening : public ::testing::Test {
 protected:
  test_support::TestEnvironment env;
};

TEST_F(Opening, WithFFmpegPresentReportsItReady) {
  auto w = std::make_unique<winMain>();
  w->show();
  EXPECT_EQ(LogLines(*w), (QStringList{QStringLiteral("Checking FFmpeg..."), QStringLiteral("FFmpeg ready")}));
  EXPECT_EQ(w->StatusLabel()->Text(), QStringLiteral("FFmpeg ready"));
  EXPECT_TRUE(Access::FFmpegReady(*w));
  EXPECT_FALSE(Access::Downloading(*w));
  // Hidden and idle, although the design shows it busy.
  EXPECT_FALSE(w->ProgressIndicator()->Visible());
  EXPECT_FALSE(w->ProgressIndicator()->Indeterminate());
  EXPECT_EQ(w->ProgressIndicator()->Value(), 0.0);
  EXPECT_EQ(w->ProgressIndicator()->MaximumValue(), 100);
  // FFmpeg is ready and the output is set, but there are no tracks: nothing to convert.
  ExpectConfigured(*w, env);
  EXPECT_TRUE(env.messageBoxes.isEmpty());
}

class OpeningWithoutFFmpeg : public ::testing::Test {
 protected:
  // After the environment, which points downloads at a closed port (and restores the host).
  OpeningWithoutFFmpeg() { ffmpeg_setup::SetDownloadBaseURLForTesting(server.BaseURL()); }

  // Opens the window; the opening starts the download, which the server keeps running.
  void Open() {
    window = std::make_unique<winMain>();
    window->show();
    ASSERT_TRUE(test_support::WaitUntil([&] {
      const platform::FileItem archive = Access::DownloadDestination(*window);
      return !archive.IsNull() && QFileInfo(archive.Path()).size() > 0;
    })) << "curl wrote nothing";
  }

  StallingServer server;
  test_support::TestEnvironment env{false};
  std::unique_ptr<winMain> window;
};

TEST_F(OpeningWithoutFFmpeg, StartsTheDownloadAndShowsItBusy) {
  Open();
  EXPECT_EQ(LogLines(*window),
            (QStringList{QStringLiteral("Checking FFmpeg..."), QStringLiteral("Downloading FFmpeg...")}));
  EXPECT_EQ(window->StatusLabel()->Text(), QStringLiteral("Downloading FFmpeg..."));
  EXPECT_FALSE(Access::FFmpegReady(*window));
  EXPECT_TRUE(Access::Downloading(*window));
  EXPECT_TRUE(test_support::WaitUntil([&] { return server.Connections() == 1; }, 30000));
  EXPECT_TRUE(window->ProgressIndicator()->Visible());
  EXPECT_TRUE(window->ProgressIndicator()->Indeterminate());
  ExpectConfigured(*window, env);

  // The window's end stops curl; the test's server must not be left with it.
  QuitScope scope;
  window->close();
  EXPECT_FALSE(Access::Downloading(*window));
}

// Closing while curl runs: curl is ended and its partial archive removed, then the quit.
TEST_F(OpeningWithoutFFmpeg, ClosingEndsTheDownloadAndRemovesThePartialArchive) {
  Open();
  const platform::FileItem archive = Access::DownloadDestination(*window);
  const QString storage = archive.Parent().Path();

  QuitScope scope;
  QTimer::singleShot(0, window.get(), [&] { window->close(); });
  EXPECT_EQ(QApplication::exec(), 0);

  EXPECT_FALSE(Access::Downloading(*window));
  EXPECT_FALSE(QFileInfo::exists(archive.Path()));
  EXPECT_EQ(QDir(storage).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
  // curl has gone: its connection to the server is closed.
  EXPECT_TRUE(test_support::WaitUntil([&] { return server.Disconnections() == 1; }, 30000));
}

// ---- The output field at configuration ----

struct OutputCase {
  const char* label;
  QString before;
  bool documents;
  bool expectDefault;     // else the text stays as it was
  bool trackList = true;  // without it nothing at all is configured
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.label; }

class ConfigureOutputField : public ::testing::TestWithParam<OutputCase> {};

TEST_P(ConfigureOutputField, DefaultOnlyWhenBlank) {
  const OutputCase& c = GetParam();
  test_support::TestEnvironment env;
  auto w = std::make_unique<winMain>();
  w->OutputField()->SetText(c.before);
  w->LogTextArea()->SetText(QStringLiteral("old line"));
  w->LogTextArea()->SetReadOnly(false);
  w->ProgressIndicator()->SetVisible(true);
  w->ConvertButton()->SetHeight(10);
  if (!c.documents) env.SetNoDocuments();
  if (!c.trackList) {
    ASSERT_TRUE(w->RemoveControl(u"FilesList"));
    EXPECT_NO_THROW(Access::ConfigureControls(*w));
    EXPECT_EQ(w->OutputField()->Text(), c.before);
    EXPECT_EQ(w->LogTextArea()->Text(), QStringLiteral("old line"));
    EXPECT_FALSE(w->LogTextArea()->ReadOnly());
    EXPECT_TRUE(w->ProgressIndicator()->Visible());
    EXPECT_EQ(w->ConvertButton()->Height(), 10) << "nothing was laid out";
    return;
  }

  Access::ConfigureControls(*w);

  EXPECT_EQ(w->OutputField()->Text(),
            c.expectDefault ? env.Documents().Child(QStringLiteral("audiobook.m4b")).NativePath() : c.before);
  // The rest is configured all the same.
  EXPECT_TRUE(w->LogTextArea()->Text().isEmpty());
  EXPECT_TRUE(w->LogTextArea()->ReadOnly());
  EXPECT_FALSE(w->ProgressIndicator()->Visible());
  EXPECT_EQ(w->ConvertButton()->Height(), 40);
  EXPECT_EQ(w->FilesList()->HeaderAt(2), QStringLiteral("Chapter Title"));
  EXPECT_FALSE(w->ConvertButton()->Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConfigureOutputField,
    ::testing::Values(OutputCase{"empty", QString(), true, true},
                      OutputCase{"white space", QStringLiteral(" \t  "), true, true},
                      OutputCase{"path with spaces around", QStringLiteral("  /books/my book.m4b "), true, false},
                      OutputCase{"no Documents folder", QString(), false, false},
                      OutputCase{"no track list", QString(), true, false, false}));

// ---- Closing ----

class Closing : public ::testing::Test {
 protected:
  void SetUp() override { window->show(); }

  test_support::TestEnvironment env;
  std::unique_ptr<winMain> window = std::make_unique<winMain>();
};

TEST_F(Closing, QuitsWithExitCodeZero) {
  QuitScope scope;
  QTimer::singleShot(0, window.get(), [&] { window->close(); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(window->isVisible());
}

// The About and License windows open beside it change nothing: the quit comes at once.
TEST_F(Closing, QuitsWhileTheAboutAndLicenseWindowsAreOpen) {
  ASSERT_TRUE(window->_HelpAbout_Action());
  ASSERT_TRUE(window->_HelpLicenseAgreement_Action());
  QuitScope scope(10000);
  QTimer::singleShot(0, window.get(), [&] { window->close(); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(window->isVisible());
  test_support::DestroyHelpWindows();
}

// A quit that began elsewhere (File > Exit) and then the window's close: the second quit ends
// nothing more, and the application runs on normally afterwards.
TEST_F(Closing, ASecondQuitIsHarmless) {
  QuitScope scope;
  QTimer::singleShot(0, window.get(), [&] {
    platform::Quit(0);
    window->close();
  });
  EXPECT_EQ(QApplication::exec(), 0);

  QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
  EXPECT_EQ(QApplication::exec(), 7);
}

// Closing while FFmpeg reduces a track: FFmpeg is ended, the temporary files are removed and no
// output is left, then the quit.
TEST_F(Closing, EndsARunningConversionAndRemovesItsFiles) {
  ASSERT_TRUE(Access::FFmpegReady(*window));
  const platform::FileItem tone =
      test_support::MakeTone(env.Sources().Child(QStringLiteral("long.wav")), 120);
  Access::AddTracks(*window, {tone});
  const platform::FileItem output = env.Documents().Child(QStringLiteral("audiobook.m4b"));
  ASSERT_EQ(window->OutputField()->Text(), output.NativePath());
  ASSERT_TRUE(window->ConvertButton()->Enabled());

  auto ffmpegRuns = [&] {
    for (const platform::ProcessRunner* runner : window->findChildren<platform::ProcessRunner*>()) {
      if (runner->IsRunning()) return true;
    }
    return false;
  };
  bool closedWhileRunning = false;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!Access::IsConverting(*window) || !ffmpegRuns()) return;
    watch.stop();
    closedWhileRunning = true;
    window->close();
  });

  QuitScope scope(60000);
  watch.start();
  QTimer::singleShot(0, window.get(), [&] { Access::ConvertPressed(*window); });
  EXPECT_EQ(QApplication::exec(), 0);

  EXPECT_TRUE(closedWhileRunning);
  EXPECT_FALSE(ffmpegRuns());
  EXPECT_FALSE(Access::IsConverting(*window));
  EXPECT_EQ(QDir(env.Temporary().Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
  EXPECT_FALSE(output.Exists());
  EXPECT_TRUE(LogLines(*window).contains(QStringLiteral("Conversion stopped by user")))
      << LogLines(*window).join(u'\n').toStdString();
}

}  // namespace
