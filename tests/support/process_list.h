#pragma once

#include <QDir>
#include <QFile>
#include <QString>

namespace test_support {

// Whether a live process other than exceptPid runs whose command line holds the fragment (e.g. a
// test's folder).
inline bool ProcessRunsFrom(const QString& fragment, qint64 exceptPid = 0) {
  const QDir proc(QStringLiteral("/proc"));
  for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool isNumber = false;
    const qint64 number = pid.toLongLong(&isNumber);
    if (!isNumber || number == exceptPid) continue;
    QFile cmdline(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(cmdline.readAll().replace('\0', ' '));
    if (text.contains(fragment)) return true;
  }
  return false;
}

}  // namespace test_support
