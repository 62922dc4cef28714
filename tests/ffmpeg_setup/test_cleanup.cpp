/*
 * Checks the clean-up of the storage folder. It checks which file names count as leftovers of a
 * download, an extraction or an installation, that temporary install copies carry such names, and
 * that removal deletes whole trees without following links out of them. The Cleanup fixture places
 * a file in outside/keep, which the links inside removed trees point to. Each fixture test ends by
 * checking that this file and its folder are unchanged.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "ffmpeg_setup/cleanup.h"
#include "ffmpeg_setup/names.h"
#include "tree_fixture.h"

namespace {

using ffmpeg_setup::DeleteFolderRecursive;

// One row of the name table: the name, and whether it has to count as a leftover.
struct NameCase {
  const char* name;
  bool stale;
};

class StaleNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(StaleNameTest, LeftoverByLowerCaseName) {
  EXPECT_EQ(ffmpeg_setup::IsStaleFFmpegArtifactName(QString::fromUtf8(GetParam().name)),
            GetParam().stale)
      << GetParam().name;
}

// Read together, the rows say this. Names starting with ffmpeg-extract- or ffmpeg-install- count,
// whatever follows. Other ffmpeg- names count when they end in .zip, .tar.xz or .zip.sha256, and
// case does not matter. ffmpeg-installer, a bare .tar, a name not starting with ffmpeg-, the
// installed programs and the empty name do not count.
INSTANTIATE_TEST_SUITE_P(
    Table, StaleNameTest,
    ::testing::Values(NameCase{"ffmpeg-extract-1700000000", true}, NameCase{"ffmpeg-extract-", true},
                      NameCase{"FFmpeg-Extract-x.txt", true}, NameCase{"ffmpeg-1700000000.zip", true},
                      NameCase{"FFMPEG-OLD.ZIP", true}, NameCase{"ffmpeg-6.1.tar.xz", true},
                      NameCase{"ffmpeg-1700000000.zip.sha256", true},
                      NameCase{"ffmpeg-install-4242-ffmpeg", true},
                      NameCase{"FFMPEG-INSTALL-1-ffprobe.exe.old", true},
                      NameCase{"ffmpeg-installer", false}, NameCase{"ffmpeg.zip", false},
                      NameCase{"ffmpeg-notes.txt", false}, NameCase{"ffmpeg-1.tar", false},
                      NameCase{"ffmpeg", false}, NameCase{"ffprobe", false},
                      NameCase{"ffmpeg.exe", false}, NameCase{"ffprobe.exe", false},
                      NameCase{"my-ffmpeg-1.zip", false}, NameCase{"", false}));

// The temporary copies of an installation carry names that the clean-up removes, should the
// installation be stopped before it renames them into place.
TEST(InstallationCopyName, IsALeftoverName) {
  for (const auto& [name, expected] :
       {std::pair{QStringLiteral("ffmpeg"), QStringLiteral("ffmpeg-install-4242-ffmpeg")},
        std::pair{QStringLiteral("ffprobe.old"), QStringLiteral("ffmpeg-install-4242-ffprobe.old")}}) {
    // The copy name is "ffmpeg-install-", then the number, "-" and the given name. For example,
    // 4242 and ffprobe.old give ffmpeg-install-4242-ffprobe.old.
    EXPECT_EQ(ffmpeg_setup::InstallationCopyName(4242, name), expected);
    EXPECT_TRUE(ffmpeg_setup::IsStaleFFmpegArtifactName(expected));
  }
}

class Cleanup : public setup_test::TreeTest {
 protected:
  // Something outside that links inside a removed tree point to.
  void SetUp() override {
    TreeTest::SetUp();
    // Made before each test, so every test can check that removal left content outside the removed
    // tree alone.
    outsideFile_ = Touch(QStringLiteral("outside/keep/file"), "outside");
  }

  void ExpectOutsideIntact() {
    EXPECT_EQ(test_support::ReadBytes(outsideFile_), "outside");
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("outside/keep"))).isDir());
  }

  QString outsideFile_;
};

TEST_F(Cleanup, DeleteRemovesLinksNeverTheirTargets) {
  Touch(QStringLiteral("doomed/a"));
  Touch(QStringLiteral("doomed/.hidden"));
  Touch(QStringLiteral("doomed/sub/deeper/b"));
  Link(QStringLiteral("doomed/sub/to-folder"), Path(QStringLiteral("outside/keep")));
  Link(QStringLiteral("doomed/to-file"), outsideFile_);
  // A broken link and, next, a link back to the removed folder itself. Following the loop during
  // removal would never end.
  Link(QStringLiteral("doomed/broken"), Path(QStringLiteral("nowhere")));
  Link(QStringLiteral("doomed/loop"), Path(QStringLiteral("doomed")));
  // The tree mixes plain and hidden files, deep folders and four kinds of link. All of it has to
  // go, while both targets in outside stay.
  DeleteFolderRecursive(Path(QStringLiteral("doomed")));
  EXPECT_FALSE(QFileInfo(Path(QStringLiteral("doomed"))).exists());
  ExpectOutsideIntact();

  // Given a link itself, only the link goes.
  const QString link = Link(QStringLiteral("link"), Path(QStringLiteral("outside/keep")));
  // Given a link to a folder, only the link is removed. The folder's contents are not touched.
  DeleteFolderRecursive(link);
  EXPECT_FALSE(QFileInfo(link).isSymLink());
  ExpectOutsideIntact();

  const QString file = Touch(QStringLiteral("single"));
  DeleteFolderRecursive(file);
  EXPECT_FALSE(QFileInfo::exists(file));
  // A missing path and an empty string are accepted. The only check is that the test goes on.
  DeleteFolderRecursive(Path(QStringLiteral("missing")));
  DeleteFolderRecursive(QString());
}

TEST_F(Cleanup, RemovesOnlyLeftoversOfTheStorageFolder) {
  const QString storage = MakeFolder(QStringLiteral("app/ffmpeg"));
  // Names that are not leftovers sit at the top of storage. Leftover-like names sit one level down
  // in other/, and the clean-up has to keep those, so it looks only at the top level.
  for (const char* kept : {"ffmpeg", "ffprobe", "ffmpeg.zip", "ffmpeg-notes.txt",
                           "other/ffmpeg-1.zip", "other/ffmpeg-extract-1/x"}) {
    Touch(QStringLiteral("app/ffmpeg/") + QString::fromUtf8(kept));
  }
  // Leftovers cover archives, a digest, install copies, and extraction entries both as a plain
  // file (ffmpeg-extract-file) and as folders with contents. Each of them has to go.
  for (const char* stale : {"ffmpeg-100.zip", "ffmpeg-100.zip.sha256", "FFMPEG-OLD.ZIP",
                            "ffmpeg-1.tar.xz", "ffmpeg-extract-file", "ffmpeg-extract-100/a/b/ffmpeg",
                            "ffmpeg-install-77-ffmpeg", "ffmpeg-install-77-ffprobe.old",
                            "ffmpeg-extract-99/c"}) {
    Touch(QStringLiteral("app/ffmpeg/") + QString::fromUtf8(stale));
  }
  // A link inside a stale extraction folder points at outside/keep. The folder is removed without
  // emptying the link's target.
  Link(QStringLiteral("app/ffmpeg/ffmpeg-extract-100/a/out"), Path(QStringLiteral("outside/keep")));

  EXPECT_TRUE(ffmpeg_setup::CleanupStaleFFmpegArtifacts(storage).isEmpty());
  QStringList left = QDir(storage).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  left.sort();
  EXPECT_EQ(left, (QStringList{QStringLiteral("ffmpeg"), QStringLiteral("ffmpeg-notes.txt"),
                               QStringLiteral("ffmpeg.zip"), QStringLiteral("ffprobe"),
                               QStringLiteral("other")}));
  EXPECT_TRUE(QFileInfo::exists(storage + QStringLiteral("/other/ffmpeg-1.zip")));
  EXPECT_TRUE(QFileInfo::exists(storage + QStringLiteral("/other/ffmpeg-extract-1/x")));
  ExpectOutsideIntact();
}

// An empty path, a missing folder and an empty folder all give an empty result, and the empty
// folder itself is kept.
TEST_F(Cleanup, NothingToDo) {
  EXPECT_TRUE(ffmpeg_setup::CleanupStaleFFmpegArtifacts(QString()).isEmpty());
  EXPECT_TRUE(ffmpeg_setup::CleanupStaleFFmpegArtifacts(Path(QStringLiteral("missing"))).isEmpty());
  const QString empty = MakeFolder(QStringLiteral("empty"));
  EXPECT_TRUE(ffmpeg_setup::CleanupStaleFFmpegArtifacts(empty).isEmpty());
  EXPECT_TRUE(QFileInfo(empty).isDir());
}

}  // namespace
