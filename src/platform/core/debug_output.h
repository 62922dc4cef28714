#pragma once

#include <QString>

namespace platform {

// Receives debugger-output lines. Tests install one to record them.
class DebugSink {
 public:
  virtual ~DebugSink() = default;
  virtual void Write(const QString& text) = 0;
};

// Writes one message to the debugger output (standard error through Qt's debug channel).
void DebugLog(const QString& text);

// Installs a sink for tests; nullptr restores the debugger output. The caller keeps ownership.
void SetDebugSinkForTesting(DebugSink* sink);

}  // namespace platform
