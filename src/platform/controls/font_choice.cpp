#include "platform/controls/font_choice.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

namespace platform {
namespace {

bool IsInstalled(const QString& family) {
  return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// The system's fixed-pitch font; where that name resolves to a proportional face, the first
// installed fixed-pitch family.
QStringList FixedPitchFamilies() {
  static const QStringList families = [] {
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(fixed).fixedPitch()) return fixed.families();
    for (const QString& family : QFontDatabase::families()) {
      if (QFontDatabase::isFixedPitch(family) && !QFontDatabase::isPrivateFamily(family))
        return QStringList{family};
    }
    return fixed.families();
  }();
  return families;
}

}  // namespace

QFont ResolveFont(const FontSettings& settings) {
  const QString& name = settings.name;
  QFont font = QApplication::font();
  if (name.isEmpty() || name.compare(u"System", Qt::CaseInsensitive) == 0 ||
      name.compare(u"SmallSystem", Qt::CaseInsensitive) == 0) {
    // the application font as it is
  } else if (IsInstalled(name)) {
    font.setFamilies({name});
  } else if (name.compare(u"Menlo", Qt::CaseInsensitive) == 0 ||
             name.compare(u"Consolas", Qt::CaseInsensitive) == 0 ||
             name.compare(u"Courier New", Qt::CaseInsensitive) == 0 ||
             name.compare(u"Monaco", Qt::CaseInsensitive) == 0) {
    font.setFamilies(FixedPitchFamilies());
    font.setFixedPitch(true);
    font.setStyleHint(QFont::Monospace);
  } else {
    font.setFamilies({name});
  }

  if (settings.size > 0.0) {
    switch (settings.unit) {
      case 1:
        font.setPixelSize(qMax(1, qRound(settings.size)));
        break;
      case 3:
        font.setPointSizeF(settings.size * 72.0);
        break;
      case 4:
        font.setPointSizeF(settings.size * 72.0 / 25.4);
        break;
      default:
        // The default unit is the point, as on the desktops the designs were made for.
        font.setPointSizeF(settings.size);
        break;
    }
  }
  font.setBold(settings.bold);
  font.setItalic(settings.italic);
  font.setUnderline(settings.underline);
  return font;
}

}  // namespace platform
