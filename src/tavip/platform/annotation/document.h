// A stamp: texts, rectangles and lines, placed in pixels of the page that it was designed on.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <tavip/platform/runtime/color.h>
#include <tavip/platform/runtime/rectangle.h>

namespace Tavrenna::Annotation {

// Colours may be translucent; one without any opacity, the default of Color, paints nothing.

struct TextItem {
  std::string Text;           // UTF-8; a line feed starts a new line.
  PointF Location;            // The top left corner of the first line.
  SizeF FontSize = {48, 48};  // The width and the height of an em.
  Color TextColor = Color::Black;
  std::string FontFamily = "DejaVu Sans";
  bool Bold = false;

  bool operator==(const TextItem&) const = default;
};

struct RectangleItem {
  PointF Location;
  SizeF Extent;
  Color FillColor;
  Color LineColor = Color::Black;
  float LineWidth = 1;

  bool operator==(const RectangleItem&) const = default;
};

struct LineItem {
  PointF From;
  PointF To;
  Color LineColor = Color::Black;
  float LineWidth = 1;

  bool operator==(const LineItem&) const = default;
};

using AnnotationItem = std::variant<TextItem, RectangleItem, LineItem>;

// Scales about the page's top left corner and then shifts.
struct AnnotationTransform {
  PointF Scale = {1, 1};
  PointF Offset;
};

struct AnnotationDocument {
  std::vector<AnnotationItem> Items;  // Later ones are painted over earlier ones.
  // The resolution and the size of the page that the coordinates refer to; 0 when unknown.
  PointF ReferencedDpi;
  Size ReferencedImageSize;

  std::shared_ptr<AnnotationDocument> Clone() const {
    return std::make_shared<AnnotationDocument>(*this);
  }

  // Moves and scales every item. Throws ArgumentException unless the factors are finite and above
  // 0.
  void Transform(const AnnotationTransform& transform);

  // "AnnotationDocument (2 items)"
  std::string ToString() const;
  bool operator==(const AnnotationDocument&) const = default;
};

}  // namespace Tavrenna::Annotation
