#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

#include <tavip/framework/image.h>

namespace Tavrenna::TavIp {

// The page that a filter's run hands on: none (the page passes unchanged), a new image, or the
// image that the filter was given and changed in place.
class FilterOutput {
 public:
  FilterOutput(std::nullptr_t) {}

  template <std::derived_from<ITavIpImage> Image>
  FilterOutput(std::unique_ptr<Image> newImage)
      : m_image(newImage.get()), m_newImage(std::move(newImage)) {}

  static FilterOutput InPlace(ITavIpImage& image) {
    FilterOutput output(nullptr);
    output.m_image = &image;
    return output;
  }

  explicit operator bool() const { return m_image != nullptr; }
  ITavIpImage* Get() const { return m_image; }

  // Null for an image that was changed in place, which still belongs to its owner.
  std::unique_ptr<ITavIpImage> TakeNewImage() { return std::move(m_newImage); }

 private:
  ITavIpImage* m_image = nullptr;
  std::unique_ptr<ITavIpImage> m_newImage;
};

}  // namespace Tavrenna::TavIp
