#pragma once

#include <QObject>
#include <tuple>
#include <type_traits>
#include <vector>

namespace test_support {

// Records every emission of one signal with its arguments.
template <class Sender, class... Args>
class SignalRecorder {
 public:
  SignalRecorder(Sender* sender, void (Sender::*signal)(Args...)) {
    QObject::connect(sender, signal, &context_, [this](Args... args) { calls.emplace_back(args...); });
  }
  int count() const { return static_cast<int>(calls.size()); }

  std::vector<std::tuple<std::decay_t<Args>...>> calls;

 private:
  QObject context_;
};

}  // namespace test_support
