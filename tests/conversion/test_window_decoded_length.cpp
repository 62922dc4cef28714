// The decoded-length run that measures each reduced MP3 is polled as the reduction is, and Stop
// ends it at once.

#include "conversion/messages.h"
#include "conversion_window.h"

namespace {

using namespace conversion_window_test;
namespace messages = conversion::messages;

class DecodedLength : public ConversionWindow {};

// The measurement here would never end by itself: only the Stop ends it.
TEST_F(DecodedLength, StopEndsTheMeasurement) {
  UseFFmpeg(WrappedFFmpeg(QStringLiteral(
      "case \"$*\" in *-progress*) exec \"$REAL\" -stream_loop -1 -re \"$@\";; esac\nexec \"$REAL\" \"$@\"\n")));
  AddThroughDialog({Tone(QStringLiteral("a.wav"), 1.0, 440), Tone(QStringLiteral("b.wav"), 1.0, 550)});
  SetOutput(Output().Path());
  const QString measuring = QStringLiteral("-i ") + env.Temporary().Path() + QStringLiteral("/reduced-1-");
  ConvertAndStopWhen([&] { return ProcessRunsFrom(measuring); });
  EXPECT_EQ(Log().count(messages::kReducingSourceAudio), 1);
  EXPECT_FALSE(Log().contains(messages::kReductionFailed)) << Log().toStdString();
  EXPECT_FALSE(Log().contains(messages::kReducedAudioReady)) << Log().toStdString();
  EXPECT_FALSE(ProcessRunsFrom(env.Root().Path()));
  EXPECT_FALSE(Output().Exists());
  ExpectIdle();
  EXPECT_EQ(TempEntries(), QStringList());
}

}  // namespace
