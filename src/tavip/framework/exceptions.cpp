/*
 * Builds the exception for a page that a filter could not process, from the stock message and an
 * optional cause or from the caller's own message.
 */
#include <tavip/framework/exceptions.h>
#include <tavip/framework/strings.h>

namespace Tavrenna::TavIp {

TavFilterException::TavFilterException(std::string filterName, std::exception_ptr inner)
    : TavException(Message("FilterCannotProcessThisImage"), std::move(inner)),
      m_filterName(std::move(filterName)) {}

TavFilterException::TavFilterException(std::string filterName, const std::string& message)
    : TavException(message), m_filterName(std::move(filterName)) {}

}  // namespace Tavrenna::TavIp
