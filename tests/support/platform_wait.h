#pragma once

#include <functional>

namespace test_support {

// Runs the event loop until condition() holds or timeoutMilliseconds have passed; answers
// whether the condition holds.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 30000);

}  // namespace test_support
