/*
 * Turns a failure status into an exception with a readable message. The exception also keeps the
 * number itself, so that CatchStatus can hand the same status back.
 */
#include <string>

#include <tavip/platform/page/status.h>

namespace Tavrenna {
namespace {

const char* Describe(TavStatus status) {
  switch (status) {
    case ERR_OUT_OF_MEMORY:
    case kTavmErrOutOfMemory:
      return "There is not enough memory for the page";
    case ERR_BAD_ARGUMENT:
      return "An argument of a page operation is not valid";
    case ERR_WIDTH_TOO_LARGE:
      return "The page is too wide";
    case ERR_LENGTH_TOO_LARGE:
      return "The page is too long";
    case kTavmErrUnknownTag:
      return "The tag is not known";
    case kTavmErrUnsupported:
      return "The format of the page is not supported";
    case kTavmErrBadSize:
      return "The page is empty or too large";
    case kTavmErrShortPage:
      return "The page holds fewer pixels than its size promises";
    // Statuses without a sentence of their own end here, ERR_KIT_FAILURE among them.
    default:
      return "A page operation failed";
  }
}

}  // namespace

// The number tells apart statuses that share a sentence, such as the two for memory.
PageException::PageException(TavStatus status)
    : TavException(std::string(Describe(status)) + " (status " + std::to_string(status) + ")."),
      m_status(status) {}

}  // namespace Tavrenna
