#pragma once

#include <QLatin1StringView>

namespace about {

// The platform's line ending, which separates the lines of the texts built here.
#ifdef Q_OS_WIN
inline constexpr QLatin1StringView kLineEnding{"\r\n"};
#else
inline constexpr QLatin1StringView kLineEnding{"\n"};
#endif

}  // namespace about
