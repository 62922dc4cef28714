/*
 * Builds the two settings messages that show only the file name, e.g. "/x/book.tavrel" gives
 * "Settings saved to book.tavrel".
 */
#include "project/messages.h"

#include <QFileInfo>

namespace project::messages {

QString SettingsSavedTo(const QString& filePath) {
  return QStringLiteral("Settings saved to ") + QFileInfo(filePath).fileName();
}

QString SettingsLoadedFrom(const QString& filePath) {
  return QStringLiteral("Settings loaded from ") + QFileInfo(filePath).fileName();
}

}  // namespace project::messages
