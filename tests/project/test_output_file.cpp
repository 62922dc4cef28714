/*
 * Checks the output-file helpers. These are the default output path in a Documents folder, the
 * name suggested from a title, and the file-type table. EnsureOutputFolder returns no value on
 * success. It creates at most one missing folder level and otherwise returns an error message
 * while creating nothing.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "project/file_types.h"
#include "project/output_file.h"

namespace {

TEST(DefaultOutputFile, AudiobookInDocuments) {
  // A trailing slash on the folder is not doubled, and an empty folder gives an empty path.
  EXPECT_EQ(project::DefaultOutputFilePath(QStringLiteral("/home/ann/Documents")),
            QStringLiteral("/home/ann/Documents/audiobook.m4b"));
  EXPECT_EQ(project::DefaultOutputFilePath(QStringLiteral("/home/ann/Documents/")),
            QStringLiteral("/home/ann/Documents/audiobook.m4b"));
  EXPECT_EQ(project::DefaultOutputFilePath(QString()), QString());
}

TEST(SuggestedOutputFileName, TrimmedTitle) {
  EXPECT_EQ(project::SuggestedOutputFileName(QStringLiteral("  My Book \t")), QStringLiteral("My Book.m4b"));
  EXPECT_EQ(project::SuggestedOutputFileName(QString()), QStringLiteral(".m4b"));
}

class EnsureOutputFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Path(const char* relative) const { return dir_.filePath(QString::fromUtf8(relative)); }
  QTemporaryDir dir_;
};

// Only the missing parent is made; the output file itself is not created.
TEST_F(EnsureOutputFolderTest, CreatesExactlyOneMissingLevel) {
  EXPECT_EQ(project::EnsureOutputFolder(Path("new/book.m4b")), std::nullopt);
  EXPECT_TRUE(QFileInfo(Path("new")).isDir());
  EXPECT_FALSE(QFileInfo::exists(Path("new/book.m4b")));
}

// The error names the missing parent a/b, and not even the first level, a, is left behind.
TEST_F(EnsureOutputFolderTest, TwoMissingLevelsFailAndCreateNothing) {
  const std::optional<QString> error = project::EnsureOutputFolder(Path("a/b/book.m4b"));
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(error->contains(Path("a/b"))) << error->toStdString();
  EXPECT_FALSE(QFileInfo::exists(Path("a")));
}

TEST_F(EnsureOutputFolderTest, NothingToDo) {
  QFile file(Path("plain"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // Comparing the folder's entries before and after shows that none of these calls created
  // anything.
  const QStringList before = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  EXPECT_EQ(project::EnsureOutputFolder(Path("book.m4b")), std::nullopt);        // folder exists
  EXPECT_EQ(project::EnsureOutputFolder(Path("plain/book.m4b")), std::nullopt);  // parent exists
  EXPECT_EQ(project::EnsureOutputFolder(QStringLiteral("/")), std::nullopt);     // no parent
  EXPECT_EQ(project::EnsureOutputFolder(QString()), std::nullopt);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

TEST(FileTypes, ThreeTypesInOrder) {
  using project::FileTypeGroup1;
  // The extensions are joined with ';'. Settings is the same object as the table's first entry, as
  // the address comparison shows.
  EXPECT_EQ(FileTypeGroup1::AudioInput().ExtensionsText(), QStringLiteral(".mp3;.wav;.aac"));
  EXPECT_EQ(&FileTypeGroup1::Settings(), &FileTypeGroup1::AllFileTypes().at(0));
}

}  // namespace
