#pragma once

#include <stdexcept>
#include <string>

namespace about {

// Raised where an object that must exist is missing: no application object, no window from an
// instance accessor, no control under a name.
class NilObjectException final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `object` itself, or a NilObjectException naming `what` when it is null.
template <class T>
T* Required(T* object, const char* what) {
  if (object == nullptr) throw NilObjectException(std::string("nil object: ") + what);
  return object;
}

}  // namespace about
