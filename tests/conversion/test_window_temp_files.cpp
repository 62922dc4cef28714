// The conversion's temporary files through the main window: their names, the concat list and
// the chapter metadata file byte for byte, ffmpeg reading both back, and their removal.


#include "conversion/messages.h"
#include "conversion_window.h"
#include "support/file_bytes.h"

namespace {

using namespace conversion_window_test;

// The clock is held at 100 seconds, so every temporary name ends in -100.
class TempFiles : public ConversionWindow {
 protected:
  void SetUp() override {
    ConversionWindow::SetUp();
    env.SetUnixSeconds(100);
  }
  platform::FileItem Temp(const QString& name) const { return env.Temporary().Child(name); }
};

TEST_F(TempFiles, NamesFileInTemporaryFolderAndRemovesEarlierOne) {
  const platform::FileItem concat = Temp(QStringLiteral("concat-100.txt"));
  ASSERT_TRUE(test_support::WriteBytes(concat.Path(), "earlier"));
  // The earlier file at that name is removed and nothing is created in its place; the caller
  // writes the file.
  EXPECT_EQ(Access::CreateTempFile(W(), QStringLiteral("concat"), QStringLiteral(".txt")), concat);
  EXPECT_FALSE(concat.Exists());
  // Within the same second the same name comes back, and the file written there goes.
  ASSERT_TRUE(test_support::WriteBytes(concat.Path(), "first caller"));
  EXPECT_EQ(Access::CreateTempFile(W(), QStringLiteral("concat"), QStringLiteral(".txt")), concat);
  EXPECT_FALSE(concat.Exists());
  env.SetUnixSeconds(1700000000);
  // The name is prefix, a dash, the Unix seconds, then the suffix: reduced-12 at 1700000000 gives
  // reduced-12-1700000000.mp3.
  EXPECT_EQ(Access::CreateTempFile(W(), QStringLiteral("reduced-12"), QStringLiteral(".mp3")),
            Temp(QStringLiteral("reduced-12-1700000000.mp3")));
  EXPECT_TRUE(env.debugLines.isEmpty());
}

TEST_F(TempFiles, NameThatCannotBeFreedGivesNullAndDebugLine) {
  // A folder of that name with something in it cannot be removed.
  const platform::FileItem blocker = Temp(QStringLiteral("metadata-100.txt"));
  // The folder holds a file, so removing the name fails.
  blocker.CreateFolder();
  ASSERT_TRUE(test_support::WriteBytes(blocker.Child(QStringLiteral("x")).Path(), "x"));
  EXPECT_TRUE(Access::CreateTempFile(W(), QStringLiteral("metadata"), QStringLiteral(".txt")).IsNull());
  ASSERT_EQ(env.debugLines.size(), 1);
  EXPECT_TRUE(env.debugLines.at(0).startsWith(conversion::messages::kCreateTempFileError));
  // Writing the metadata file needs the same name, so it also gives a null item.
  EXPECT_TRUE(Access::WriteMetadataFile(W(), QStringLiteral(";FFMETADATA1\n")).IsNull());
}

struct QuoteCase {
  const char* path;
  const char* quoted;
};

class QuoteForFFmpegTable : public TempFiles, public ::testing::WithParamInterface<QuoteCase> {};

TEST_P(QuoteForFFmpegTable, QuotesOneConcatPath) {
  EXPECT_EQ(Access::QuoteForFFmpeg(W(), QString::fromUtf8(GetParam().path)),
            QString::fromUtf8(GetParam().quoted));
}

// The path is wrapped in single quotes, and each quote inside becomes '\'' (close, escaped quote,
// reopen); for example, the two quotes '' come out as ''\'''\'''. An empty path gives ''.
INSTANTIATE_TEST_SUITE_P(
    Paths, QuoteForFFmpegTable,
    ::testing::Values(QuoteCase{"", "''"}, QuoteCase{"/tmp/a b.mp3", "'/tmp/a b.mp3'"},
                      QuoteCase{"/home/o'neil/x.mp3", "'/home/o'\\''neil/x.mp3'"},
                      QuoteCase{"''", "''\\'''\\'''"},
                      // A backslash is an ordinary character of a Linux file name.
                      QuoteCase{"C:\\Temp\\a b.mp3", "'C:\\Temp\\a b.mp3'"},
                      QuoteCase{"/t/\"q\" ü 名.mp3", "'/t/\"q\" ü 名.mp3'"}));

TEST_F(TempFiles, ConcatListBytesOneLinePerTrackInOrder) {
  for (int n = 1; n <= 3; ++n) {
    AddTrack(env.Sources().Child(QStringLiteral("%1.wav").arg(n)), QString());
    Access::ReducedTrackFiles(W()) << Temp(QStringLiteral("reduced-%1-100.mp3").arg(n));
  }
  // The middle entry is replaced by a file outside the temporary folder whose name contains a
  // single quote.
  Access::ReducedTrackFiles(W())[1] = env.Root().Child(QStringLiteral("it's here.mp3"));
  const platform::FileItem list = Access::WriteConcatFile(W());
  ASSERT_EQ(list, Temp(QStringLiteral("concat-100.txt")));
  const QString tmp = env.Temporary().Path();
  const QString root = env.Root().Path();
  // There is one line per track, in order, each of the form file '<path>' and ended by LF. The
  // quote inside the name is escaped as '\''.
  EXPECT_EQ(test_support::ReadBytes(list.Path()),
            (QStringLiteral("file '") + tmp + QStringLiteral("/reduced-1-100.mp3'\n") +
             QStringLiteral("file '") + root + QStringLiteral("/it'\\''s here.mp3'\n") +
             QStringLiteral("file '") + tmp + QStringLiteral("/reduced-3-100.mp3'\n"))
                .toUtf8());
}

TEST_F(TempFiles, ConcatListWithFewerReducedFilesThanTracksIsNotLeft) {
  for (int n = 1; n <= 3; ++n) AddTrack(env.Sources().Child(QStringLiteral("%1.wav").arg(n)), QString());
  Access::ReducedTrackFiles(W()) << Temp(QStringLiteral("reduced-1-100.mp3"))
                                 << Temp(QStringLiteral("reduced-2-100.mp3"));
  // Two reduced files for three tracks give a null list, and no partly written list is left
  // behind.
  EXPECT_TRUE(Access::WriteConcatFile(W()).IsNull());
  EXPECT_EQ(TempEntries(), QStringList());
}

TEST_F(TempFiles, ConcatListRefusesPathWithLineBreak) {
  // The list is read line by line: such a path would name another file.
  AddTrack(env.Sources().Child(QStringLiteral("1.wav")), QString());
  Access::ReducedTrackFiles(W()) << env.Root().Child(QStringLiteral("a\nfile b.mp3"));
  EXPECT_TRUE(Access::WriteConcatFile(W()).IsNull());
  ASSERT_EQ(env.debugLines.size(), 1);
  EXPECT_TRUE(env.debugLines.at(0).startsWith(conversion::messages::kWriteConcatFileError));
  EXPECT_EQ(TempEntries(), QStringList());
}

TEST_F(TempFiles, MetadataBytesOfTheExample) {
  AddTrack(env.Sources().Child(QStringLiteral("1.wav")), QStringLiteral("Intro"));
  AddTrack(env.Sources().Child(QStringLiteral("2.wav")), QStringLiteral("   "));
  Tracks()[0].DurationMS = 400;
  Tracks()[1].DurationMS = 350;
  const QString content = Access::GenerateMetadataContent(W(), QStringLiteral("My Book"));
  // Each chapter has a time base of 1/1000, and each START is the previous END. The blank title
  // becomes "Chapter 2", and a blank line separates the sections, with none after the last.
  const QByteArray expected =
      ";FFMETADATA1\ntitle=My Book\n\n"
      "[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=400\ntitle=Intro\n\n"
      "[CHAPTER]\nTIMEBASE=1/1000\nSTART=400\nEND=750\ntitle=Chapter 2\n";
  EXPECT_EQ(content.toUtf8(), expected);
  const platform::FileItem file = Access::WriteMetadataFile(W(), content);
  ASSERT_EQ(file, Temp(QStringLiteral("metadata-100.txt")));
  EXPECT_EQ(test_support::ReadBytes(file.Path()), expected);
}

TEST_F(TempFiles, MetadataWithoutTracksAndUnmeasuredChapter) {
  // A blank book title falls back to "Audiobook", and with no tracks no chapter section is
  // written.
  EXPECT_EQ(Access::GenerateMetadataContent(W(), QStringLiteral(" \t ")).toUtf8(),
            QByteArray(";FFMETADATA1\ntitle=Audiobook\n"));
  AddTrack(env.Sources().Child(QStringLiteral("1.wav")), QStringLiteral("A"));
  AddTrack(env.Sources().Child(QStringLiteral("2.wav")), QStringLiteral("B"));
  AddTrack(env.Sources().Child(QStringLiteral("3.wav")), QStringLiteral("C"));
  Tracks()[0].DurationMS = 1000;
  // The unmeasured chapter gets START and END both at 1000, and the next chapter starts there.
  Tracks()[1].DurationMS = -1;
  Tracks()[2].DurationMS = 500;
  EXPECT_TRUE(Access::GenerateMetadataContent(W(), QStringLiteral("T"))
                  .contains(QStringLiteral("START=1000\nEND=1000\ntitle=B\n\n[CHAPTER]\nTIMEBASE=1/1000\n"
                                           "START=1000\nEND=1500\ntitle=C\n")));
}

// ffmpeg reads our own files back exactly: paths and titles that need quoting or escaping.
TEST_F(TempFiles, FFmpegReadsConcatListAndMetadataBack) {
  // The folder name holds quotes, an equals sign, a semicolon, a hash, a backslash and non-ASCII
  // letters.
  const platform::FileItem folder = env.Root().Child(QStringLiteral("it's = ; # \\ \"q\" ü 名"));
  folder.CreateFolder();
  const double seconds[] = {0.5, 0.3, 0.4};
  qint64 samples = 0;
  for (int n = 1; n <= 3; ++n) {
    const platform::FileItem part = folder.Child(QStringLiteral("part %1 'x' \"y\" ü.mp3").arg(n));
    test_support::MakeTone(part, seconds[n - 1], 300 * n, 22050);
    samples += DecodeMono(part.Path(), 22050).size();
    AddTrack(part, QString());
    Access::ReducedTrackFiles(W()) << part;
  }
  const platform::FileItem list = Access::WriteConcatFile(W());
  ASSERT_FALSE(list.IsNull());
  // The join of the three files decodes to exactly their samples.
  const QByteArray joined = RunTool(
      QStringLiteral("ffmpeg"),
      {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("concat"),
       QStringLiteral("-safe"), QStringLiteral("0"), QStringLiteral("-i"), list.Path(), QStringLiteral("-ac"),
       QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-")});
  // s16le mono output has two bytes per sample, so half the byte count is the joined sample count.
  EXPECT_EQ(joined.size() / 2, samples);

  // The first title holds an equals sign, a semicolon, a hash, a backslash and a line break, which
  // ffmetadata needs escaped.
  const QStringList titles = {QStringLiteral("= ; # \\ one\ntwo"), QStringLiteral("it's"),
                              QStringLiteral("say \"hi\""), QStringLiteral("Kapitel ü 名 ✓")};
  Tracks().clear();
  for (int i = 0; i < titles.size(); ++i) {
    AddTrack(env.Sources().Child(QStringLiteral("%1.wav").arg(i)), titles.at(i));
    // Durations of 100, 200, 300 and 400 ms sum to the ends 100, 300, 600 and 1000.
    Tracks()[i].DurationMS = 100 * (i + 1);
  }
  const QString bookTitle = QStringLiteral("Book = ; # \\ it's \"q\"\nü 名");
  const platform::FileItem metadata =
      Access::WriteMetadataFile(W(), Access::GenerateMetadataContent(W(), bookTitle));
  ASSERT_FALSE(metadata.IsNull());
  // The metadata file is probed by itself as ffmetadata input, so its title and chapters are read
  // back directly.
  const BookInfo info = ProbeBook(metadata.Path(), {QStringLiteral("-f"), QStringLiteral("ffmetadata")});
  EXPECT_EQ(info.title, bookTitle);
  EXPECT_EQ(info.chapterTitles, titles);
  EXPECT_EQ(info.chapterStartMS, (QList<qint64>{0, 100, 300, 600}));
  EXPECT_EQ(info.chapterEndMS, (QList<qint64>{100, 300, 600, 1000}));
}

TEST_F(TempFiles, CleanupRemovesListedFilesAndIsIdempotent) {
  for (int n = 1; n <= 2; ++n) {
    const platform::FileItem reduced = Temp(QStringLiteral("reduced-%1-100.mp3").arg(n));
    ASSERT_TRUE(test_support::WriteBytes(reduced.Path(), "mp3"));
    Access::ReducedTrackFiles(W()) << reduced;
  }
  Access::ConcatFile(W()) = Temp(QStringLiteral("concat-100.txt"));
  ASSERT_TRUE(test_support::WriteBytes(Access::ConcatFile(W()).Path(), "c"));
  // Cleanup is expected to cope with a listed file that does not exist, without writing a debug
  // line.
  Access::MetadataFile(W()) = Temp(QStringLiteral("metadata-100.txt"));  // Never written.
  Access::ChapterEndMS(W()) = {1, 2};

  Access::CleanupTempFiles(W());
  EXPECT_EQ(TempEntries(), QStringList());
  EXPECT_TRUE(Access::ConcatFile(W()).IsNull());
  EXPECT_TRUE(Access::MetadataFile(W()).IsNull());
  EXPECT_TRUE(Access::ReducedTrackFiles(W()).isEmpty());
  EXPECT_TRUE(Access::ChapterEndMS(W()).isEmpty());

  // Again, with everything already gone, and with files someone else removed.
  Access::CleanupTempFiles(W());
  // These names were never written, so cleanup finds them already gone, still clears the list and
  // the concat item, and writes no debug line.
  Access::ReducedTrackFiles(W()) << Temp(QStringLiteral("gone.mp3"));
  Access::ConcatFile(W()) = Temp(QStringLiteral("gone.txt"));
  Access::CleanupTempFiles(W());
  EXPECT_TRUE(Access::ReducedTrackFiles(W()).isEmpty());
  EXPECT_TRUE(Access::ConcatFile(W()).IsNull());
  EXPECT_EQ(TempEntries(), QStringList());
  EXPECT_TRUE(env.debugLines.isEmpty());
}

}  // namespace
