// Closing the main window while a conversion runs: FFmpeg is asked to stop and ended if it does
// not, the temporary files go, the application quits with 0, and the window is never deleted
// under the running conversion.

#include <QApplication>
#include <QRegularExpression>

#include "conversion/messages.h"
#include "conversion_window.h"
#include "support/file_bytes.h"

namespace {

using namespace conversion_window_test;

class ClosingWindow : public ConversionWindow {
 protected:
  // The window as the application makes it: shown, and deleted when closed.
  void SetUp() override {
    ConversionWindow::SetUp();
    live = window.get();
    live->setAttribute(Qt::WA_DeleteOnClose);
    live->show();
    QObject::connect(live, &QObject::destroyed, [this] { deletedInsideHandler = inConvertHandler; });
  }
  void TearDown() override {
    if (!window) delete live.data();
    ConversionWindow::TearDown();
  }

  QString LiveLog() const { return live ? live->LogTextArea()->Text() : QString(); }

  // Presses "Create Audiobook" from the application's event loop and answers its exit code.
  int RunApplication() {
    window.release();  // From now on the window deletes itself.
    QTimer::singleShot(0, live, [this] {
      inConvertHandler = true;
      live->ConvertButton()->Button()->click();
      inConvertHandler = false;
    });
    // The guard ends with this run, so it cannot stop a later test's event loop.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &guard, [] { QCoreApplication::exit(99); });
    guard.start(300000);
    const int code = QApplication::exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
  }

  void AddTones(double seconds) {
    env.openAnswers << Tone(QStringLiteral("a.wav"), seconds, 440) << Tone(QStringLiteral("b.wav"), seconds, 550);
    live->AddButton()->Button()->click();
    live->AddButton()->Button()->click();
    live->OutputField()->SetText(Output().Path());
    Access::UpdateConvertButtonState(*live);
  }

  // Closes the window once the final run has reported half a second of the book.
  std::unique_ptr<Watcher> CloseDuringFinalRun() {
    return std::make_unique<Watcher>([this] {
      static const QRegularExpression kPastHalfSecond(QStringLiteral("time=00:00:0([1-9]|0\\.[5-9])"));
      const QString log = LiveLog();
      const qsizetype running = log.indexOf(conversion::messages::kRunningFFmpeg);
      if (running < 0 || !log.mid(running).contains(kPastHalfSecond)) return false;
      live->close();
      return true;
    });
  }

  void ExpectNothingLeft() {
    EXPECT_TRUE(live.isNull()) << "the closed window was not deleted";
    EXPECT_FALSE(deletedInsideHandler) << "the window was deleted under the running conversion";
    EXPECT_EQ(TempEntries(), QStringList());
    EXPECT_FALSE(ProcessRunsFrom(env.Root().Path())) << "an FFmpeg still runs";
  }

  QPointer<winMain> live;
  bool inConvertHandler = false;
  bool deletedInsideHandler = false;
};

TEST_F(ClosingWindow, DuringReduction) {
  UseFFmpeg(RealTimeFFmpeg(QStringLiteral("*libmp3lame*")));
  AddTones(2.0);
  Watcher closer([this] {
    if (!LiveLog().contains(conversion::messages::kReducingSourceAudio)) return false;
    live->close();
    return true;
  });
  EXPECT_EQ(RunApplication(), 0);
  EXPECT_TRUE(closer.Done());
  ExpectNothingLeft();
  EXPECT_FALSE(Output().Exists());
}

// The book FFmpeg was writing is not finished: it goes, and the older book stays as it was.
TEST_F(ClosingWindow, DuringFinalRunKeepsTheOlderBook) {
  UseFFmpeg(RealTimeFFmpeg(QStringLiteral("*concat*")));
  AddTones(2.0);
  ASSERT_TRUE(test_support::WriteBytes(Output().Path(), QByteArrayLiteral("an older book")));
  const auto closer = CloseDuringFinalRun();
  EXPECT_EQ(RunApplication(), 0);
  EXPECT_TRUE(closer->Done());
  ExpectNothingLeft();
  EXPECT_EQ(test_support::ReadBytes(Output().Path()), QByteArrayLiteral("an older book"));
  EXPECT_EQ(OutputEntries(), QStringList{QStringLiteral("book.m4b")});
}

// An FFmpeg that does not read the stop request is ended after the grace time; the book it
// could not finish is removed.
TEST_F(ClosingWindow, FFmpegIgnoringStopIsEndedAndItsOutputRemoved) {
  UseFFmpeg(WrappedFFmpeg(
      QStringLiteral("case \"$*\" in *concat*) exec \"$REAL\" -nostdin -re \"$@\";; esac\nexec \"$REAL\" \"$@\"\n")));
  AddTones(8.0);
  const auto closer = CloseDuringFinalRun();
  EXPECT_EQ(RunApplication(), 0);
  EXPECT_TRUE(closer->Done());
  ExpectNothingLeft();
  EXPECT_EQ(OutputEntries(), QStringList());
}

// An FFmpeg that hangs before it opens its output is ended; an older book at the output path
// stays as it was.
TEST_F(ClosingWindow, OlderBookAtTheOutputSurvivesAnFFmpegThatNeverWroteIt) {
  UseFFmpeg(WrappedFFmpeg(
      QStringLiteral("case \"$*\" in *concat*) trap '' TERM; exec sleep 60;; esac\nexec \"$REAL\" \"$@\"\n")));
  AddTones(0.5);
  ASSERT_TRUE(test_support::WriteBytes(Output().Path(), QByteArrayLiteral("an older book")));
  Watcher closer([this] {
    if (!LiveLog().contains(conversion::messages::kRunningFFmpeg)) return false;
    live->close();
    return true;
  });
  EXPECT_EQ(RunApplication(), 0);
  EXPECT_TRUE(closer.Done());
  ExpectNothingLeft();
  EXPECT_EQ(test_support::ReadBytes(Output().Path()), QByteArrayLiteral("an older book"));
  EXPECT_EQ(OutputEntries(), QStringList{QStringLiteral("book.m4b")});
}

}  // namespace
