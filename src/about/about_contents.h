#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

// The texts the About and License windows fill in when they open.
namespace about {

inline constexpr QLatin1StringView kAuthorName{"Tavrel Software"};

// The picture file of the donate button, one of the files in the resources folder.
inline constexpr QLatin1StringView kDonatePictureFileName{"DonatePayPal.png"};

// The program's name as shown to the user: the executable's display name without its extension,
// when it has one of a dot and three characters ("Quendrove.exe" gives "Quendrove"); any other
// name is shown whole. Characters are counted as code points, never as bytes.
QString ProgramName(QStringView executableDisplayName);

// "major.minor.bug" in decimal digits, e.g. "1.2.0".
QString VersionText(qint64 major, qint64 minor, qint64 bug);

// The three credit lines joined by the platform's line ending, with none at either end; the
// text ends with the author's name.
QString CreditText();

}  // namespace about
