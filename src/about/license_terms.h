#pragma once

#include <QString>
#include <QStringView>

namespace about {

// The donationware licence terms shown in the License window: 22 lines joined by the platform's
// line ending, with none before the first line or after the last. `programName` follows
// "Software Title: " on the third line.
QString LicenseTermsText(QStringView programName);

}  // namespace about
