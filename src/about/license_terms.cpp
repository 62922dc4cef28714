/*
 * Builds the licence terms as one string from a fixed list of lines, with the program name,
 * author, web host and support address inserted from constants.
 */
#include "about/license_terms.h"

#include <QStringList>

#include "about/about_contents.h"
#include "about/about_links.h"
#include "platform/core/file_item.h"

namespace about {

QString LicenseTermsText(QStringView programName) {
  // Each empty QString becomes a blank line between sections, because join puts one separator
  // between every pair of neighbouring entries: title, empty, "Software Title: X" gives title,
  // separator, separator, "Software Title: X".
  const QStringList lines = {
      QStringLiteral("\U0001F4C4 Donationware License Agreement"),
      QString(),
      QStringLiteral("Software Title: ") + programName.toString(),
      QStringLiteral("Author: ") + kAuthorName,
      QString(),
      QStringLiteral("This software is donationware: you may use it free of charge, and it is "
                     "offered without any obligation to pay for it."),
      QString(),
      QStringLiteral("\U0001F4A1 If you find this software useful, please consider supporting its "
                     "development with a voluntary donation."),
      QString(),
      QStringLiteral("\u2696\uFE0F Terms of Use"),
      QStringLiteral(" - You may use this software for personal and business purposes without "
                     "charge."),
      QStringLiteral(" - You may share unmodified copies of this software, provided this "
                     "agreement is included."),
      QStringLiteral(" - You may not sell this software or charge for its distribution."),
      QStringLiteral(" - You may not modify, decompile or reverse engineer this software."),
      QString(),
      QStringLiteral("\u26A0\uFE0F Disclaimer"),
      QStringLiteral("This software is provided \"as is\", without warranty or guarantee of any "
                     "kind, and the author is not liable for any damage or loss arising from its "
                     "use."),
      QString(),
      QStringLiteral("\U0001F4AC Contact"),
      QStringLiteral("For donations, commercial licensing or other inquiries, please visit:"),
      QStringLiteral("\U0001F310 ") + kWebSiteHost,
      QStringLiteral("\u2709\uFE0F ") + kSupportEmail,
  };
  // join puts nothing after the last entry, so the text ends on the support address line with no
  // trailing line ending.
  return lines.join(platform::kLineEnding);
}

}  // namespace about
