#pragma once

// A temporary folder in which tests lay out small file trees with symbolic links.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/file_bytes.h"

namespace setup_test {

class TreeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QString Path(const QString& relative) const { return dir_.filePath(relative); }

  // Creates a file (and its folders) with the given content; answers its path.
  QString Touch(const QString& relative, const QByteArray& content = "x") {
    const QString path = Path(relative);
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    EXPECT_TRUE(test_support::WriteBytes(path, content)) << relative.toStdString();
    return path;
  }

  QString MakeFolder(const QString& relative) {
    EXPECT_TRUE(QDir().mkpath(Path(relative)));
    return Path(relative);
  }

  // Creates a symbolic link at relative pointing to target (taken as given).
  QString Link(const QString& relative, const QString& target) {
    const QString path = Path(relative);
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    EXPECT_TRUE(QFile::link(target, path)) << relative.toStdString();
    return path;
  }

  QTemporaryDir dir_;
};

}  // namespace setup_test
