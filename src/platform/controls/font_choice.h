#pragma once

#include <QFont>
#include <QString>

namespace platform {

// The font settings that the design of a control carries.
struct FontSettings {
  QString name = QStringLiteral("System");
  double size = 0.0;  // 0 means the default size
  // 0 default (points), 1 pixels, 2 points, 3 inches, 4 millimetres.
  int unit = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

// The Qt font for the settings. "System" is the application font; "Menlo" and "Consolas" fall
// back to the system's fixed-pitch font when they are not installed (or, where the system's
// fixed font name resolves to a proportional face, to an installed fixed-pitch family).
QFont ResolveFont(const FontSettings& settings);

}  // namespace platform
