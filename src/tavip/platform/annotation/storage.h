#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <tavip/platform/annotation/document.h>

namespace Tavrenna::Annotation {

// Documents as bytes that read the same on every machine and carry a checksum.
class CommonAnnotationStorage {
 public:
  // The format that Save writes, and the only one there is.
  static constexpr int kStorageFormat = 2;

  static std::vector<std::uint8_t> Save(const AnnotationDocument& document);
  // Throws FormatException for bytes that are damaged or not in `format`.
  static AnnotationDocument Load(std::span<const std::uint8_t> bytes, int format);
};

}  // namespace Tavrenna::Annotation
