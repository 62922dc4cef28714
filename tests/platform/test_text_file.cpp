/*
 * Tests the text-file helpers against real files in a temporary folder. WriteTextLines writes each
 * line in UTF-8 followed by kLineEnding and replaces any old content. WriteTextFile writes text
 * exactly as given, and ReadTextFile returns the whole content with line ends kept and a
 * byte-order mark dropped. Every failure throws IOError. Bytes and Put read and write raw bytes
 * through QFile, so the checks do not rely on the helpers under test.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/core/file_item.h"
#include "support/qt_print.h"

using namespace Qt::StringLiterals;
using platform::FileItem;

namespace {

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(mDir.isValid()); }

  // Builds a path inside the temporary folder; the file need not exist.
  FileItem Item(const QString& name) const { return FileItem(mDir.filePath(name)); }

  static QByteArray Bytes(const FileItem& file) {
    QFile in(file.Path());
    // EXPECT because ASSERT cannot be used in a function returning a value; a failed open yields
    // empty bytes.
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    return in.readAll();
  }

  static void Put(const FileItem& file, const QByteArray& bytes) {
    QFile out(file.Path());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }

  QTemporaryDir mDir;
};

TEST_F(TextFileTest, LinesEndWithPlatformLineEndingInUtf8) {
  const FileItem file = Item(u"settings.tavrel"_s);
  platform::WriteTextLines(file, {u"[Settings]"_s, u"Title=Grüße 日本"_s, QString(), u"end"_s});
#ifdef Q_OS_WIN
  // The UTF-8 bytes of the lines, with CRLF after every line including the empty one and the last.
  EXPECT_EQ(Bytes(file), QByteArray("[Settings]\r\nTitle=Gr\xc3\xbc\xc3\x9f" "e \xe6\x97\xa5\xe6\x9c\xac\r\n\r\nend\r\n"));
#else
  EXPECT_EQ(Bytes(file), QByteArray("[Settings]\nTitle=Gr\xc3\xbc\xc3\x9f" "e \xe6\x97\xa5\xe6\x9c\xac\n\nend\n"));
#endif
  // An empty list leaves an empty file.
  platform::WriteTextLines(file, {});
  EXPECT_EQ(Bytes(file), QByteArray()) << "an existing file is replaced, not appended to";
}

TEST_F(TextFileTest, TextIsWrittenInOnePieceUnchanged) {
  const FileItem file = Item(u"meta.txt"_s);
  // Old content is longer than the new text, so a write that did not truncate would leave a tail.
  Put(file, "old content that is longer than the new one");
  // Mixed line ends and a missing final line end must survive unchanged.
  platform::WriteTextFile(file, u";FFMETADATA1\ntitle=A\r\nno end"_s);
  EXPECT_EQ(Bytes(file), QByteArray(";FFMETADATA1\ntitle=A\r\nno end"));
}

TEST_F(TextFileTest, ReadsWholeFileKeepingLineEndsAndDroppingByteOrderMark) {
  const FileItem file = Item(u"in.txt"_s);
  // A byte-order mark, then CRLF, a lone CR and LF endings, and a two-byte character at the end.
  Put(file, "\xef\xbb\xbfone\r\ntwo\rthree\n\xc3\xa9");
  EXPECT_EQ(platform::ReadTextFile(file), u"one\r\ntwo\rthree\né"_s);

  const FileItem written = Item(u"round.txt"_s);
  platform::WriteTextLines(written, {u"α"_s, u"β"_s});
  // Reading what WriteTextLines wrote gives back each line followed by kLineEnding.
  EXPECT_EQ(platform::ReadTextFile(written), u"α"_s + platform::kLineEnding + u"β"_s + platform::kLineEnding);
}

TEST_F(TextFileTest, FailuresThrowWithThePath) {
  // The parent folder does not exist, so opening for writing fails.
  const FileItem inMissingFolder = Item(u"no-folder/file.txt"_s);
  try {
    platform::WriteTextLines(inMissingFolder, {u"x"_s});
    FAIL() << "no exception";
  } catch (const platform::IOError& e) {
    // The message must name the file by its native path.
    EXPECT_TRUE(e.Message().contains(inMissingFolder.NativePath())) << e.what();
  }
  EXPECT_THROW(platform::WriteTextFile(inMissingFolder, u"x"_s), platform::IOError);
  EXPECT_THROW(platform::ReadTextFile(Item(u"missing.txt"_s)), platform::IOError);
  // A default FileItem and, below, a folder path must also fail.
  EXPECT_THROW(platform::ReadTextFile(FileItem()), platform::IOError);
  EXPECT_THROW(platform::WriteTextFile(FileItem(mDir.path()), u"x"_s), platform::IOError);
}

}  // namespace
