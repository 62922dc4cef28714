#include "support/zip_archive.h"

#include <QProcess>
#include <QStringList>

#include "support/file_bytes.h"

namespace test_support {

bool MakeZip(const QString& zipPath, const QList<ZipEntry>& entries, const QString& scratch) {
  static const char kScript[] =
      "import sys, zipfile\n"
      "args = sys.argv[1:]\n"
      "with zipfile.ZipFile(args[0], 'w', zipfile.ZIP_DEFLATED) as z:\n"
      "    for i in range(1, len(args), 3):\n"
      "        name, source, link = args[i], args[i + 1], args[i + 2] == '1'\n"
      "        info = zipfile.ZipInfo(name)\n"
      "        if link:\n"
      "            info.create_system = 3\n"
      "            info.external_attr = 0o120777 << 16\n"
      "        else:\n"
      "            info.create_system = 0\n"
      "        info.compress_type = zipfile.ZIP_DEFLATED\n"
      "        with open(source, 'rb') as f:\n"
      "            z.writestr(info, f.read())\n";
  QStringList args{QStringLiteral("-c"), QString::fromUtf8(kScript), zipPath};
  int n = 0;
  for (const ZipEntry& entry : entries) {
    const QString source = scratch + QStringLiteral("/zip-entry-%1").arg(n++);
    if (!WriteBytes(source, entry.content)) return false;
    args << entry.name << source << (entry.symlink ? QStringLiteral("1") : QStringLiteral("0"));
  }
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QStringLiteral("python3"), args);
  return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

}  // namespace test_support
