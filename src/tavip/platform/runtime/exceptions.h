// The general failures of the filter API. All derive from std::exception through Exception.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Tavrenna {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message, std::exception_ptr inner = nullptr);

  std::string GetMessage() const { return what(); }
  // The failure that caused this one, or null.
  std::exception_ptr GetInnerException() const { return m_inner; }

 private:
  std::exception_ptr m_inner;
};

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
