#pragma once

#include <memory>

#include <tavip/platform/annotation/document.h>
#include <tavip/platform/runtime/bitmap.h>

namespace Tavrenna::Annotation {

// Paints a document, with smoothed edges.
class AnnotationHost {
 public:
  void SetDocument(std::shared_ptr<const AnnotationDocument> document) {
    m_document = std::move(document);
  }

  // Changes nothing outside `area` of the 24-bit bitmap. Throws TavException for another format, a
  // text that is not UTF-8, and a coordinate or size far beyond any page.
  void PaintOnGraphics(Bitmap& graphics, const Rectangle& area) const;

 private:
  std::shared_ptr<const AnnotationDocument> m_document;
};

}  // namespace Tavrenna::Annotation
