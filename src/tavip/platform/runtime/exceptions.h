// The general failures of the filter API. All derive from std::exception through Exception.
#pragma once

#include <concepts>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Tavrenna {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message, std::exception_ptr inner = nullptr);

  // The message, led by the places where the failure arose, outermost first:
  // "filter 2 of the list, Deskew, MaxAngle: value is out of range."
  const char* what() const noexcept override;
  std::string GetMessage() const { return what(); }
  // The failure that caused this one, or null.
  std::exception_ptr GetInnerException() const { return m_inner; }

  // Names a place around those already named. The exception keeps its type and its own text, so a
  // handler adds its place and rethrows with `throw;`.
  void AddPlace(std::string_view place);

 private:
  std::exception_ptr m_inner;
  std::string m_placedMessage;  // Empty until a place is named.
};

// Runs `work`; an Exception that it throws names `place` and goes on with its type.
template <std::invocable Work>
decltype(auto) NamingPlace(std::string_view place, Work&& work) {
  try {
    return std::forward<Work>(work)();
  } catch (Exception& failure) {
    failure.AddPlace(place);
    throw;
  }
}

// An argument that the operation cannot take.
class ArgumentException : public Exception {
 public:
  explicit ArgumentException(const std::string& message = "The argument is not valid.",
                             std::string paramName = {});

  // The parameter or property at fault; may be empty.
  const std::string& GetParamName() const { return m_paramName; }

 private:
  std::string m_paramName;
};

class ArgumentNullException : public ArgumentException {
 public:
  explicit ArgumentNullException(const std::string& paramName);
};

class ArgumentOutOfRangeException : public ArgumentException {
 public:
  explicit ArgumentOutOfRangeException(const std::string& paramName);
  ArgumentOutOfRangeException(const std::string& paramName, const std::string& message);
};

class NotSupportedException : public Exception {
 public:
  explicit NotSupportedException(const std::string& message = "The operation is not supported.")
      : Exception(message) {}
};

// A call that the object's present state does not allow.
class InvalidOperationException : public Exception {
 public:
  using Exception::Exception;
};

// A text that is not a value of the expected kind.
class FormatException : public Exception {
 public:
  using Exception::Exception;
};

// XML that is malformed or lacks the expected structure.
class XmlException : public Exception {
 public:
  using Exception::Exception;
};

// A stored type name that names no class of the library.
class TypeLoadException : public Exception {
 public:
  using Exception::Exception;
};

// The base of all imaging failures.
class TavException : public Exception {
 public:
  explicit TavException(const std::string& message = "An imaging operation failed.",
                        std::exception_ptr inner = nullptr)
      : Exception(message, std::move(inner)) {}
};

}  // namespace Tavrenna
