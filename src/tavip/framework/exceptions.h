#pragma once

#include <exception>
#include <string>

#include <tavip/platform/runtime/exceptions.h>

namespace Tavrenna::TavIp {

// A filter could not process a page. The caller's page is untouched.
class TavFilterException : public TavException {
 public:
  explicit TavFilterException(std::string filterName, std::exception_ptr inner = nullptr);
  TavFilterException(std::string filterName, const std::string& message);

  const std::string& GetFilterName() const { return m_filterName; }

 private:
  std::string m_filterName;
};

// A text that is not a number followed by a unit.
class TavDistanceFormatException : public TavException {
 public:
  explicit TavDistanceFormatException(const std::string& message) : TavException(message) {}
};

}  // namespace Tavrenna::TavIp
