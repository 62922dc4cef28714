/*
 * Sends each message to the sink a test installed, or else to Qt's debug output, never to both.
 */
#include "platform/core/debug_output.h"

#include <QDebug>

namespace platform {

namespace {

DebugSink* gTestSink = nullptr;

}  // namespace

void DebugLog(const QString& text) {
  if (gTestSink != nullptr) {
    gTestSink->Write(text);
    return;
  }
  qDebug().noquote() << text;
}

void SetDebugSinkForTesting(DebugSink* sink) { gTestSink = sink; }

}  // namespace platform
