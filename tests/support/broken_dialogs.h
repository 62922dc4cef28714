/*
 * A dialog service for tests that cannot show dialogs. Its open and save dialogs fail by throwing
 * std::runtime_error with the given message. Message boxes do nothing, and opening a URL reports
 * failure.
 */
#pragma once

#include <QString>
#include <stdexcept>
#include <string>

#include "platform/gui/dialogs.h"

namespace test_support {

// Dialogs that cannot be shown: the open and save dialogs throw with the message.
class BrokenDialogs final : public platform::DialogService {
 public:
  explicit BrokenDialogs(const QString& message = QStringLiteral("no display"))
      : mMessage(message.toStdString()) {}

  platform::FileItem ShowOpenDialog(const QString&, const platform::FileType&,
                                    const platform::FileItem&) override {
    throw std::runtime_error(mMessage);
  }
  platform::FileItem ShowSaveDialog(const QString&, const QString&, const platform::FileType&,
                                    const platform::FileItem&) override {
    throw std::runtime_error(mMessage);
  }
  void ShowMessageBox(const QString&) override {}
  bool OpenURL(const QString&) override { return false; }

 private:
  // Kept as std::string so each throw can build a runtime_error from it directly.
  std::string mMessage;
};

}  // namespace test_support
