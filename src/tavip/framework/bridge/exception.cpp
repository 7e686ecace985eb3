#include <tavip/framework/bridge/exception.h>

namespace TavIpLib {

// The library's own messages are ASCII, so narrowing them loses nothing.
Exception::Exception(std::wstring message)
    : m_message(std::move(message)), m_narrowMessage(m_message.begin(), m_message.end()) {}

}  // namespace TavIpLib
