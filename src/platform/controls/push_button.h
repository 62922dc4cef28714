#pragma once

#include <QPushButton>

#include "platform/controls/control.h"

namespace platform {

// A caption as Qt shows it unchanged: every ampersand doubled, so none is taken as a mnemonic.
QString EscapeMnemonic(const QString& caption);

// A push button. The caption is shown as stored: an ampersand is no mnemonic.
class PushButton final : public Control {
  Q_OBJECT

 public:
  PushButton();

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool cancel) { cancel_ = cancel; }

  QPushButton* Button() const;
  const PropertyTable& DesignProperties() const override;

 signals:
  void Pressed();

 protected:
  bool TextFits(const QFont& font) const override;

 private:
  QString caption_;
  bool default_ = false;
  bool cancel_ = false;
};

}  // namespace platform
