/*
 * Runs the provisioning steps end to end with real tools. An archive laid out like a Linux release
 * is served by a local HTTP server, fetched with the curl command lines, checked against a digest
 * list made by sha256sum, unpacked, searched, installed and cleaned up. Each step takes its paths
 * from the naming helpers and the output of the step before, so the test stops at the first step
 * whose result the next cannot use. Two smaller tests check that a changed archive fails its
 * digest, and that bsdtar and the later removal keep hostile zip entries inside the extraction
 * folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include "ffmpeg_setup/cleanup.h"
#include "ffmpeg_setup/commands.h"
#include "ffmpeg_setup/digest.h"
#include "ffmpeg_setup/install.h"
#include "ffmpeg_setup/names.h"
#include "ffmpeg_setup/storage.h"
#include "support/local_servers.h"
#include "support/tool_runs.h"
#include "support/zip_archive.h"
#include "tree_fixture.h"

namespace {

using ffmpeg_setup::FFmpegExecutableName;
using ffmpeg_setup::FFprobeExecutableName;
using test_support::RunCommandLine;
using test_support::ZipEntry;

// Takes the bytes of the tool found on this machine, so the test archive holds programs that
// really run when called with -version at the end.
QByteArray ReadTool(const QString& name) {
  return test_support::ReadBytes(test_support::SystemProgram(name));
}

// The digest file as sha256sum writes it: "<hex>  <name>".
QByteArray Sha256SumLine(const QString& path) {
  // sha256sum runs in the file's own folder and is given only the file name, so the line it writes
  // names the bare file, the same form publishedName has below. A failed or timed-out run gives an
  // empty line.
  QProcess process;
  process.setWorkingDirectory(QFileInfo(path).path());
  process.start(QStringLiteral("sha256sum"), {QFileInfo(path).fileName()});
  process.waitForFinished(30000);
  return process.readAllStandardOutput();
}

class ArchiveRoad : public setup_test::TreeTest {};

// Download, check, unpack, find, install and clean up with the real tools, a server on
// 127.0.0.1 and an archive laid out like a Linux build (a top folder, programs in bin/), checked
// against a digest list that sha256sum wrote.
TEST_F(ArchiveRoad, InstallsRunnableProgramsAndLeavesNoLeftovers) {
  // The folder path repeats the path that LinuxDownloadURL puts after the base address, so the
  // server started on "served" answers the exact URL the code builds.
  const QString served = MakeFolder(QStringLiteral("served/BtbN/FFmpeg-Builds/releases/download/latest"));
  const QString publishedName = QStringLiteral("ffmpeg-master-latest-linux64-gpl.tar.xz");
  const QString published = served + u'/' + publishedName;
  const QString root = QStringLiteral("ffmpeg-master-latest-linux64-gpl/");
  const QString scratch = MakeFolder(QStringLiteral("scratch"));
  // The entries sit under one top folder, with the programs in bin/ beside unrelated files, so the
  // executable has to be found below the top level of the extraction.
  ASSERT_TRUE(test_support::MakeTarXz(
      published,
      {ZipEntry{root + QStringLiteral("LICENSE.txt"), "license"},
       ZipEntry{root + QStringLiteral("bin/") + FFmpegExecutableName(), ReadTool(QStringLiteral("ffmpeg"))},
       ZipEntry{root + QStringLiteral("bin/") + FFprobeExecutableName(), ReadTool(QStringLiteral("ffprobe"))},
       ZipEntry{root + QStringLiteral("man/man1/ffmpeg.1"), "manual"}},
      scratch));
  // A second build whose digest line comes first in the list, so the check passes only if it picks
  // the line by publishedName instead of taking the first line.
  ASSERT_TRUE(test_support::MakeTarXz(served + QStringLiteral("/ffmpeg-master-latest-linuxarm64-gpl.tar.xz"),
                                      {ZipEntry{QStringLiteral("other"), "other build"}}, scratch));
  ASSERT_TRUE(test_support::WriteBytes(
      served + QStringLiteral("/checksums.sha256"),
      Sha256SumLine(served + QStringLiteral("/ffmpeg-master-latest-linuxarm64-gpl.tar.xz")) +
          Sha256SumLine(published)));
  // An empty base means the server never reported its port.
  test_support::LocalHttpServer server;
  const QString base = server.Start(Path(QStringLiteral("served")));
  ASSERT_FALSE(base.isEmpty());

  const QString storage = ffmpeg_setup::EnsureFFmpegStorageFolder(Path(QStringLiteral("my data/Quendrove")));
  ASSERT_FALSE(storage.isEmpty());
  // On Linux the archive is saved as ffmpeg-100.tar.xz, a name the clean-up step later counts as a
  // leftover.
  const QString archiveName = ffmpeg_setup::DownloadArchiveName(QStringLiteral("100"));
  const QString archive = storage + u'/' + archiveName;
  const QString digest = storage + u'/' + ffmpeg_setup::DigestFileName(archiveName);
  const QString url = ffmpeg_setup::LinuxDownloadURL(base, QStringLiteral("x86_64"));
  for (const auto& [target, address] : {std::pair{archive, url},
                                        std::pair{digest, ffmpeg_setup::LinuxDigestListURL(url)}}) {
    const auto run = RunCommandLine(ffmpeg_setup::BuildCurlDownloadCommand(target, address));
    ASSERT_EQ(run.exitCode, 0) << run.output.constData();
  }
  const auto check = ffmpeg_setup::VerifyArchiveDigest(archive, digest, publishedName);
  ASSERT_TRUE(check.matches) << check.reason.toStdString();

  // mkdir, not mkpath, so this fails if the extraction folder already exists.
  const QString extraction = storage + u'/' + ffmpeg_setup::ExtractionFolderName(QStringLiteral("101"));
  ASSERT_TRUE(QDir().mkdir(extraction));
  const auto unpack = RunCommandLine(ffmpeg_setup::BuildExtractArchiveCommand(archive, extraction));
  ASSERT_EQ(unpack.exitCode, 0) << unpack.output.constData();
  const QString found = ffmpeg_setup::FindFFmpegExecutable(extraction);
  // The expected path is extraction + "/ffmpeg-master-latest-linux64-gpl/bin/" + the program name,
  // which is the copy inside bin/.
  EXPECT_EQ(found, extraction + u'/' + root + QStringLiteral("bin/") + FFmpegExecutableName());

  // ffprobe is looked up in the folder of the ffmpeg just found.
  const QString ffprobe = ffmpeg_setup::FindFFprobeBeside(found);
  EXPECT_EQ(ffprobe, extraction + u'/' + root + QStringLiteral("bin/") + FFprobeExecutableName());
  QString error;
  ASSERT_TRUE(ffmpeg_setup::InstallFFmpegCopies(found, ffprobe, storage, &error)) << error.toStdString();
  // After the install, the clean-up has to remove the archive, the digest file and the extraction
  // folder. Only the two installed programs may remain, with no temporary install copy left.
  EXPECT_TRUE(ffmpeg_setup::CleanupStaleFFmpegArtifacts(storage).isEmpty());
  QStringList left = QDir(storage).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  left.sort();
  EXPECT_EQ(left, (QStringList{FFmpegExecutableName(), FFprobeExecutableName()}));

  // The installed copies run.
  for (const QString& program : {FFmpegExecutableName(), FFprobeExecutableName()}) {
    // Starting each copy by its full path and getting exit code 0 shows that the installed bytes
    // still form a program that starts.
    QProcess process;
    process.start(storage + u'/' + program, {QStringLiteral("-version")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
  }
}

// "original" and "tampered" are both 8 bytes, so only the content changes. The digest file made
// first matches once, then has to fail. The check is called here without a listed name.
TEST_F(ArchiveRoad, TamperedArchiveIsRefused) {
  const QString archive = Touch(QStringLiteral("ffmpeg-100.zip"), "original");
  ASSERT_TRUE(test_support::WriteBytes(archive + QStringLiteral(".sha256"), Sha256SumLine(archive)));
  ASSERT_TRUE(ffmpeg_setup::VerifyArchiveDigest(archive, archive + QStringLiteral(".sha256")).matches);
  ASSERT_TRUE(test_support::WriteBytes(archive, "tampered"));
  EXPECT_FALSE(ffmpeg_setup::VerifyArchiveDigest(archive, archive + QStringLiteral(".sha256")).matches);
}

// bsdtar keeps every entry inside the extraction folder: ".." entries and entries through a
// link are refused, a leading "/" is stripped, and the unpacking then ends with a failure.
TEST_F(ArchiveRoad, HostileEntriesStayInsideTheFolder) {
  const QString outside = MakeFolder(QStringLiteral("outside"));
  const QString zip = Path(QStringLiteral("hostile.zip"));
  // Resolved from the extraction folder storage/ffmpeg-extract-1, "../escaped-parent.txt" would
  // land at storage/escaped-parent.txt and "ok/../../escaped-deep.txt" at
  // storage/escaped-deep.txt. The absolute name points into outside itself. The last entry would
  // be written through "link", which points at outside, if bsdtar followed it.
  ASSERT_TRUE(test_support::MakeZip(zip,
                                    {ZipEntry{QStringLiteral("ok/") + FFmpegExecutableName(), "fine"},
                                     ZipEntry{QStringLiteral("../escaped-parent.txt"), "x"},
                                     ZipEntry{QStringLiteral("ok/../../escaped-deep.txt"), "x"},
                                     ZipEntry{outside + QStringLiteral("/escaped-absolute.txt"), "x"},
                                     ZipEntry{QStringLiteral("link"), outside.toUtf8(), true},
                                     ZipEntry{QStringLiteral("link/escaped-through-link.txt"), "x"}},
                                    MakeFolder(QStringLiteral("scratch"))));
  const QString extraction = MakeFolder(QStringLiteral("storage/ffmpeg-extract-1"));

  const auto run = RunCommandLine(ffmpeg_setup::BuildBsdtarExtractCommand(zip, extraction));
  // The refused entries make the exit code non-zero, even though harmless entries were written.
  EXPECT_NE(run.exitCode, 0) << run.output.constData();
  EXPECT_TRUE(QDir(outside).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("storage/escaped-parent.txt"))));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("escaped-deep.txt"))));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("storage/escaped-deep.txt"))));
  // The absolute entry landed inside, under its path without the leading "/".
  EXPECT_TRUE(QFileInfo::exists(extraction + outside + QStringLiteral("/escaped-absolute.txt")));

  // What the clean-up then removes stays inside as well, the link included.
  ffmpeg_setup::DeleteFolderRecursive(extraction);
  // Removal deletes the link to outside that sits in the extraction folder, not the folder the
  // link points to.
  EXPECT_FALSE(QFileInfo::exists(extraction));
  EXPECT_TRUE(QFileInfo(outside).isDir());
}

}  // namespace
