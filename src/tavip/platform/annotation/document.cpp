/*
 * Scales and shifts a stamp's items in place, and describes the stamp in a line of text. Both
 * factors are checked before the first item changes, so a refused transform leaves the document as
 * it was.
 */
#include <cmath>

#include <tavip/platform/annotation/document.h>
#include <tavip/platform/runtime/exceptions.h>

namespace Tavrenna::Annotation {
namespace {

class ItemTransform {
 public:
  explicit ItemTransform(const AnnotationTransform& transform)
      : m_scale(transform.Scale), m_offset(transform.Offset) {}

  void operator()(TextItem& text) const {
    Move(text.Location);
    Stretch(text.FontSize);
  }

  void operator()(RectangleItem& rectangle) const {
    Move(rectangle.Location);
    Stretch(rectangle.Extent);
    Thicken(rectangle.LineWidth);
  }

  void operator()(LineItem& line) const {
    Move(line.From);
    Move(line.To);
    Thicken(line.LineWidth);
  }

 private:
  void Move(PointF& point) const {
    point = {point.X * m_scale.X + m_offset.X, point.Y * m_scale.Y + m_offset.Y};
  }
  void Stretch(SizeF& size) const { size = {size.Width * m_scale.X, size.Height * m_scale.Y}; }
  // A line has one width for both directions, so it grows by the geometric mean of the factors:
  // scales of 4 and 1 double it.
  void Thicken(float& lineWidth) const { lineWidth *= std::sqrt(m_scale.X * m_scale.Y); }

  PointF m_scale;
  PointF m_offset;
};

}  // namespace

void AnnotationDocument::Transform(const AnnotationTransform& transform) {
  for (const float factor : {transform.Scale.X, transform.Scale.Y}) {
    // A NaN is not <= 0 and infinity is above 0, so isfinite has to catch both.
    if (!std::isfinite(factor) || factor <= 0) {
      throw ArgumentException("A stamp's scale must be finite and above 0.", "transform");
    }
  }
  for (AnnotationItem& item : Items) std::visit(ItemTransform(transform), item);
}

std::string AnnotationDocument::ToString() const {
  return "AnnotationDocument (" + std::to_string(Items.size()) + " items)";
}

}  // namespace Tavrenna::Annotation
