#pragma once

#include <cstddef>

namespace Tavrenna {

// Asks the system to back a fresh block with huge pages, if it is large enough to gain from that.
// Faulting a colour page in 4 KB at a time takes longer than most filters do. Only a hint: the
// block's contents and its owner stay the same.
void PreferHugePages(void* block, std::size_t byteCount);

}  // namespace Tavrenna
