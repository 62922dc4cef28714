// Chapter marks land where their chapter's audio begins, across a whole book: no drift.

#include <cmath>

#include "conversion/messages.h"
#include "conversion_window.h"

namespace {

using namespace conversion_window_test;

constexpr int kRate = 22050;
constexpr int kWindow = 441;  // 20 ms

// Power of one frequency in samples[start, start + kWindow) (Goertzel).
double Power(const QList<qint16>& samples, qsizetype start, double frequency) {
  const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / kRate);
  double previous = 0, previous2 = 0;
  for (qsizetype i = start; i < start + kWindow; ++i) {
    const double current = samples.at(i) + coefficient * previous - previous2;
    previous2 = previous;
    previous = current;
  }
  return previous2 * previous2 + previous * previous - coefficient * previous * previous2;
}

qsizetype SampleAt(double ms) { return static_cast<qsizetype>(ms * kRate / 1000.0); }

// Where a tone starts between fromMS and toMS: the first window that holds half the power the
// tone has at steadyMS. The same measure everywhere, so its own offset cancels out.
double ToneStartMS(const QList<qint16>& samples, double fromMS, double toMS, double steadyMS, double frequency) {
  const double steady = Power(samples, SampleAt(steadyMS), frequency);
  const qsizetype to = qMin<qsizetype>(samples.size() - kWindow, SampleAt(toMS));
  for (qsizetype start = qMax<qsizetype>(0, SampleAt(fromMS)); start < to; start += 2) {
    if (Power(samples, start, frequency) >= steady / 2) return start * 1000.0 / kRate;
  }
  return -1e9;
}

class ChapterAccuracy : public ConversionWindow {};

TEST_F(ChapterAccuracy, ThirtyTwoTonesStartAtTheirChapterMarks) {
  constexpr int kTracks = 32;
  const struct {
    const char* extension;
    int rate;
    int channels;
  } formats[] = {{"wav", 44100, 1}, {"mp3", 48000, 2}, {"aac", 32000, 1}, {"wav", 22050, 2}, {"mp3", 16000, 1}};
  QList<double> frequencies;
  QList<double> leadMS;  // Where each source's own tone starts (an AAC source begins silent).
  for (int k = 0; k < kTracks; ++k) {
    const auto& format = formats[k % 5];
    frequencies << 300 + 140 * k;
    const platform::FileItem tone =
        Tone(QStringLiteral("t%1.%2").arg(k).arg(QString::fromUtf8(format.extension)), 0.9 + 0.013 * k,
             static_cast<int>(frequencies.last()), format.rate, format.channels);
    leadMS << ToneStartMS(DecodeMono(tone.Path(), kRate), 0, 300, 450, frequencies.last());
    AddTrack(tone, QStringLiteral("Tone %1").arg(k + 1));
  }
  SetOutput(Output().Path());
  ConvertAndWait();
  ASSERT_EQ(Status(), conversion::messages::kConversionComplete);

  const BookInfo book = ProbeBook(Output().Path());
  ASSERT_EQ(book.chapterStartMS.size(), kTracks);
  const QList<qint16> samples = DecodeMono(Output().Path(), kRate);
  double smallest = 1e9, largest = -1e9;
  for (int k = 0; k < kTracks; ++k) {
    const double mark = book.chapterStartMS.at(k);
    const double start = ToneStartMS(samples, mark - 150, mark + 300, mark + 450, frequencies.at(k));
    const double difference = start - leadMS.at(k) - mark;
    smallest = qMin(smallest, difference);
    largest = qMax(largest, difference);
    EXPECT_LT(std::abs(difference), 100) << "chapter " << k + 1;
  }
  EXPECT_LE(largest - smallest, 25.0) << "differences from " << smallest << " to " << largest << " ms";
}

}  // namespace
