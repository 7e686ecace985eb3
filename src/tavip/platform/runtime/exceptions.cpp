/*
 * Implements exceptions that collect the places a failure passes through. The original text stays
 * in the std::runtime_error base, and AddPlace builds a longer message beside it, which what()
 * prefers once it exists. The argument exceptions can derive their message from the parameter's
 * name.
 */
#include <tavip/platform/runtime/exceptions.h>

namespace Tavrenna {

Exception::Exception(const std::string& message, std::exception_ptr inner)
    : std::runtime_error(message), m_inner(std::move(inner)) {}

const char* Exception::what() const noexcept {
  return m_placedMessage.empty() ? std::runtime_error::what() : m_placedMessage.c_str();
}

void Exception::AddPlace(std::string_view place) {
  const std::string_view separator = m_placedMessage.empty() ? ": " : ", ";
  // what() is read before the assignment, so it still gives the old message. Text "m" with places
  // "b" and then "a" becomes "a, b: m".
  m_placedMessage = std::string(place).append(separator).append(what());
}

ArgumentException::ArgumentException(const std::string& message, std::string paramName)
    : Exception(message), m_paramName(std::move(paramName)) {}

ArgumentNullException::ArgumentNullException(const std::string& paramName)
    : ArgumentException(paramName + " must not be null.", paramName) {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(const std::string& paramName)
    : ArgumentOutOfRangeException(paramName, paramName + " is out of range.") {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(const std::string& paramName,
                                                         const std::string& message)
    : ArgumentException(message, paramName) {}

}  // namespace Tavrenna
