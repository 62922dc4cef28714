/*
 * Tests FileItem and the file helpers beside it against the real file system, in a fresh temporary
 * folder for each test. Paths become absolute and clean, with relative ones completed from the
 * current folder's own bytes, and names that are not valid text are refused rather than
 * approximated. A null item is refused, and failures throw IOError naming the path. Copying,
 * removing, listing, unique files and replacing are checked for their edge cases, and
 * ResolveForWriting is compared case by case with what the system's own open() writes.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/file_item.h"
#include "support/file_bytes.h"
#include "support/qt_print.h"

using namespace Qt::StringLiterals;
using platform::FileItem;
using platform::IOError;

namespace {

// Gives each test a fresh temporary folder as mRoot; QTemporaryDir removes it with its contents
// when the fixture is destroyed.
class FileItemTest : public ::testing::Test {
 protected:
  // ASSERT here stops the test before mRoot is made from a folder that could not be created.
  void SetUp() override {
    ASSERT_TRUE(mDir.isValid());
    mRoot = FileItem(mDir.path());
  }

  // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
  // void; the QFile closes at the end of scope, so the bytes are on disk when the item is
  // returned.
  FileItem MakeFile(const FileItem& folder, const QString& name, const QByteArray& content = "x") {
    const FileItem file = folder.Child(name);
    QFile out(file.Path());
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
    return file;
  }

  static QByteArray Bytes(const FileItem& file) {
    QFile in(file.Path());
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file.NativePath().toStdString();
    return in.readAll();
  }

  static QStringList Names(const QList<FileItem>& items) {
    QStringList names;
    for (const FileItem& item : items) names << item.Name();
    return names;
  }

  QTemporaryDir mDir;
  FileItem mRoot;
};

TEST_F(FileItemTest, RelativeAndUncleanPathsBecomeAbsolute) {
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(mDir.path()));
  const FileItem item(u"a/./b/../c.txt"_s);
  QDir::setCurrent(previous);

  // Cleaning drops the "." and lets "b/.." cancel, so a/./b/../c.txt made relative to the root
  // becomes root/a/c.txt.
  EXPECT_EQ(item.Path(), mRoot.Path() + u"/a/c.txt"_s);
  EXPECT_TRUE(QDir::isAbsolutePath(item.NativePath()));
  EXPECT_EQ(item.Name(), u"c.txt"_s);
  EXPECT_EQ(item, mRoot.Child(u"a"_s).Child(u"c.txt"_s));
}

// The text of a name the system gives names those very bytes, or there is none.
TEST(NameTextTest, TextNamesTheVeryBytesOrNone) {
  // Each row pairs raw name bytes with the text expected for them; std::nullopt marks bytes that
  // no text may stand for, which must be refused rather than given a look-alike.
  const struct {
    const char* name;
    QByteArray bytes;
    std::optional<QString> text;
  } cases[] = {
      {"plain", "book.tavrel", u"book.tavrel"_s},
      {"a leading U+FEFF", "\xEF\xBB\xBF" "p.tavrel", u"\uFEFFp.tavrel"_s},
      {"U+FFFD itself", "\xEF\xBF\xBD" "p.tavrel", u"\uFFFDp.tavrel"_s},
      {"two-byte letters", "caf\xC3\xA9", u"caf\u00E9"_s},
      {"the byte FF", "\xFF" "p.tavrel", std::nullopt},
      {"a cut sequence", "p\xC3", std::nullopt},
      {"an overlong slash", "a\xC0\xAF" "b", std::nullopt},
      {"an encoded surrogate", "\xED\xA0\x80", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::TextOfName(c.bytes), c.text) << c.name;
  }
}

// A relative path is completed from the current folder's own bytes; where no text names them, or
// the folder is gone, it is refused, and an absolute path is unaffected.
TEST_F(FileItemTest, RelativePathsCompleteFromTheCurrentFoldersBytes) {
  // The folders are built as bytes and made with mkdir directly, since some of their names hold
  // bytes that no QString path could give back.
  const QByteArray root = QFile::encodeName(mRoot.Path());
  const QByteArray marked = root + "/\xEF\xBB\xBF" "dir";
  const QByteArray odd = root + "/\xFF" "dir";
  const QByteArray gone = root + "/gone";
  for (const QByteArray& folder : {marked, odd, gone}) ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
  const QString absolute = mRoot.Child(u"book.m4b"_s).Path();
  const struct {
    const char* name;
    QByteArray folder;
    QByteArray expected;  // The item's path in bytes; empty for a refusal.
    QString error;
  } cases[] = {
      {"a folder starting with U+FEFF", marked, marked + "/book.m4b", {}},
      {"a folder holding the byte FF", odd, {},
       u"Cannot make absolute: book.m4b (the current folder's name is not valid text)"_s},
      {"a folder that is gone", gone, {}, u"Cannot make absolute: book.m4b (No such file or directory)"_s},
  };
  // Each iteration makes its own CurrentFolderAt, so every case runs with its own folder as the
  // current one.
  for (const auto& c : cases) {
    const test_support::CurrentFolderAt current(c.folder);
    // The folder is removed only after it became current, leaving the process inside a folder that
    // no longer exists.
    if (c.folder == gone) {
      ASSERT_EQ(::rmdir(gone.constData()), 0);
    }
    // An absolute path never consults the current folder, so it stays as it is even in the cases
    // where a relative one is refused.
    EXPECT_EQ(FileItem(absolute).Path(), absolute) << c.name;
    if (c.error.isEmpty()) {
      // Compared as bytes: the expected path is the folder's own bytes followed by /book.m4b.
      EXPECT_EQ(QFile::encodeName(FileItem(u"book.m4b"_s).Path()), c.expected) << c.name;
      EXPECT_EQ(QFile::encodeName(platform::CurrentFolder()), c.folder) << c.name;
      continue;
    }
    // try and ADD_FAILURE instead of EXPECT_THROW, so that the message can be checked and the loop
    // goes on with the next case.
    try {
      const FileItem item(u"book.m4b"_s);
      ADD_FAILURE() << c.name << ": made " << item.Path().toStdString();
    } catch (const IOError& e) {
      EXPECT_EQ(e.Message(), c.error) << c.name;
    }
    EXPECT_THROW(platform::CurrentFolder(), IOError) << c.name;
  }
}

// A name from the command line is the item of those very bytes, or refused.
TEST_F(FileItemTest, NamesFromTheSystemKeepTheirBytes) {
  const test_support::CurrentFolderAt current(QFile::encodeName(mRoot.Path()));
  // A relative system name is joined to the current folder, here mRoot, while an absolute one is
  // taken as given.
  EXPECT_EQ(FileItem::FromSystemName("\xEF\xBB\xBF" "p.tavrel").Path(), mRoot.Path() + u"/\uFEFFp.tavrel"_s);
  EXPECT_EQ(FileItem::FromSystemName(QFile::encodeName(mRoot.Path()) + "/b.tavrel").Path(),
            mRoot.Path() + u"/b.tavrel"_s);
  try {
    // Refused outright, although the expected message can show the name by writing U+FFFD in the
    // byte's place.
    const FileItem item = FileItem::FromSystemName(QFile::encodeName(mRoot.Path()) + "/\xFF" "p.tavrel");
    ADD_FAILURE() << "made " << item.Path().toStdString();
  } catch (const IOError& e) {
    EXPECT_EQ(e.Message(), u"Cannot use: "_s + mRoot.Path() + u"/\uFFFDp.tavrel (the name is not valid text)"_s);
  }
}

// A null text and one holding a NUL are no path; Child takes a single name only, so an empty one,
// a dot, two dots or one with a slash is refused.
TEST_F(FileItemTest, TextsThatAreNoPathThrow) {
  EXPECT_THROW(FileItem{QString()}, IOError);
  EXPECT_THROW(FileItem{u"a\0b"_s}, IOError);
  for (const QString& name : {u""_s, u"."_s, u".."_s, u"a/b"_s}) {
    EXPECT_THROW(mRoot.Child(name), IOError) << name.toStdString();
  }
}

// A null item answers the queries with null or false, and each operation tried on it here, copying
// to it included, throws.
TEST_F(FileItemTest, NullItemAnswersEmptyAndRefusesOperations) {
  const FileItem null;
  EXPECT_TRUE(null.IsNull());
  EXPECT_FALSE(null.Exists());
  EXPECT_TRUE(null.Parent().IsNull());
  EXPECT_THROW(null.Child(u"x"_s), IOError);
  EXPECT_THROW(null.CreateFolder(), IOError);
  EXPECT_THROW(null.Remove(), IOError);
  EXPECT_THROW(null.Children(), IOError);
  EXPECT_THROW(mRoot.CopyTo(null), IOError);
}

TEST_F(FileItemTest, ParentWalksUpToRootAndStops) {
  const FileItem child = mRoot.Child(u"sub"_s);
  EXPECT_EQ(child.Parent(), mRoot);
  FileItem item = child;
  int steps = 0;
  while (!item.Parent().IsNull() && steps < 100) {
    item = item.Parent();
    ++steps;
  }
  EXPECT_EQ(item.Path(), u"/"_s);
  EXPECT_TRUE(item.IsFolder());
  EXPECT_FALSE(item.DisplayName().isEmpty());
}

TEST_F(FileItemTest, CreateFolderMakesOneLevelOnly) {
  const FileItem one = mRoot.Child(u"one"_s);
  const FileItem deep = one.Child(u"two"_s).Child(u"three"_s);
  // Only the last level is made: with one and two both missing, the call throws and makes nothing,
  // not even one.
  EXPECT_THROW(deep.CreateFolder(), IOError);
  EXPECT_FALSE(one.Exists());

  one.CreateFolder();
  EXPECT_TRUE(one.IsFolder());
  EXPECT_NO_THROW(one.CreateFolder());  // already there

  const FileItem file = MakeFile(mRoot, u"plain"_s);
  EXPECT_THROW(file.CreateFolder(), IOError);
}

TEST_F(FileItemTest, CopyToFileFolderAndExistingTarget) {
  // The length 9 keeps the NUL and the byte after it in the content, which a plain C string would
  // cut short.
  const FileItem source = MakeFile(mRoot, u"src.bin"_s, QByteArray("payload\0\xff", 9));
  const FileItem target = mRoot.Child(u"dst.bin"_s);
  source.CopyTo(target);
  EXPECT_EQ(Bytes(target), Bytes(source));

  const FileItem folder = mRoot.Child(u"folder"_s);
  folder.CreateFolder();
  // Copying onto an existing folder puts the copy inside it under the source's own name.
  source.CopyTo(folder);
  EXPECT_EQ(Bytes(folder.Child(u"src.bin"_s)), Bytes(source));

  const FileItem existing = MakeFile(mRoot, u"existing"_s, "keep me");
  // An existing file is never overwritten: the copy throws and the old content stays.
  EXPECT_THROW(source.CopyTo(existing), IOError);
  EXPECT_EQ(Bytes(existing), QByteArray("keep me"));

  EXPECT_THROW(mRoot.Child(u"missing"_s).CopyTo(mRoot.Child(u"x"_s)), IOError);
}

TEST_F(FileItemTest, CopyFolderCopiesContentsButNotIntoItself) {
  const FileItem tree = mRoot.Child(u"tree"_s);
  tree.CreateFolder();
  MakeFile(tree, u"a"_s, "A");
  MakeFile(tree, u".hidden"_s, "H");
  tree.Child(u"sub"_s).CreateFolder();
  MakeFile(tree.Child(u"sub"_s), u"b"_s, "B");

  const FileItem copy = mRoot.Child(u"copy"_s);
  tree.CopyTo(copy);
  EXPECT_EQ(Bytes(copy.Child(u"a"_s)), QByteArray("A"));
  EXPECT_EQ(Bytes(copy.Child(u".hidden"_s)), QByteArray("H"));
  EXPECT_EQ(Bytes(copy.Child(u"sub"_s).Child(u"b"_s)), QByteArray("B"));

  // The target lies inside the source, so the copy is refused.
  EXPECT_THROW(tree.CopyTo(tree.Child(u"sub"_s)), IOError);
}

TEST_F(FileItemTest, RemoveFileEmptyFolderAndRefuseFullFolder) {
  const FileItem file = MakeFile(mRoot, u"f"_s);
  file.Remove();
  EXPECT_FALSE(file.Exists());
  EXPECT_THROW(file.Remove(), IOError);

  const FileItem full = mRoot.Child(u"full"_s);
  full.CreateFolder();
  const FileItem inside = MakeFile(full, u"inside"_s);
  // A folder that still holds an entry is refused and its content kept; once emptied it is
  // removed.
  EXPECT_THROW(full.Remove(), IOError);
  EXPECT_TRUE(inside.Exists());
  inside.Remove();
  full.Remove();
  EXPECT_FALSE(full.Exists());
}

TEST_F(FileItemTest, RemovingLinkKeepsItsTarget) {
  const FileItem target = mRoot.Child(u"target"_s);
  target.CreateFolder();
  const FileItem precious = MakeFile(target, u"precious"_s);
  const FileItem link = mRoot.Child(u"link"_s);
  ASSERT_TRUE(QFile::link(target.Path(), link.Path()));

  // IsFolder looks through the link while IsSymLink sees the link itself; Remove takes away only
  // the link, so the file behind it stays.
  EXPECT_TRUE(link.IsSymLink());
  EXPECT_TRUE(link.IsFolder());
  link.Remove();
  EXPECT_FALSE(link.IsSymLink());
  EXPECT_TRUE(precious.Exists());

  const FileItem dangling = mRoot.Child(u"dangling"_s);
  ASSERT_TRUE(QFile::link(mRoot.Child(u"nowhere"_s).Path(), dangling.Path()));
  // Exists follows the link and finds nothing, yet IsSymLink sees the dangling link and Remove
  // still deletes it.
  EXPECT_FALSE(dangling.Exists());
  EXPECT_TRUE(dangling.IsSymLink());
  dangling.Remove();
  EXPECT_FALSE(dangling.IsSymLink());
}

TEST_F(FileItemTest, ChildrenListsEveryEntrySorted) {
  MakeFile(mRoot, u"b.txt"_s);
  MakeFile(mRoot, u".hidden"_s);
  mRoot.Child(u"a-folder"_s).CreateFolder();
  ASSERT_TRUE(QFile::link(mRoot.Child(u"nowhere"_s).Path(), mRoot.Child(u"c-dangling"_s).Path()));

  const QList<FileItem> children = mRoot.Children();
  // Every entry is listed, hidden and dangling ones included, in the order shown, with .hidden
  // first.
  EXPECT_EQ(Names(children), (QStringList{u".hidden"_s, u"a-folder"_s, u"b.txt"_s, u"c-dangling"_s}));
  for (const FileItem& child : children) EXPECT_EQ(child.Parent(), mRoot);
  EXPECT_TRUE(mRoot.Child(u"a-folder"_s).Children().isEmpty());

  // A file or a missing item has no children to list, so both throw.
  EXPECT_THROW(mRoot.Child(u"b.txt"_s).Children(), IOError);
  EXPECT_THROW(mRoot.Child(u"missing"_s).Children(), IOError);
}

TEST_F(FileItemTest, ErrorMessageNamesThePath) {
  const FileItem missing = mRoot.Child(u"no such file.mp3"_s);
  try {
    missing.Remove();
    FAIL() << "no exception";
  } catch (const IOError& e) {
    EXPECT_TRUE(e.Message().contains(missing.NativePath())) << e.what();
  }
}

// On Unix, Qt's User bits tell what the current user may do rather than what the mode stores, so
// the comparisons mask them out and compare only the owner, group and other bits.
constexpr QFile::Permissions kUserBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;

TEST_F(FileItemTest, CreateUniqueFileMakesNewEmptyFilesOnly) {
  const test_support::FileMask027 mask;
  // A file already of the pattern's shape, with content, must be neither reused nor written over
  // by any of the 40 calls.
  const FileItem taken = MakeFile(mRoot, u".b.m4b.partial-AAAAAA.m4b"_s, "older");
  const QRegularExpression name(u"^\\.b\\.m4b\\.partial-[A-Za-z0-9]{6}\\.m4b$"_s);
  QStringList made;
  for (int i = 0; i < 40; ++i) {
    // Each call must give a new empty file in mRoot, named prefix, six letters or digits, suffix,
    // never a name given before.
    const FileItem file = platform::CreateUniqueFile(mRoot, u".b.m4b.partial-"_s, u".m4b"_s);
    EXPECT_EQ(file.Parent(), mRoot);
    EXPECT_TRUE(name.match(file.Name()).hasMatch()) << file.Name().toStdString();
    EXPECT_EQ(Bytes(file), QByteArray());
    // Owner-only, whatever the umask.
    EXPECT_EQ(QFile::permissions(file.Path()) & ~kUserBits, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(made.contains(file.Name()));
    made << file.Name();
  }
  EXPECT_EQ(Bytes(taken), QByteArray("older"));

  try {
    // In a missing folder the call throws, with a message that starts with that folder's path and
    // ends with the system's own error text.
    platform::CreateUniqueFile(mRoot.Child(u"missing"_s), u"x-"_s, u".m4b"_s);
    FAIL() << "no exception";
  } catch (const IOError& e) {
    EXPECT_TRUE(e.Message().startsWith(u"Cannot create: "_s + mRoot.Child(u"missing"_s).NativePath())) << e.what();
    EXPECT_TRUE(e.Message().endsWith(u"(No such file or directory)"_s)) << e.what();
  }
}

TEST_F(FileItemTest, ReplaceFileTakesTheTargetsPlaceInOneStep) {
  const test_support::FileMask027 mask;
  enum class Target { Missing, File, Folder, Link };
  const struct {
    const char* name;
    Target target;
    const char* error;  // Empty: replaced.
  } cases[] = {
      {"missing", Target::Missing, ""},
      {"file", Target::File, ""},
      {"folder", Target::Folder, "(Is a directory)"},
      {"link", Target::Link, ""},
  };
  for (const auto& c : cases) {
    const FileItem folder = mRoot.Child(QString::fromUtf8(c.name));
    folder.CreateFolder();
    const FileItem source = MakeFile(folder, u".new"_s, "new book");
    // The source's bits differ from both outcomes expected below, so that check can only pass if
    // they are not what the target ends up with.
    ASSERT_TRUE(QFile::setPermissions(source.Path(), QFile::ReadOwner | QFile::WriteOwner));
    const FileItem target = folder.Child(u"book.m4b"_s);
    const FileItem elsewhere = MakeFile(folder, u"elsewhere"_s, "elsewhere");
    switch (c.target) {
      case Target::Missing:
        break;
      case Target::File:
        MakeFile(folder, target.Name(), "old book");
        // ReadOther is not among the bits a new file gets here, which makes carrying the old
        // file's permissions over visible.
        ASSERT_TRUE(QFile::setPermissions(target.Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        break;
      case Target::Folder:
        target.CreateFolder();
        break;
      case Target::Link:
        // The link leads to elsewhere; replacing must put the file at the link's own name and
        // leave elsewhere unchanged.
        ASSERT_TRUE(QFile::link(elsewhere.Path(), target.Path()));
        break;
    }
    if (*c.error != '\0') {
      try {
        platform::ReplaceFile(source, target);
        ADD_FAILURE() << c.name << ": no exception";
      } catch (const IOError& e) {
        EXPECT_TRUE(e.Message().startsWith(u"Cannot replace: "_s + target.NativePath())) << e.what();
        EXPECT_TRUE(e.Message().endsWith(QString::fromUtf8(c.error))) << e.what();
      }
      // A refusal changes nothing: the source keeps its bytes and the target stays a folder.
      EXPECT_EQ(Bytes(source), QByteArray("new book")) << c.name;
      EXPECT_TRUE(target.IsFolder()) << c.name;
      continue;
    }
    platform::ReplaceFile(source, target);
    EXPECT_FALSE(source.Exists()) << c.name;
    EXPECT_FALSE(target.IsSymLink()) << c.name;
    EXPECT_EQ(Bytes(target), QByteArray("new book")) << c.name;
    EXPECT_EQ(Bytes(elsewhere), QByteArray("elsewhere")) << c.name;
    // A replaced file's permissions carry over; otherwise the new file gets those of any new file.
    EXPECT_EQ(QFile::permissions(target.Path()) & ~kUserBits,
              c.target == Target::File ? QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther
                                       : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup)
        << c.name;
  }
}

// Makes the folder at a path in bytes, and those above it, as mkdir -p does.
bool MakeFolders(const QByteArray& path) {
  // The search starts at 1 so the leading slash of an absolute path gives no empty part; each
  // prefix up to a slash is made in turn, EEXIST tolerated. For /a/b that is mkdir /a, then mkdir
  // /a/b.
  for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
    const QByteArray part = slash < 0 ? path : path.left(slash);
    if (::mkdir(part.constData(), 0755) != 0 && errno != EEXIST) return false;
    if (slash < 0) return true;
  }
}

// The file opening a path for writing would write, checked against the system's own open().
TEST_F(FileItemTest, ResolveForWritingFindsTheFileOpenWouldWrite) {
  // Real paths, so that the expected ones need no resolving of their own.
  const QByteArray root = QFile::encodeName(QFileInfo(mRoot.Path()).canonicalFilePath());
  const auto at = [&](const QByteArray& relative) { return root + '/' + relative; };
  const auto folder = [&](const QByteArray& relative) { ASSERT_TRUE(MakeFolders(at(relative))) << relative.constData(); };
  const auto file = [&](const QByteArray& relative, const QByteArray& content) {
    ASSERT_TRUE(test_support::WriteBytesAt(at(relative), content)) << relative.constData();
  };
  // The target is written as given, so a relative one is read from the link's own folder; only the
  // name is placed under root.
  const auto link = [&](const QByteArray& target, const QByteArray& name) {
    ASSERT_EQ(::symlink(target.constData(), at(name).constData()), 0) << name.constData();
  };
  file("plain.m4b", "plain");
  file("real.m4b", "real");
  link("real.m4b", "link.m4b");
  // ~/t/books leads to real/books, where b.m4b leads to ../shared/b.m4b: real/shared/b.m4b, not
  // t/shared/b.m4b, which stays as it is.
  folder("data/real/books");
  folder("data/real/shared");
  folder("t/shared");
  file("t/shared/b.m4b", "unrelated");
  link(at("data/real/books"), "t/books");
  // The relative ../shared is read from the folder the link really stands in, data/real/books, so
  // it reaches data/real/shared and not t/shared.
  link("../shared/b.m4b", "data/real/books/b.m4b");
  // A chain to a file still to be made.
  folder("elsewhere");
  // l1 leads to l2, which leads to a file not yet made in a folder that exists, so writing would
  // create it.
  link("l2.m4b", "l1.m4b");
  link(at("elsewhere/final.m4b"), "l2.m4b");
  link("loop2.m4b", "loop1.m4b");
  link("loop1.m4b", "loop2.m4b");
  // This link leads into gone, a folder never made, so nothing can be created there.
  link(at("gone/new.m4b"), "dangling.m4b");
  folder("folder.m4b");
  link("folder.m4b/", "slash.m4b");
  // Linux follows at most 40 links in one path.
  folder("chain");
  // Link i leads to i+1 for i from 1 to 41, and 42 is never made: from 2 that is 40 links, the
  // most allowed, and from 1 it is 41.
  for (int i = 1; i <= 41; ++i) link(QByteArray::number(i + 1) + ".m4b", "chain/" + QByteArray::number(i) + ".m4b");
  // Names that are not plain text, each with the name text would turn it into beside it.
  file("\xEF\xBB\xBF" "notes.m4b", "marked");
  // The decoy files stand where a lossy change of the odd names would lead; the checks at the end
  // show that none of them was written.
  file("notes.m4b", "decoy");
  link("\xEF\xBB\xBF" "notes.m4b", "marked.m4b");
  file("\xEF\xBF\xBD" "book.m4b", "decoy");
  link("\xFF" "book.m4b", "odd.m4b");
  folder("\xFF" "dir");
  folder("\xEF\xBF\xBD" "dir");
  file("\xEF\xBF\xBD" "dir/book.m4b", "decoy");
  link("\xFF" "dir/book.m4b", "odd folder.m4b");
  file("\xFF" "kept.m4b", "odd older");
  file("\xEF\xBF\xBD" "kept.m4b", "decoy");
  link("\xFF" "kept.m4b", "odd older.m4b");
  link("/dev/null", "null.m4b");
  // The FIFO, the link to it and the link to /dev/null lead to entries that are no regular file.
  ASSERT_EQ(::mkfifo(at("fifo.m4b").constData(), 0600), 0);
  link("fifo.m4b", "fifo link.m4b");

  // A link of another user's in a sticky, world-writable folder: with fs.protected_symlinks set,
  // the system follows it only for that user.
  folder("sticky");
  // Mode 01777 makes the folder sticky and writable by all, the condition under which
  // fs.protected_symlinks applies.
  ASSERT_EQ(::chmod(at("sticky").constData(), 01777), 0);
  link("../real.m4b", "sticky/foreign.m4b");
  const bool asRoot = ::geteuid() == 0;
  if (asRoot) {
    // lchown changes the owner of the link itself, not of real.m4b, making it another user's link;
    // only root may do so.
    ASSERT_EQ(::lchown(at("sticky/foreign.m4b").constData(), 65534, 65534), 0);
  }
  QFile protectedSetting(u"/proc/sys/fs/protected_symlinks"_s);
  const bool linksProtected = protectedSetting.open(QIODevice::ReadOnly) && protectedSetting.readAll().trimmed() == "1";

  struct Case {
    const char* name;
    const char* item;
    const char* expected;  // The file written, or the end of the refusal.
    bool refused;
    const char* systemWrites = nullptr;  // For a refusal, what the system's open writes; none when it fails too.
  };
  // A place in the test's folder, or an absolute one.
  const auto place = [&](const char* path) { return path[0] == '/' ? QByteArray(path) : at(path); };
  // Only as root with the setting on is the link both foreign and protected, so it is refused;
  // otherwise it is followed to real.m4b.
  const Case foreignLink =
      asRoot && linksProtected
          ? Case{"another's link, protected", "sticky/foreign.m4b", "foreign.m4b (Permission denied)", true}
          : Case{"another's link, not protected", "sticky/foreign.m4b", "real.m4b", false};
  const Case cases[] = {
      {"a plain file", "plain.m4b", "plain.m4b", false},
      {"an absent file", "absent.m4b", "absent.m4b", false},
      {"a link to a file", "link.m4b", "real.m4b", false},
      {"a relative link beyond a linked folder", "t/books/b.m4b", "data/real/shared/b.m4b", false},
      {"a chain to a missing file", "l1.m4b", "elsewhere/final.m4b", false},
      {"forty links", "chain/2.m4b", "chain/42.m4b", false},
      {"forty-one links", "chain/1.m4b", "(Too many levels of symbolic links)", true},
      {"a loop", "loop1.m4b", "(Too many levels of symbolic links)", true},
      {"a missing folder", "missing/b.m4b", "missing (No such file or directory)", true},
      {"a link into a missing folder", "dangling.m4b", "gone (No such file or directory)", true},
      {"a folder", "folder.m4b", "folder.m4b (Is a directory)", true},
      {"a link to a folder", "slash.m4b", "folder.m4b (Is a directory)", true},
      {"a file as a folder", "plain.m4b/b.m4b", "plain.m4b (Not a directory)", true},
      {"a link to a name starting with U+FEFF", "marked.m4b", "\xEF\xBB\xBF" "notes.m4b", false},
      {"a link to a name holding the byte FF", "odd.m4b", "\xEF\xBF\xBD" "book.m4b (the name is not valid text)",
       true, "\xFF" "book.m4b"},
      {"the byte FF in a folder on the way", "odd folder.m4b",
       "\xEF\xBF\xBD" "dir/book.m4b (the name is not valid text)", true, "\xFF" "dir/book.m4b"},
      {"a link to an existing name holding the byte FF", "odd older.m4b",
       "\xEF\xBF\xBD" "kept.m4b (the name is not valid text)", true, "\xFF" "kept.m4b"},
      {"a link to a device", "null.m4b", "/dev/null (Not a regular file)", true, "/dev/null"},
      {"a FIFO", "fifo.m4b", "fifo.m4b (Not a regular file)", true},
      {"a link to a FIFO", "fifo link.m4b", "fifo.m4b (Not a regular file)", true},
      foreignLink,
  };
  for (const auto& c : cases) {
    const QByteArray item = at(c.item);
    // Without waiting for a reader of a FIFO: the system refuses to open one that has none.
    const auto systemOpen = [&] { return ::open(item.constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666); };
    if (c.refused) {
      try {
        const FileItem found = platform::ResolveForWriting(FileItem(QFile::decodeName(item)));
        ADD_FAILURE() << c.name << ": found " << found.Path().toStdString();
      } catch (const IOError& e) {
        // A refusal message begins with Cannot write: and the root, except when the expected end
        // is itself absolute, as for /dev/null.
        const QByteArray start = c.expected[0] == '/' ? QByteArray() : root;
        EXPECT_TRUE(e.Message().startsWith(u"Cannot write: "_s + QFile::decodeName(start))) << c.name << ": " << e.what();
        EXPECT_TRUE(e.Message().endsWith(QString::fromUtf8(c.expected))) << c.name << ": " << e.what();
      }
      if (!c.systemWrites) {  // The system refuses it too.
        const int fd = systemOpen();
        EXPECT_LT(fd, 0) << c.name;
        if (fd >= 0) ::close(fd);
        continue;
      }
      // The system writes a file no item can name exactly, or one that is no regular file.
      const bool existed = test_support::EntryExistsAt(place(c.systemWrites));
      const int fd = systemOpen();
      ASSERT_GE(fd, 0) << c.name;
      ::close(fd);
      EXPECT_TRUE(test_support::EntryExistsAt(place(c.systemWrites))) << c.name;
      if (!existed) {
        EXPECT_EQ(::unlink(place(c.systemWrites).constData()), 0) << c.name;
      }
      continue;
    }
    const FileItem found = platform::ResolveForWriting(FileItem(QFile::decodeName(item)));
    EXPECT_EQ(QFile::encodeName(found.Path()).toStdString(), at(c.expected).toStdString()) << c.name;
    // Opening the path for writing makes or writes exactly that file.
    const bool existed = test_support::EntryExistsAt(at(c.expected));
    const int fd = systemOpen();
    ASSERT_GE(fd, 0) << c.name;
    ::close(fd);
    struct stat info {};
    // lstat does not follow links, so a regular file here shows the open wrote the expected file
    // itself and not a link to it.
    EXPECT_TRUE(::lstat(at(c.expected).constData(), &info) == 0 && S_ISREG(info.st_mode)) << c.name;
    if (!existed) {
      EXPECT_EQ(::unlink(at(c.expected).constData()), 0) << c.name;
    }
  }
  // The files beside them are as they were.
  EXPECT_EQ(test_support::ReadBytesAt(at("t/shared/b.m4b")), QByteArray("unrelated"));
  // These checks show that no resolving and no system open wrote a decoy or the odd older file,
  // and that gone was never made.
  EXPECT_EQ(test_support::ReadBytesAt(at("notes.m4b")), QByteArray("decoy"));
  EXPECT_EQ(test_support::ReadBytesAt(at("\xEF\xBF\xBD" "book.m4b")), QByteArray("decoy"));
  EXPECT_EQ(test_support::ReadBytesAt(at("\xEF\xBF\xBD" "dir/book.m4b")), QByteArray("decoy"));
  EXPECT_EQ(test_support::ReadBytesAt(at("\xEF\xBB\xBF" "notes.m4b")), QByteArray("marked"));
  EXPECT_EQ(test_support::ReadBytesAt(at("\xFF" "kept.m4b")), QByteArray("odd older"));
  EXPECT_EQ(test_support::ReadBytesAt(at("\xEF\xBF\xBD" "kept.m4b")), QByteArray("decoy"));
  EXPECT_FALSE(test_support::EntryExistsAt(at("gone")));
}

}  // namespace
