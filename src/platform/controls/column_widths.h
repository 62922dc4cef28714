#pragma once

#include <QString>
#include <vector>

namespace platform {

// Widths in pixels of a list's columns from a text such as "45%,15%,40%". Each comma-separated
// entry is a percentage of the available width ("45%"), a pixel count ("120"), or a share of
// what is left ("*", "2*"); missing or empty entries share what is left equally.
std::vector<int> ComputeColumnWidths(const QString& widths, int columnCount, int availableWidth);

}  // namespace platform
