/*
 * Checks the settings file code from text to disk. ParseSettingsText turns text into a LoadResult.
 * It asks a caller-given predicate whether each candidate track path exists, and it resolves
 * relative paths against a base folder. The result's settings hold the found tracks, trackLines
 * holds every track line in order, and messages holds each skipped one. FormatSettingsText writes
 * the inverse text and throws on line breaks. LoadSettingsFile decodes a file by its byte-order
 * mark and refuses what is not a regular file, is too large or is not valid text; SaveSettingsFile
 * writes FormatSettingsText's UTF-8 and leaves the earlier file as it was when it fails.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "project/settings_file.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/qt_print.h"

namespace {

using project::LoadedTrackLine;
using project::LoadResult;
using project::ProjectSettings;
using project::SettingsTrack;

// One row of the parse table: the input text and what the result's title, output path, found
// tracks and messages must be, with the row's name used as the test name.
struct ParseCase {
  const char* name;
  const char* text;
  const char* title;
  const char* output;
  std::vector<std::pair<const char*, const char*>> tracks;  // absolute path, chapter title
  std::vector<const char*> messages;
};

// Holds no state; each table row runs ReadsTitleOutputAndTracks once.
class ParseSettingsTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSettingsTest, ReadsTitleOutputAndTracks) {
  const ParseCase& c = GetParam();
  // The predicate answers true only for these four paths. "/base/rel/a.mp3" is what "rel/a.mp3"
  // becomes against the base "/base", and "/x/a|b.mp3" lets a row show a split past the first "|"
  // when the longer path exists.
  const QSet<QString> existing = {QStringLiteral("/x/a.mp3"), QStringLiteral("/x/b.mp3"),
                                  QStringLiteral("/x/a|b.mp3"), QStringLiteral("/base/rel/a.mp3")};
  // Track text that is not absolute is resolved against "/base" before it becomes a track's path.
  const LoadResult r = project::ParseSettingsText(
      QString::fromUtf8(c.text), [&](const QString& p) { return existing.contains(p); },
      QStringLiteral("/base"));
  EXPECT_EQ(r.settings.title, QString::fromUtf8(c.title));
  EXPECT_EQ(r.settings.outputPath, QString::fromUtf8(c.output));
  QList<SettingsTrack> tracks;
  for (const auto& [path, chapter] : c.tracks)
    tracks.append({QString::fromUtf8(path), QString::fromUtf8(chapter)});
  // Only tracks the predicate found reach settings.tracks, in file order; a missing one shows up
  // in messages instead.
  EXPECT_EQ(r.settings.tracks, tracks);
  QStringList messages;
  for (const char* m : c.messages) messages << QString::fromUtf8(m);
  // Messages are compared whole and in order, so one message too many fails as surely as one
  // missing.
  EXPECT_EQ(r.messages, messages);
}

// Uses CR LF endings and a blank line between the sections, and gives both output keys the same
// value, the layout FormatSettingsText produces.
const char kFull[] =
    "[Settings]\r\nTitle=My Book\r\nOutputPath=/o/b.m4b\r\nOutputField=/o/b.m4b\r\n\r\n"
    "[Tracks]\r\n/x/a.mp3|One\r\n/x/b.mp3|Two\r\n";

// Together the rows fix the grammar. A BOM is dropped, and CR LF, LF and CR all end lines. Headers
// and keys match in any case, and only [Settings] and [Tracks] are headers, so "[Other]" is an
// ignored line in Settings and a missing path in Tracks. A value starts after the first "=", keeps
// its leading blanks and loses trailing ones, and "Title =" is not the Title key. Of OutputPath
// and OutputField the later line wins. Lines before any header are ignored, repeated sections add
// up, and an empty path is dropped without a message.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseSettingsTest,
    ::testing::Values(
        ParseCase{"CrLf", kFull, "My Book", "/o/b.m4b", {{"/x/a.mp3", "One"}, {"/x/b.mp3", "Two"}}, {}},
        ParseCase{"Lf",
                  "[Settings]\nTitle=T\nOutputPath=/o\n\n[Tracks]\n/x/a.mp3|One\n/x/b.mp3|Two",
                  "T",
                  "/o",
                  {{"/x/a.mp3", "One"}, {"/x/b.mp3", "Two"}},
                  {}},
        ParseCase{"Cr",
                  "[Settings]\rTitle=T\rOutputPath=/o\r\r[Tracks]\r/x/a.mp3|One\r/x/b.mp3|Two\r",
                  "T",
                  "/o",
                  {{"/x/a.mp3", "One"}, {"/x/b.mp3", "Two"}},
                  {}},
        ParseCase{"ByteOrderMark",
                  "\xEF\xBB\xBF[Settings]\r\nTitle=T\r\n[Tracks]\r\n/x/a.mp3|A",
                  "T",
                  "",
                  {{"/x/a.mp3", "A"}},
                  {}},
        ParseCase{"KeysAnyCase",
                  "[SETTINGS]\ntitle=T\noutputpath=/o\n[tracks]\n/x/a.mp3|A",
                  "T",
                  "/o",
                  {{"/x/a.mp3", "A"}},
                  {}},
        ParseCase{"EqualsInTitle", "[Settings]\nTitle=a=b = c\nTitle =ignored\n", "a=b = c", "", {}, {}},
        ParseCase{"EmptyTitleAndBlanks",
                  "[Settings]\nTitle=x\nTitle=\n OutputPath=  /o p  \t\n",
                  "",
                  "  /o p",
                  {},
                  {}},
        ParseCase{"LastOutputKeyWins", "[Settings]\nOutputField=/f\nOutputPath=/p\n", "", "/p", {}, {}},
        ParseCase{
            "LastOutputKeyWinsReverse", "[Settings]\nOutputPath=/p\nOutputField=/f\n", "", "/f", {}, {}},
        ParseCase{"PipeInChapterTitle",
                  "[Tracks]\n/x/a.mp3|Part | One|\n",
                  "",
                  "",
                  {{"/x/a.mp3", "Part | One|"}},
                  {}},
        ParseCase{
            "LinesBeforeFirstHeader", "Title=early\n/x/a.mp3|A\n[Settings]\nTitle=T\n", "T", "", {}, {}},
        ParseCase{"SectionsRepeated",
                  "[Tracks]\n/x/a.mp3|A\n[Settings]\nTitle=T1\n[Tracks]\n/x/b.mp3|B\n[Settings]\n"
                  "Title=T2\n",
                  "T2",
                  "",
                  {{"/x/a.mp3", "A"}, {"/x/b.mp3", "B"}},
                  {}},
        ParseCase{"MissingTrack",
                  "[Tracks]\n/x/gone.mp3|G\n/x/b.mp3|B\n",
                  "",
                  "",
                  {{"/x/b.mp3", "B"}},
                  {"Skipped missing file: /x/gone.mp3"}},
        ParseCase{"PipeInExistingPath",
                  "[Tracks]\n/x/a|b.mp3|Title|more\n",
                  "",
                  "",
                  {{"/x/a|b.mp3", "Title|more"}},
                  {}},
        ParseCase{"PipeInMissingPathSplitsAtFirst",
                  "[Tracks]\n/x/c|d.mp3|T\n",
                  "",
                  "",
                  {},
                  {"Skipped missing file: /x/c"}},
        ParseCase{"NoPipe", "[Tracks]\n  /x/a.mp3  \n", "", "", {{"/x/a.mp3", ""}}, {}},
        ParseCase{"EmptyPathSkippedSilently", "[Tracks]\n|Title\n  | x\n", "", "", {}, {}},
        ParseCase{"BracketedLines",
                  "[Settings]\n[Other]\nTitle=T\n[Tracks]\n[Other]\n",
                  "T",
                  "",
                  {},
                  {"Skipped missing file: [Other]"}},
        ParseCase{"RelativePathsMadeAbsolute",
                  "[Tracks]\npipe:1|p\nhttp:x|h\nrel/a.mp3|r\n",
                  "",
                  "",
                  {{"/base/rel/a.mp3", "r"}},
                  {"Skipped missing file: pipe:1", "Skipped missing file: http:x"}},
        ParseCase{"Empty", "", "", "", {}, {}},
        ParseCase{"NoHeader", "Title=T\nOutputPath=/o\n", "", "", {}, {}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Unlike settings.tracks, trackLines keeps every track line in file order, found or not, with the
// text as written in pathText and its absolute form in path.
TEST(ParseSettings, TrackLinesKeepFileOrderWithMissingOnes) {
  const LoadResult r = project::ParseSettingsText(
      QStringLiteral("[Tracks]\n/x/a.mp3|A\nmissing.mp3|M\n/x/b.mp3|B\n"),
      [](const QString& p) { return p.startsWith(QStringLiteral("/x/")); }, QStringLiteral("/base"));
  // Three lines, of which only "missing.mp3" fails the predicate, since it becomes
  // "/base/missing.mp3".
  ASSERT_EQ(r.trackLines.size(), 3);
  EXPECT_TRUE(r.trackLines[0].exists);
  EXPECT_EQ(r.trackLines[1].pathText, QStringLiteral("missing.mp3"));
  EXPECT_EQ(r.trackLines[1].path, QStringLiteral("/base/missing.mp3"));
  EXPECT_FALSE(r.trackLines[1].exists);
  EXPECT_EQ(r.trackLines[2].chapterTitle, QStringLiteral("B"));
}

// The "|" split tries the file system for few left sides, whatever the line holds, and still
// finds a path with "|" in it.
TEST(ParseSettings, PipeSplitMakesFewChecks) {
  // The only path that exists holds two "|", so reaching it needs the split to try past the first
  // one.
  const QString existing = QStringLiteral("/x/a|b|c.mp3");
  // maxChecks bounds every call of the predicate. In the first row no path exists, so the line
  // falls back to its first "|": 33 allows 32 tried left sides plus the check of the chosen path.
  // The second row finds the file at its third left side, plus one check, hence 4. The last three
  // rows allow a single call, because with a name of 300 or 5000 characters before the pipes only
  // the chosen path is checked.
  const struct {
    const char* name;
    QString line;
    QString path;     // where the line splits
    QString chapter;
    int maxChecks;
  } cases[] = {
      {"many pipes", QStringLiteral("a") + QString(200000, u'|') + QStringLiteral("T"),
       QStringLiteral("/base/a"), QString(199999, u'|') + QStringLiteral("T"), 33},
      {"many pipes after the file", existing + QString(200000, u'|'), existing,
       QString(199999, u'|'), 4},
      {"long name then pipes", QString(300, u'n') + QString(200000, u'|'),
       QStringLiteral("/base/") + QString(300, u'n'), QString(199999, u'|'), 1},
      {"long folder name then pipes", QString(300, u'n') + QStringLiteral("/x|") + QString(200000, u'|'),
       QStringLiteral("/base/") + QString(300, u'n') + QStringLiteral("/x"), QString(200000, u'|'), 1},
      {"long path then pipes", QStringLiteral("/x/") + QString(5000, u'm') + QString(200000, u'|'),
       QStringLiteral("/x/") + QString(5000, u'm'), QString(199999, u'|'), 1},
  };
  // Each row is a separate parse, with a per-file budget of its own.
  for (const auto& c : cases) {
    QStringList checked;
    const LoadResult r = project::ParseSettingsText(
        QStringLiteral("[Tracks]\n") + c.line,
        [&](const QString& p) {
          // Records every path passed to the predicate, repeats included, so the count covers all
          // checks.
          checked << p;
          return p == existing;
        },
        QStringLiteral("/base"));
    // A bound, not an exact count: fewer checks also pass.
    EXPECT_LE(checked.size(), c.maxChecks) << c.name;
    ASSERT_EQ(r.trackLines.size(), 1) << c.name;
    EXPECT_EQ(r.trackLines[0].path, c.path) << c.name;
    EXPECT_EQ(r.trackLines[0].chapterTitle, c.chapter) << c.name;
  }
}

// However many lines of many "|" a file holds, its "|" splits check at most 4,096 left sides in
// all; each line's path is checked once more.
TEST(ParseSettings, PipeSplitChecksHaveABudgetForTheFile) {
  // Ties the expected count below to the constant: at 32 tries per line, the budget of 4096 is
  // spent by the 128th line.
  static_assert(project::kMaxSplitTriesPerFile == 4096);
  // Each line holds 39 "|" but no path that exists, so every line ends up split at its first "|".
  const QString crafted = QStringLiteral("/x|").repeated(39) + QStringLiteral("t\n");
  int checks = 0;
  // No base folder is passed; every path here starts with "/", so none is needed.
  const LoadResult r = project::ParseSettingsText(QStringLiteral("[Tracks]\n") + crafted.repeated(1000),
                                                  [&](const QString&) {
                                                    ++checks;
                                                    return false;
                                                  });
  EXPECT_EQ(r.trackLines.size(), 1000);
  // The first 128 lines make 4,096 split checks and the other 872 make none, and each of the 1,000
  // lines adds one check of its chosen path: 4,096 + 1,000 = 5,096.
  EXPECT_EQ(checks, 5096);
  // The last line, long past the budget, still splits at its first "|" and keeps the rest, 38
  // "/x|" and then "t", as its chapter title.
  EXPECT_EQ(r.trackLines.last().pathText, QStringLiteral("/x"));
  EXPECT_EQ(r.trackLines.last().chapterTitle, QStringLiteral("/x|").repeated(38) + QStringLiteral("t"));
}

TEST(FormatSettings, ExactLines) {
  // An empty project still writes six lines: both output keys, the blank line and the [Tracks]
  // header, each ending in LF.
  EXPECT_EQ(project::FormatSettingsText({}),
            QStringLiteral("[Settings]\nTitle=\nOutputPath=\nOutputField=\n\n[Tracks]\n"));
  // Fields in the order title, output path, tracks. The title's blanks are written unchanged, and
  // a track with no path still gets its "|" line.
  const ProjectSettings s{
      QStringLiteral(" T "),
      QStringLiteral("/o/b.m4b"),
      {{QStringLiteral("/x/a.mp3"), QStringLiteral("One")}, {QString(), QStringLiteral("No file")}}};
  EXPECT_EQ(project::FormatSettingsText(s),
            QStringLiteral("[Settings]\nTitle= T \nOutputPath=/o/b.m4b\nOutputField=/o/b.m4b\n\n"
                           "[Tracks]\n/x/a.mp3|One\n|No file\n"));
}

// Each case puts a CR or LF into one field, and the thrown message names that field, numbering
// tracks from 1.
TEST(FormatSettings, RefusesLineBreaks) {
  struct Case {
    ProjectSettings settings;
    const char* reason;
  };
  const SettingsTrack ok{QStringLiteral("/x/a.mp3"), QStringLiteral("A")};
  // A lone CR and a CR LF pair count as line breaks as well as LF.
  const Case cases[] = {
      {{QStringLiteral("a\nb"), {}, {}}, "the title contains a line break"},
      {{{}, QStringLiteral("/o\r.m4b"), {}}, "the output path contains a line break"},
      {{{}, {}, {ok, {QStringLiteral("/x/\n[Tracks]"), {}}}}, "the path of track 2 contains a line break"},
      {{{}, {}, {{ok.path, QStringLiteral("x\r\ny")}}}, "the chapter title of track 1 contains a line break"},
  };
  for (const Case& c : cases) {
    try {
      project::FormatSettingsText(c.settings);
      // Reached only if formatting accepted the line break.
      ADD_FAILURE() << "accepted: " << c.reason;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.reason);
    }
  }
}

// The title is trimmed of blanks and tabs before " - settings.tavrel" is added, so an empty title
// leaves a name starting with " - ".
TEST(SuggestedSettingsFileName, TrimmedTitle) {
  EXPECT_EQ(project::SuggestedSettingsFileName(QStringLiteral("  My Book \t")),
            QStringLiteral("My Book - settings.tavrel"));
  EXPECT_EQ(project::SuggestedSettingsFileName(QString()), QStringLiteral(" - settings.tavrel"));
}

// Gives each test its own temporary folder, which QTemporaryDir removes along with the fixture.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // Creates any missing parent folders and an empty file at the path inside the temporary folder,
  // and returns that absolute path for use as a track.
  QString Touch(const QString& relative) {
    const QString path = dir_.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    return path;
  }

  QStringList Entries() const {
    // Hidden entries are listed too, so a temporary file left behind by a failed save would show
    // up.
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }

  QTemporaryDir dir_;
};

TEST_F(SettingsFileTest, RoundTrip) {
  ProjectSettings s;
  // Leading blanks, "=", "|" and non-ASCII text, all of which must survive the file's key and pipe
  // syntax.
  s.title = QStringLiteral("  Das Buch = 1 | ü");
  // The "out dir" folder is never created; the output path is only stored.
  s.outputPath = dir_.filePath(QStringLiteral("out dir/book.m4b"));
  // Covers a plain name, a name holding "|", one with brackets and quotes, and the first file
  // listed a second time.
  s.tracks = {{Touch(QStringLiteral("one.mp3")), QStringLiteral("Part | One")},
              {Touch(QStringLiteral("two|three.mp3")), QStringLiteral("Two")},
              {Touch(QStringLiteral("[x] ünï \"q\".wav")), QString()},
              {dir_.filePath(QStringLiteral("one.mp3")), QStringLiteral("Again")}};
  const QString file = dir_.filePath(QStringLiteral("p - settings.tavrel"));
  project::SaveSettingsFile(file, s);
  // The file holds exactly the UTF-8 of FormatSettingsText: no byte-order mark and nothing added.
  EXPECT_EQ(test_support::ReadBytes(file), project::FormatSettingsText(s).toUtf8());
  const LoadResult r = project::LoadSettingsFile(file);
  // The equality covers the title's leading blanks, every chapter title and the repeated track, so
  // the round trip loses none of them.
  EXPECT_EQ(r.settings, s);
  EXPECT_TRUE(r.messages.isEmpty());
}

TEST_F(SettingsFileTest, LoadsByteOrderMarkCrEndingsAndRelativePaths) {
  // The track sits beside the settings file in "sub", so "a.mp3" must resolve against the file's
  // own folder.
  const QString track = Touch(QStringLiteral("sub/a.mp3"));
  const QString file = dir_.filePath(QStringLiteral("sub/p.tavrel"));
  ASSERT_TRUE(
      test_support::WriteBytes(file, "\xEF\xBB\xBF[Settings]\rTitle=T\r[Tracks]\ra.mp3|A\rgone.mp3|G\r"));
  const LoadResult r = project::LoadSettingsFile(file);
  EXPECT_EQ(r.settings.title, QStringLiteral("T"));
  EXPECT_EQ(r.settings.tracks, (QList<SettingsTrack>{{track, QStringLiteral("A")}}));
  // The message quotes the path text as written, not its resolved form.
  EXPECT_EQ(r.messages, QStringList{QStringLiteral("Skipped missing file: gone.mp3")});
}

// A folder named like the start of a track's path is no file: the split goes on to the file.
TEST_F(SettingsFileTest, PipeSplitSkipsAFolderNamedLikeThePathsStart) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("Book")));
  const QString track = Touch(QStringLiteral("Book|1.mp3"));
  const QString file = dir_.filePath(QStringLiteral("p.tavrel"));
  // The line's path is absolute, and the chapter title after it holds a "|" of its own, so the
  // split must stop after the file's full name and go no further.
  ASSERT_TRUE(test_support::WriteBytes(
      file, (QStringLiteral("[Tracks]\n") + track + QStringLiteral("|Part | One\n")).toUtf8()));
  const LoadResult r = project::LoadSettingsFile(file);
  ASSERT_EQ(r.trackLines.size(), 1);
  EXPECT_EQ(r.trackLines[0].path, track);
  EXPECT_EQ(r.trackLines[0].chapterTitle, QStringLiteral("Part | One"));
}

// A path with "|" is found while the file's budget of checks lasts, up to its last check; once
// it is spent, a line splits at its first "|".
TEST_F(SettingsFileTest, PipeSplitBudgetSpentByEarlierLines) {
  // The counts in the comments below assume these two values.
  static_assert(project::kMaxSplitTries == 32 && project::kMaxSplitTriesPerFile == 4096);
  const QString track = Touch(QStringLiteral("Book|1.mp3"));
  QString text = QStringLiteral("[Tracks]\n");
  text += QStringLiteral("Book|1.mp3|First\n");  // checks "Book", "Book|1.mp3": 2 in all
  // 39 "|" a line, of which 32 are checked: 127 lines bring it to 4066.
  text += (QStringLiteral("x|").repeated(39) + QStringLiteral("t\n")).repeated(127);
  text += QStringLiteral("x|").repeated(28) + QStringLiteral("t\n");  // 4094
  text += QStringLiteral("Book|1.mp3|Last within\n");                 // 4096
  text += QStringLiteral("Book|1.mp3|Past | budget\n");
  const QString file = dir_.filePath(QStringLiteral("p.tavrel"));
  ASSERT_TRUE(test_support::WriteBytes(file, text.toUtf8()));

  const LoadResult r = project::LoadSettingsFile(file);
  // Only the two lines that found the file within the budget reach settings.tracks.
  EXPECT_EQ(r.settings.tracks, (QList<SettingsTrack>{{track, QStringLiteral("First")},
                                                     {track, QStringLiteral("Last within")}}));
  // One first line, 127 plus 1 lines of "x|", then "Last within" and "Past | budget": 131.
  ASSERT_EQ(r.trackLines.size(), 131);
  const LoadedTrackLine& past = r.trackLines.last();
  EXPECT_EQ(past.pathText, QStringLiteral("Book"));
  // The fallback path is resolved against the settings file's folder like any relative one.
  EXPECT_EQ(past.path, dir_.filePath(QStringLiteral("Book")));
  EXPECT_EQ(past.chapterTitle, QStringLiteral("1.mp3|Past | budget"));
  EXPECT_FALSE(past.exists);
  // The 127 "x" lines, the line of 28 "|" and the line past the budget are each skipped as
  // missing: 129 messages.
  ASSERT_EQ(r.messages.size(), 129);
  EXPECT_EQ(r.messages.first(), QStringLiteral("Skipped missing file: x"));
  EXPECT_EQ(r.messages.last(), QStringLiteral("Skipped missing file: Book"));
}

// A file with a UTF-16 or UTF-32 byte-order mark loads as UTF-8 does.
TEST_F(SettingsFileTest, DecodesByteOrderMarkedEncodings) {
  // The track name holds "ü" and "|". The title holds a character outside the Basic Multilingual
  // Plane, which UTF-16 stores as a surrogate pair and UTF-32 as one unit.
  const QString track = Touch(QStringLiteral("Kapitel ü|1.mp3"));
  const QString text = QStringLiteral("[Settings]\r\nTitle=Das Buch ü 𝄞\r\n[Tracks]\r\n") + track +
                       QStringLiteral("|Erstes | Kapitel\r\n");
  for (const QStringConverter::Encoding encoding :
       {QStringConverter::Utf8, QStringConverter::Utf16LE, QStringConverter::Utf16BE,
        QStringConverter::Utf32LE, QStringConverter::Utf32BE}) {
    // WriteBom puts each encoding's byte-order mark first, UTF-8 included, and the loader picks
    // the decoding from it.
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    // Every round writes the same name, so each load reads that round's bytes only.
    const QString file = dir_.filePath(QStringLiteral("p.tavrel"));
    ASSERT_TRUE(test_support::WriteBytes(file, encoder.encode(text)));
    const LoadResult r = project::LoadSettingsFile(file);
    const char* name = QStringConverter::nameForEncoding(encoding);
    EXPECT_EQ(r.settings.title, QStringLiteral("Das Buch ü 𝄞")) << name;
    EXPECT_EQ(r.settings.tracks, (QList<SettingsTrack>{{track, QStringLiteral("Erstes | Kapitel")}})) << name;
  }
}

// A UTF-32 file with a byte-order mark: "[Settings]\nTitle=", then `units`, then "\n".
QByteArray Utf32Title(bool bigEndian, std::initializer_list<quint32> units) {
  // Units are written by hand, so values that are not Unicode characters, such as 0x110000 or
  // 0xD800, can be put in the file.
  QByteArray out;
  // Emits the four bytes of a unit, high byte first when bigEndian: 0xFEFF gives 00 00 FE FF, and
  // FF FE 00 00 in little-endian order.
  const auto put = [&](quint32 unit) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(unit >> (bigEndian ? 24 - 8 * i : 8 * i));
  };
  put(0xFEFF);
  // Each ASCII character becomes its own unit; the string_view stops before the literal's
  // terminating NUL.
  for (const char c : std::string_view("[Settings]\nTitle=")) put(static_cast<uchar>(c));
  for (const quint32 unit : units) put(unit);
  put('\n');
  return out;
}

// UTF-32 units at the edges of what Unicode allows load as those characters.
TEST_F(SettingsFileTest, DecodesUtf32AtTheEdgesOfUnicode) {
  // The highest code point, the last unit of the Basic Multilingual Plane, and the units just
  // after and just before the surrogate range D800 to DFFF.
  const struct {
    quint32 unit;
    QString title;
  } cases[] = {
      {0x10FFFF, QStringLiteral("\U0010FFFF")},
      {0xFFFF, QString(QChar(0xFFFF))},
      {0xE000, QStringLiteral("\uE000")},
      {0xD7FF, QStringLiteral("\uD7FF")},
  };
  for (const bool bigEndian : {false, true}) {
    for (const auto& c : cases) {
      const QString file = dir_.filePath(QStringLiteral("p.tavrel"));
      ASSERT_TRUE(test_support::WriteBytes(file, Utf32Title(bigEndian, {c.unit})));
      // A refusal is recorded with the unit and byte order instead of ending the test, so every
      // case still runs.
      try {
        EXPECT_EQ(project::LoadSettingsFile(file).settings.title, c.title) << std::hex << c.unit;
      } catch (const std::runtime_error& e) {
        ADD_FAILURE() << std::hex << c.unit << (bigEndian ? " BE" : " LE") << " refused: " << e.what();
      }
    }
  }
}

// What is not text in its encoding, or too large to be a settings file, is refused with a reason.
TEST_F(SettingsFileTest, RefusesForeignBytesAndHugeFiles) {
  // Each row gives the exact message. "latin-1" has E9 before a newline, "cut UTF-8" ends on a
  // lead byte, "odd UTF-16" is seven bytes long, and "lone surrogate" has D800 followed by "A".
  // The UTF-32 rows hold a unit above 10FFFF or surrogates, alone or paired. A byte-order mark
  // picks the encoding the message names.
  const struct {
    const char* name;
    QByteArray bytes;
    qint64 size;  // the file is grown to this size (sparse) when above 0
    const char* reason;
  } cases[] = {
      {"latin-1", QByteArray("[Settings]\nTitle=Caf\xE9\n"), 0, "the file is not valid UTF-8 text"},
      {"cut UTF-8", QByteArray("[Settings]\nTitle=\xC3"), 0, "the file is not valid UTF-8 text"},
      {"odd UTF-16", QByteArray("\xFF\xFE[\0S\0x", 7), 0, "the file is not valid UTF-16LE text"},
      {"lone surrogate", QByteArray("\xFE\xFF\xD8\x00\x00" "A", 6), 0, "the file is not valid UTF-16BE text"},
      {"UTF-32LE above U+10FFFF", Utf32Title(false, {0x110000}), 0, "the file is not valid UTF-32LE text"},
      {"UTF-32BE above U+10FFFF", Utf32Title(true, {0x110000}), 0, "the file is not valid UTF-32BE text"},
      {"UTF-32LE high bits", Utf32Title(false, {0x04010000}), 0, "the file is not valid UTF-32LE text"},
      {"UTF-32BE high bits", Utf32Title(true, {0x04010000}), 0, "the file is not valid UTF-32BE text"},
      {"UTF-32LE top unit", Utf32Title(false, {0xFFFFFFFF}), 0, "the file is not valid UTF-32LE text"},
      {"UTF-32LE D800", Utf32Title(false, {0xD800}), 0, "the file is not valid UTF-32LE text"},
      {"UTF-32BE D800", Utf32Title(true, {0xD800}), 0, "the file is not valid UTF-32BE text"},
      {"UTF-32LE DFFF", Utf32Title(false, {0xDFFF}), 0, "the file is not valid UTF-32LE text"},
      {"UTF-32BE DFFF", Utf32Title(true, {0xDFFF}), 0, "the file is not valid UTF-32BE text"},
      {"UTF-32LE surrogate pair", Utf32Title(false, {0xD83D, 0xDE00}), 0, "the file is not valid UTF-32LE text"},
      {"UTF-32BE surrogate pair", Utf32Title(true, {0xD83D, 0xDE00}), 0, "the file is not valid UTF-32BE text"},
      {"over 64 MB", QByteArray("[Settings]\n"), 64 * 1024 * 1024 + 1, "the file is larger than 64 MB"},
  };
  for (const auto& c : cases) {
    const QString file = dir_.filePath(QStringLiteral("p.tavrel"));
    ASSERT_TRUE(test_support::WriteBytes(file, c.bytes));
    if (c.size > 0) {
      // The added bytes are zeros, which are valid UTF-8, so only the size can cause this refusal.
      ASSERT_TRUE(QFile::resize(file, c.size));
    }
    try {
      project::LoadSettingsFile(file);
      ADD_FAILURE() << c.name << " loaded";
    } catch (const std::runtime_error& e) {
      // Only this exact reason passes; a different message fails the row.
      EXPECT_STREQ(e.what(), c.reason) << c.name;
    }
  }
}

// A load takes memory for what its file holds, not for the largest file it would take: in a child
// whose address space has room for a few megabytes more, small projects and a 2 MB one load.
TEST_F(SettingsFileTest, LoadTakesMemoryForWhatTheFileHolds) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
#else
  const QString small = dir_.filePath(QStringLiteral("small.tavrel"));
  ASSERT_TRUE(test_support::WriteBytes(small, "[Settings]\nTitle=Small\n"));
  const QString empty = dir_.filePath(QStringLiteral("empty.tavrel"));
  ASSERT_TRUE(test_support::WriteBytes(empty, ""));
  const QString larger = dir_.filePath(QStringLiteral("larger.tavrel"));
  ASSERT_TRUE(test_support::WriteBytes(larger, "[Settings]\nTitle=" + QByteArray(2 * 1024 * 1024, 'x') + '\n'));
  // The address-space limit is set only in a forked child, so it cannot hold back the test process
  // itself.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // VmSize in /proc/self/status is given in kilobytes; used becomes bytes, the child's current
    // address space.
    QFile status(QStringLiteral("/proc/self/status"));
    qint64 used = 0;
    if (status.open(QIODevice::ReadOnly)) {
      for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:")) used = line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    // Sets the soft and hard limits both to the current size plus 24 MB. With a VmSize of 300,000
    // kB, used is 307,200,000 and the limit is 332,365,824 bytes.
    const rlimit limit{static_cast<rlim_t>(used + 24 * 1024 * 1024), static_cast<rlim_t>(used + 24 * 1024 * 1024)};
    // Exits with 3 when the size could not be read or the limit not set, so the parent can tell
    // "no limit" apart from a failed load.
    if (used == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
    try {
      // Three rounds, so memory that a load kept after returning would add up against the limit.
      for (int i = 0; i < 3; ++i) {
        if (project::LoadSettingsFile(small).settings.title != QStringLiteral("Small")) ::_exit(4);
        if (!project::LoadSettingsFile(empty).settings.title.isEmpty()) ::_exit(5);
        // The title is 2 MB of "x", one character per byte.
        if (project::LoadSettingsFile(larger).settings.title.size() != 2 * 1024 * 1024) ::_exit(6);
      }
    } catch (const std::bad_alloc&) {
      ::_exit(2);
    } catch (...) {
      ::_exit(7);
    }
    ::_exit(0);
  }
  int status = 0;
  // Only the parent gets here; it waits for the child and reads its exit code.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: out of memory; 3: no limit; 4 to 7: not loaded";
#endif
}

TEST_F(SettingsFileTest, UnreadableFileThrows) {
  // A missing file and a folder both throw.
  EXPECT_THROW(project::LoadSettingsFile(dir_.filePath(QStringLiteral("none.tavrel"))), std::runtime_error);
  EXPECT_THROW(project::LoadSettingsFile(dir_.path()), std::runtime_error);
}

// Only a regular file, after links, is opened: a FIFO would block the reader for ever.
TEST_F(SettingsFileTest, RefusesWhatIsNotARegularFile) {
  const QString fifo = dir_.filePath(QStringLiteral("fifo.tavrel"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString socketPath = dir_.filePath(QStringLiteral("socket.tavrel"));
  // Closes the socket when the test ends; the socket's file stays until the temporary folder is
  // removed.
  const struct Socket {
    int fd;
    ~Socket() { ::close(fd); }
  } socket{::socket(AF_UNIX, SOCK_STREAM, 0)};
  ASSERT_GE(socket.fd, 0);
  // Zeroing the address leaves a NUL after the copied name, which is why the name must be strictly
  // shorter than sun_path.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray encoded = QFile::encodeName(socketPath);
  ASSERT_LT(static_cast<size_t>(encoded.size()), sizeof(address.sun_path));
  std::memcpy(address.sun_path, encoded.constData(), static_cast<size_t>(encoded.size()));
  // bind creates the socket's entry at the path, so the loader finds a socket there.
  ASSERT_EQ(::bind(socket.fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  const QString plain = dir_.filePath(QStringLiteral("plain.tavrel"));
  ASSERT_TRUE(test_support::WriteBytes(plain, "[Settings]\nTitle=Plain\n"));
  // QFile::link makes a symbolic link, so these rows load through links to their targets.
  const auto link = [this](const QString& target, const QString& name) {
    EXPECT_TRUE(QFile::link(target, dir_.filePath(name)));
    return dir_.filePath(name);
  };
  const struct {
    QString path;
    const char* reason;  // empty: the file loads
  } cases[] = {
      {fifo, "Not a regular file"},
      {link(fifo, QStringLiteral("fifo link.tavrel")), "Not a regular file"},
      {socketPath, "Not a regular file"},
      {QStringLiteral("/dev/null"), "Not a regular file"},
      {dir_.path(), "Is a directory"},
      {link(dir_.path(), QStringLiteral("folder link.tavrel")), "Is a directory"},
      {link(plain, QStringLiteral("plain link.tavrel")), ""},
  };
  for (const auto& c : cases) {
    try {
      const LoadResult r = project::LoadSettingsFile(c.path);
      // Reached only when the load succeeded, which only the row with an empty reason allows.
      EXPECT_STREQ("", c.reason) << c.path.toStdString() << " loaded";
      EXPECT_EQ(r.settings.title, QStringLiteral("Plain")) << c.path.toStdString();
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.reason) << c.path.toStdString();
    }
  }
}

// The system call a thread of this process waits in, as /proc shows it: its number first.
QByteArray ThreadSyscall(pid_t thread) {
  QFile file(QStringLiteral("/proc/self/task/%1/syscall").arg(thread));
  // Returns an empty array when the file cannot be read, as after the thread has ended.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A FIFO given as the project file is refused without being opened: a writer waiting on it is not
// let through, and whatever it would write is not lost.
TEST_F(SettingsFileTest, FifoWithAWriterWaitingIsNotOpened) {
  const QString fifo = dir_.filePath(QStringLiteral("fifo.tavrel"));
  const QByteArray encoded = QFile::encodeName(fifo);
  ASSERT_EQ(::mkfifo(encoded.constData(), 0600), 0);
  // The writer publishes its thread id so the main thread can watch it in /proc.
  std::atomic<pid_t> writer{0};
  std::atomic<bool> opened{false};
  std::thread writing([&] {
    writer = ::gettid();
    const int fd = ::open(encoded.constData(), O_WRONLY | O_CLOEXEC);  // waits for a reader
    // Set only once open has returned, that is, once a reader has opened the FIFO.
    opened = true;
    if (fd >= 0) ::close(fd);
  });
  // Until the writer waits in openat().
  const QByteArray waitingInOpen = QByteArray::number(SYS_openat) + ' ';
  QElapsedTimer clock;
  clock.start();
  // Polls every 5 ms for at most 10 seconds.
  while ((writer == 0 || !ThreadSyscall(writer).startsWith(waitingInOpen)) && clock.elapsed() < 10000)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(ThreadSyscall(writer).startsWith(waitingInOpen)) << ThreadSyscall(writer).constData();

  try {
    project::LoadSettingsFile(fifo);
    ADD_FAILURE() << "loaded";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Not a regular file");
  }
  // A reader's open would have woken the writer at once.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Still unopened after 300 ms, so the load never opened the FIFO for reading.
  EXPECT_FALSE(opened);
  EXPECT_TRUE(ThreadSyscall(writer).startsWith(waitingInOpen)) << ThreadSyscall(writer).constData();

  // Lets the writer go.
  const int reader = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // join returns once the writer's open has succeeded against this reader.
  writing.join();
  if (reader >= 0) ::close(reader);
}

// The project file is swapped with a FIFO and back, over and over, while it is loaded: every load
// ends at once, with the project or with the refusal, and none waits in open() for a writer.
TEST_F(SettingsFileTest, FileSwappedWithAFifoNeverBlocksTheLoad) {
  const QString path = dir_.filePath(QStringLiteral("book.tavrel"));
  ASSERT_TRUE(test_support::WriteBytes(path, "[Settings]\nTitle=Plain\n"));
  const QString fifo = dir_.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // Both names; the swapper exchanges them, and the watchdog opens either one.
  const QByteArray names[] = {QFile::encodeName(path), QFile::encodeName(fifo)};

  std::atomic<bool> done{false};
  std::atomic<qint64> loadStartedMS{0};  // 0 while no load runs
  std::atomic<int> writersGiven{0};
  QElapsedTimer clock;
  clock.start();
  // RENAME_EXCHANGE swaps the two names in one step, so at any instant the project's name is
  // either the regular file or the FIFO.
  std::thread swapper([&] {
    while (!done) ::renameat2(AT_FDCWD, names[0].constData(), AT_FDCWD, names[1].constData(), RENAME_EXCHANGE);
  });
  // A load that waits in open() for a writer gets one, and is counted.
  std::thread watchdog([&] {
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      const qint64 started = loadStartedMS;
      // A load counts as stuck once it has run for two seconds.
      if (started == 0 || clock.elapsed() - started < 2000) continue;
      for (const QByteArray& name : names) {
        // A non-blocking write open of a FIFO succeeds only when a reader has it open, and it
        // wakes that reader. The regular file under the other name opens too, so any success after
        // two seconds is counted.
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
          ::close(fd);
          ++writersGiven;
        }
      }
    }
  });
  int loaded = 0;
  int refused = 0;
  // Stops after 20,000 loads, or as soon as a stuck load has been given a writer.
  for (int i = 0; i < 20000 && writersGiven == 0; ++i) {
    // At least 1, because 0 means no load is running: otherwise a load starting at elapsed time 0
    // would go unwatched.
    loadStartedMS = std::max<qint64>(clock.elapsed(), 1);
    try {
      if (project::LoadSettingsFile(path).settings.title == QStringLiteral("Plain")) ++loaded;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Not a regular file");
      ++refused;
    }
    loadStartedMS = 0;
  }
  done = true;
  swapper.join();
  watchdog.join();
  EXPECT_EQ(writersGiven, 0);
  // Both outcomes must occur, showing that loads met both the file and the FIFO.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
}

TEST_F(SettingsFileTest, SaveIntoAFileAsFolderFailsWithAReason) {
  // "plain" is a file, so it cannot hold the new settings file.
  const QString plain = Touch(QStringLiteral("plain"));
  try {
    project::SaveSettingsFile(plain + QStringLiteral("/p.tavrel"), {});
    ADD_FAILURE() << "saved below a file";
  } catch (const std::runtime_error& e) {
    EXPECT_STRNE(e.what(), "");
  }
  // Nothing was created beside the file, not even a temporary one.
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("plain")});
}

TEST_F(SettingsFileTest, RefusedSaveLeavesTheEarlierFile) {
  const QString file = dir_.filePath(QStringLiteral("p.tavrel"));
  // In the order title, output path, tracks.
  project::SaveSettingsFile(file, {QStringLiteral("Earlier"), {}, {}});
  const QByteArray earlier = test_support::ReadBytes(file);
  // A title with a line break makes the save throw.
  EXPECT_THROW(project::SaveSettingsFile(file, {QStringLiteral("Two\nlines"), {}, {}}), std::runtime_error);
  EXPECT_EQ(test_support::ReadBytes(file), earlier);
  // No temporary file is left either.
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("p.tavrel")});
}

TEST_F(SettingsFileTest, SaveFailingPartWayLeavesTheEarlierFileWhole) {
  const QString file = dir_.filePath(QStringLiteral("p.tavrel"));
  project::SaveSettingsFile(file, {QStringLiteral("Earlier"), {}, {}});
  const QByteArray earlier = test_support::ReadBytes(file);
  ProjectSettings big;
  // A 4,096-character title and 50 track lines make the text far larger than the 100 the limit
  // allows, so the write cannot finish.
  big.title = QString(4096, u'x');
  for (int i = 0; i < 50; ++i)
    big.tracks.append({QStringLiteral("/music/track %1.mp3").arg(i), QStringLiteral("Chapter")});
  bool threw = false;
  QString reason;
  {
    // The limit lasts only inside these braces, so the reads after it run without it.
    test_support::FileSizeLimit limit(100);
    ASSERT_TRUE(limit.ok());
    try {
      project::SaveSettingsFile(file, big);
    } catch (const std::runtime_error& e) {
      threw = true;
      reason = QString::fromUtf8(e.what());
    }
  }
  EXPECT_TRUE(threw);
  EXPECT_FALSE(reason.isEmpty());
  EXPECT_EQ(test_support::ReadBytes(file), earlier);
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("p.tavrel")});  // no partial temporary file left
}

}  // namespace
