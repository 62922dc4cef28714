#pragma once

// Real helpers for the provisioning tests: a local HTTP server, zip archives made by Python's
// zipfile, and command lines run the way the application runs them.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>

#include "platform/core/command_line.h"

namespace setup_test {

struct RunResult {
  int exitCode = -1;
  QByteArray output;
};

// Splits the command line with our tokenizer and runs it without a shell.
inline RunResult RunCommandLine(const QString& commandLine) {
  QStringList args = platform::SplitCommandLine(commandLine);
  RunResult result;
  if (args.isEmpty()) return result;
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  const QString program = args.takeFirst();
  process.start(program, args);
  process.closeWriteChannel();
  if (!process.waitForFinished(60000)) return result;
  result.output = process.readAll();
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return result;
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A Python http.server on 127.0.0.1 serving one folder, stopped when this object goes.
class LocalHttpServer final {
 public:
  LocalHttpServer() = default;
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;
  ~LocalHttpServer() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }

  // Starts serving; answers the base URL ("http://127.0.0.1:<port>"), or empty.
  QString Start(const QString& folder) {
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start(QStringLiteral("python3"),
                   {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                    QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"),
                    folder, QStringLiteral("0")});
    static const QRegularExpression kPort(QStringLiteral("port (\\d+)"));
    QByteArray seen;
    while (process_.waitForReadyRead(10000)) {
      seen += process_.readAllStandardOutput();
      const auto match = kPort.match(QString::fromUtf8(seen));
      if (match.hasMatch()) return QStringLiteral("http://127.0.0.1:") + match.captured(1);
    }
    return {};
  }

 private:
  QProcess process_;
};

// One entry of a zip archive made for a test.
struct ZipEntry {
  QString name;             // Stored name, exactly as given (may hold ".." or start with "/").
  QByteArray content;       // File content, or the target of a link.
  bool symlink = false;     // Stored as a Unix symbolic link.
};

// Writes a zip archive with Python's zipfile. Files carry no Unix mode, as archives made on
// Windows do.
inline bool MakeZip(const QString& zipPath, const QList<ZipEntry>& entries, const QString& scratch) {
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
    if (!WriteFile(source, entry.content)) return false;
    args << entry.name << source << (entry.symlink ? QStringLiteral("1") : QStringLiteral("0"));
  }
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QStringLiteral("python3"), args);
  return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

}  // namespace setup_test
