// The failures of the pixel layer. They never reach an application: a filter's run turns them into
// TavFilterException.
#pragma once

#include <exception>
#include <string>

namespace TavIpLib {

class Exception : public std::exception {
 public:
  explicit Exception(std::wstring message);

  const std::wstring& What() const { return m_message; }
  const char* what() const noexcept override { return m_narrowMessage.c_str(); }

 private:
  std::wstring m_message;
  std::string m_narrowMessage;
};

class OutOfMemoryException : public Exception {
 public:
  using Exception::Exception;
};

// A call into the page model failed; algorithms that report by status catch it and pass that on.
class PageStatusException : public Exception {
 public:
  explicit PageStatusException(int status)
      : Exception(L"Tavrenna unknown error."), m_status(status) {}

  int GetStatus() const { return m_status; }

 private:
  int m_status;
};

// Throws PageStatusException when the page model's `status` is a failure, and otherwise returns it.
inline int CheckStatus(int status) {
  if (status < 0) throw PageStatusException(status);
  return status;
}

}  // namespace TavIpLib
