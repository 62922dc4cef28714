/*
 * Holds the download host and processor, each a function-local static text that a test can set. An
 * empty text falls back to the default host or the machine's processor.
 */
#include "ffmpeg_setup/download_source.h"

#include <QSysInfo>

#include "ffmpeg_setup/names.h"

namespace ffmpeg_setup {

namespace {

QString& TestBaseURL() {
  static QString base;
  return base;
}

QString& TestProcessor() {
  static QString processor;
  return processor;
}

}  // namespace

QString DownloadBaseURL() {
  const QString& test = TestBaseURL();
  return test.isEmpty() ? kDefaultDownloadBaseURL : test;
}

void SetDownloadBaseURLForTesting(const QString& baseURL) {
  TestBaseURL() = baseURL;
}

QString DownloadProcessor() {
  const QString& test = TestProcessor();
  return test.isEmpty() ? QSysInfo::currentCpuArchitecture() : test;
}

void SetDownloadProcessorForTesting(const QString& processor) {
  TestProcessor() = processor;
}

}  // namespace ffmpeg_setup
