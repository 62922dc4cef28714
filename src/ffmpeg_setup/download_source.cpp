#include "ffmpeg_setup/download_source.h"

#include "ffmpeg_setup/names.h"

namespace ffmpeg_setup {

namespace {

QString& TestBaseURL() {
  static QString base;
  return base;
}

}  // namespace

QString DownloadBaseURL() {
  const QString& test = TestBaseURL();
  return test.isEmpty() ? kDefaultDownloadBaseURL : test;
}

void SetDownloadBaseURLForTesting(const QString& baseURL) {
  TestBaseURL() = baseURL;
}

}  // namespace ffmpeg_setup
