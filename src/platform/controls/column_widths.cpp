/*
 * Turns a column-width text into pixel widths in two passes. The first pass resolves percentages
 * and pixel counts and collects shares. The second divides what is left among the shares and gives
 * the rounding remainder to the last shared column.
 */
#include "platform/controls/column_widths.h"

#include <QStringList>
#include <cmath>

namespace platform {

std::vector<int> ComputeColumnWidths(const QString& widths, int columnCount, int availableWidth) {
  if (columnCount <= 0) return {};
  const int available = qMax(0, availableWidth);
  const QStringList entries = widths.split(u',');

  // Fixed widths first; shares ("*", "2*", or no entry) divide what is left.
  std::vector<int> result(static_cast<std::size_t>(columnCount), 0);
  std::vector<double> shares(static_cast<std::size_t>(columnCount), 0.0);
  double totalShares = 0.0;
  long long fixed = 0;
  for (int column = 0; column < columnCount; ++column) {
    const QString entry = column < entries.size() ? entries[column].trimmed() : QString();
    bool ok = false;
    if (entry.endsWith(u'%')) {
      const double percent = entry.chopped(1).trimmed().toDouble(&ok);
      if (ok && std::isfinite(percent) && percent >= 0.0) {
        // Percentages above 100 count as 100. For example, 45% of 500 is floor(225.0) = 225.
        result[column] = static_cast<int>(std::floor(available * qMin(percent, 100.0) / 100.0));
        fixed += result[column];
        continue;
      }
    } else if (entry.endsWith(u'*')) {
      const QString weight = entry.chopped(1).trimmed();
      double share = weight.isEmpty() ? 1.0 : weight.toDouble(&ok);
      // A "0*" entry is accepted and keeps width 0.
      if (weight.isEmpty() || (ok && std::isfinite(share) && share >= 0.0)) {
        shares[column] = share;
        totalShares += share;
        continue;
      }
    } else if (!entry.isEmpty()) {
      const double pixels = entry.toDouble(&ok);
      if (ok && std::isfinite(pixels) && pixels >= 0.0) {
        result[column] = static_cast<int>(qMin(pixels, 1.0e7));
        fixed += result[column];
        continue;
      }
    }
    // A negative number or unreadable text such as "abc" ends up here as one equal share.
    shares[column] = 1.0;  // empty or unreadable entry
    totalShares += 1.0;
  }

  // When the fixed widths exceed the available width, shares get 0, never a negative width.
  const long long left = qMax(0LL, available - fixed);
  if (totalShares > 0.0) {
    long long given = 0;
    int lastShared = -1;
    for (int column = 0; column < columnCount; ++column) {
      if (shares[column] <= 0.0) continue;
      result[column] = static_cast<int>(std::floor(left * shares[column] / totalShares));
      given += result[column];
      lastShared = column;
    }
    // With 100 px left over three equal shares, each gets floor(33.3) = 33, and the last gets the
    // remaining 1, so 34.
    if (lastShared >= 0) result[lastShared] += static_cast<int>(left - given);
  }
  return result;
}

}  // namespace platform
