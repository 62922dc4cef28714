/*
 * Builds test archives by handing the entries to a Python interpreter. Each entry's bytes go into
 * a numbered scratch file, and the archive path plus one (name, source, kind) triple per entry
 * become the script's arguments. MakeZip and MakeTarXz differ only in the embedded script. Both
 * answer true only when python3 ends normally with exit code 0 within two minutes.
 */
#include "support/zip_archive.h"

#include <QProcess>
#include <QStringList>

#include "support/file_bytes.h"

namespace test_support {

namespace {

// Runs a Python script that writes the archive from (name, source file, kind) triples, each
// entry's content first written into scratch.
bool RunArchiveScript(const char* script, const QString& archivePath, const QList<ZipEntry>& entries,
                      const QString& scratch) {
  // Under "python3 -c", sys.argv[0] is "-c", so the script's sys.argv[1:] starts with archivePath
  // and the triples follow from index 1 in steps of 3.
  QStringList args{QStringLiteral("-c"), QString::fromUtf8(script), archivePath};
  int n = 0;
  for (const ZipEntry& entry : entries) {
    // Numbering restarts at 0 on each call, so a later archive made with the same scratch folder
    // overwrites the earlier entry files, which the earlier script has already read.
    const QString source = scratch + QStringLiteral("/archive-entry-%1").arg(n++);
    // A failed write stops before Python runs and answers false.
    if (!WriteBytes(source, entry.content)) return false;
    // symlink wins when both flags are set. Folder entries still get a scratch file, possibly
    // empty, so every triple stays complete.
    const QString kind = entry.symlink  ? QStringLiteral("link")
                         : entry.folder ? QStringLiteral("folder")
                                        : QStringLiteral("file");
    args << entry.name << source << kind;
  }
  QProcess process;
  // The merged output is never read; only the exit status counts.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QStringLiteral("python3"), args);
  return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

}  // namespace

bool MakeZip(const QString& zipPath, const QList<ZipEntry>& entries, const QString& scratch) {
  // Only the "link" kind is special here, so a "folder" entry is written as an ordinary file
  // holding its content. Other entries get create_system 0 and therefore no Unix mode bits. Links
  // get a Unix creator and mode bits in the high half of external_attr, and their content is
  // stored as the link target.
  static const char kScript[] =
      "import sys, zipfile\n"
      "args = sys.argv[1:]\n"
      "with zipfile.ZipFile(args[0], 'w', zipfile.ZIP_DEFLATED) as z:\n"
      "    for i in range(1, len(args), 3):\n"
      "        name, source, link = args[i], args[i + 1], args[i + 2] == 'link'\n"
      "        info = zipfile.ZipInfo(name)\n"
      "        if link:\n"
      "            info.create_system = 3\n"
      "            info.external_attr = 0o120777 << 16\n"
      "        else:\n"
      "            info.create_system = 0\n"
      "        info.compress_type = zipfile.ZIP_DEFLATED\n"
      "        with open(source, 'rb') as f:\n"
      "            z.writestr(info, f.read())\n";
  return RunArchiveScript(kScript, zipPath, entries, scratch);
}

bool MakeTarXz(const QString& archivePath, const QList<ZipEntry>& entries, const QString& scratch) {
  // Every entry gets mode 0755. Link content is decoded as UTF-8 into linkname, and no data
  // follows it. A folder adds only a header. A file sets its size before addfile, so exactly
  // len(data) bytes are copied from the buffer.
  static const char kScript[] =
      "import io, sys, tarfile\n"
      "args = sys.argv[1:]\n"
      "with tarfile.open(args[0], 'w:xz') as t:\n"
      "    for i in range(1, len(args), 3):\n"
      "        name, source, kind = args[i], args[i + 1], args[i + 2]\n"
      "        data = open(source, 'rb').read()\n"
      "        info = tarfile.TarInfo(name)\n"
      "        info.mode = 0o755\n"
      "        if kind == 'link':\n"
      "            info.type = tarfile.SYMTYPE\n"
      "            info.linkname = data.decode()\n"
      "            t.addfile(info)\n"
      "        elif kind == 'folder':\n"
      "            info.type = tarfile.DIRTYPE\n"
      "            t.addfile(info)\n"
      "        else:\n"
      "            info.size = len(data)\n"
      "            t.addfile(info, io.BytesIO(data))\n";
  return RunArchiveScript(kScript, archivePath, entries, scratch);
}

}  // namespace test_support
