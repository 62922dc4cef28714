/*
 * Tests FormatDuration, StripExtension and AudioTrack construction. Durations of zero or less give
 * "Pending", milliseconds are cut off, and hours appear from one hour on, written in the default
 * locale's integer format, which LocaleScope pins per test. AudioTrack derives ChapterTitle from
 * the display name and leaves every text empty without a file.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <limits>

#include "project/audio_track.h"

namespace {

using project::AudioTrack;

// Pins the locale for the duration's digits and restores the default afterwards.
class LocaleScope final {
 public:
  // setDefault changes the locale for the whole process, so every later QLocale() sees it.
  explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
  // Nested scopes unwind in reverse: German restores English, English restores the original.
  ~LocaleScope() { QLocale::setDefault(previous_); }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

 private:
  // Initialised before the constructor body runs, so it captures the locale in force before
  // setDefault.
  QLocale previous_ = QLocale();
};

struct DurationCase {
  qint64 ms;
  const char* text;
};

class FormatDurationTest : public ::testing::TestWithParam<DurationCase> {};

// The C locale keeps hour digits plain, e.g. "100:00:00" has no group separator.
TEST_P(FormatDurationTest, CutsMillisecondsAndAddsHoursFromOneHour) {
  LocaleScope c(QLocale::c());
  EXPECT_EQ(project::FormatDuration(GetParam().ms), QString::fromUtf8(GetParam().text)) << GetParam().ms;
}

// For example, 754'321 ms is 754 s, or 12 min 34 s, giving "12:34", and 90'061'000 ms is 90061 s,
// giving "25:01:01".
INSTANTIATE_TEST_SUITE_P(
    Table, FormatDurationTest,
    ::testing::Values(DurationCase{std::numeric_limits<qint64>::min(), "Pending"},
                      DurationCase{-1, "Pending"}, DurationCase{0, "Pending"}, DurationCase{1, "00:00"},
                      DurationCase{999, "00:00"}, DurationCase{1'000, "00:01"}, DurationCase{59'999, "00:59"},
                      DurationCase{60'000, "01:00"}, DurationCase{754'321, "12:34"},
                      DurationCase{3'599'999, "59:59"}, DurationCase{3'600'000, "01:00:00"},
                      DurationCase{3'723'456, "01:02:03"}, DurationCase{36'000'000, "10:00:00"},
                      DurationCase{86'400'000, "24:00:00"}, DurationCase{90'061'000, "25:01:01"},
                      DurationCase{360'000'000, "100:00:00"}));

TEST(FormatDuration, HoursFollowTheLocalesIntegerFormat) {
  LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
  // 1000 hours plus 61 s; US English groups thousands with a comma.
  EXPECT_EQ(project::FormatDuration(1000LL * 3'600'000 + 61'000), QStringLiteral("1,000:01:01"));
  LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(project::FormatDuration(1000LL * 3'600'000), QStringLiteral("1.000:00:00"));
  // Below 1000 hours, no separator appears and hours keep two digits.
  EXPECT_EQ(project::FormatDuration(3'723'456), QStringLiteral("01:02:03"));
}

struct StripCase {
  const char* name;
  const char* result;
};

class StripExtensionTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripExtensionTest, DropsEverythingFromTheLastDot) {
  EXPECT_EQ(project::StripExtension(QString::fromUtf8(GetParam().name)),
            QString::fromUtf8(GetParam().result));
}

// Only the last dot counts: "a..mp3" keeps "a.", and ".mp3" leaves nothing.
INSTANTIATE_TEST_SUITE_P(Table, StripExtensionTest,
                         ::testing::Values(StripCase{"Chapter 01.mp3", "Chapter 01"},
                                           StripCase{"a.b.mp3", "a.b"}, StripCase{".mp3", ""},
                                           StripCase{"x.", "x"}, StripCase{"a..mp3", "a."},
                                           StripCase{"Intro", "Intro"}, StripCase{"", ""},
                                           StripCase{"Volume 1.5.mp3", "Volume 1.5"},
                                           StripCase{"Kapitel ü.wav", "Kapitel ü"}));

TEST(AudioTrack, TitleComesFromTheDisplayName) {
  // The display name "Volume 1.5" has no real extension, but its last dot still starts one, so the
  // chapter title becomes "Volume 1".
  const AudioTrack track(QStringLiteral("/books/Volume 1.5.mp3"), QStringLiteral("Volume 1.5"));
  EXPECT_EQ(track.File, QStringLiteral("/books/Volume 1.5.mp3"));
  EXPECT_EQ(track.DisplayName, QStringLiteral("Volume 1.5"));
  EXPECT_EQ(track.ChapterTitle, QStringLiteral("Volume 1"));
  EXPECT_EQ(track.DurationMS, 0);
  EXPECT_EQ(track.DurationString(), QStringLiteral("Pending"));
}

TEST(AudioTrack, WithoutAFileBothTextsStayEmpty) {
  // With an empty file, the given display name is not stored.
  const AudioTrack track(QString(), QStringLiteral("ignored.mp3"));
  EXPECT_TRUE(track.File.isEmpty());
  EXPECT_TRUE(track.DisplayName.isEmpty());
  EXPECT_TRUE(track.ChapterTitle.isEmpty());
  EXPECT_EQ(track.DurationString(), QStringLiteral("Pending"));
}

}  // namespace
