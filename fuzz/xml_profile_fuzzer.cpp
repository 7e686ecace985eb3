// Any document either loads or throws one of the library's exceptions, and what loads can be saved
// and loaded again without changing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <tavip/tavip.h>

using namespace Tavrenna::TavIp;

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// Chance would never spell a filter's settings, so now and then an input starts over as a real
// profile.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
  constexpr unsigned kRestartOdds = 200;
  if (seed % kRestartOdds != 0) return LLVMFuzzerMutate(data, size, maxSize);

  static const auto names = TavIpFilter::GetAvailableFilters();
  const auto filter = TavIpFilter::CreateFilter(names[seed / kRestartOdds % names.size()]);
  try {
    filter->SetRegion(std::make_shared<TavIpRegion>());
  } catch (const Tavrenna::NotSupportedException&) {
    // Then it is saved without one.
  }
  TavIpFilterProcessor chain;
  chain.GetFilterList().Add(filter);
  const std::string profile = Serialization::ToXml(chain).substr(0, maxSize);
  std::memcpy(data, profile.data(), profile.size());
  return profile.size();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::shared_ptr<TavIpFilter> filter;
  try {
    filter = Serialization::FromXml({reinterpret_cast<const char*>(data), size});
  } catch (const Tavrenna::Exception&) {
    return 0;
  }
  const std::string saved = Serialization::ToXml(*filter);
  if (Serialization::ToXml(*Serialization::FromXml(saved)->Clone()) != saved) std::abort();
  return 0;
}
