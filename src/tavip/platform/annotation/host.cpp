// Cairo wants four bytes a pixel and a bitmap has three. So the items are recorded once, and only
// the tiles that their ink reaches are converted, painted and converted back.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

#include <cairo.h>

#include <tavip/platform/annotation/host.h>
#include <tavip/platform/runtime/exceptions.h>

namespace Tavrenna::Annotation {
namespace {

// Limits the buffer of a tile to 512 x 512 words, 1 MiB, however large the stamp is.
constexpr int kTileSide = 512;
// Cairo computes with 24 bits before the point.
constexpr float kMaxCoordinate = 1 << 20;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Owns a Cairo context. A context keeps its first error and ignores the drawing calls after it, so
// the painting code calls Cairo unchecked and asks once at the end.
class Canvas {
 public:
  explicit Canvas(const Surface& surface) : m_context(cairo_create(surface.get()), cairo_destroy) {}

  operator cairo_t*() const { return m_context.get(); }

  void ThrowIfFailed() const {
    const cairo_status_t status = cairo_status(*this);
    if (status != CAIRO_STATUS_SUCCESS) throw TavException(cairo_status_to_string(status));
  }

 private:
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> m_context;
};

double Checked(float coordinate) {
  // Written as a negated <= so that a NaN, for which every such comparison is false, is refused
  // too.
  if (!(std::abs(coordinate) <= kMaxCoordinate))
    throw TavException("A stamp is too large to paint.");
  return coordinate;
}

class ItemPainter {
 public:
  explicit ItemPainter(cairo_t* canvas) : m_canvas(canvas) {}

  void operator()(const TextItem& item) const {
    cairo_select_font_face(m_canvas, item.FontFamily.c_str(), CAIRO_FONT_SLANT_NORMAL,
                           item.Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_matrix_t size;
    cairo_matrix_init_scale(&size, Checked(item.FontSize.Width), Checked(item.FontSize.Height));
    cairo_set_font_matrix(m_canvas, &size);
    cairo_font_extents_t font;
    cairo_font_extents(m_canvas, &font);
    // Measuring reports a text that is not UTF-8, which drawing would silently leave out.
    cairo_text_extents_t unused;
    cairo_text_extents(m_canvas, item.Text.c_str(), &unused);

    // As outlines, which stay free of the colour fringes that a screen's font settings would add.
    double baseline = Checked(item.Location.Y) + font.ascent;
    std::istringstream lines(item.Text);
    // Cairo places text by its baseline, so the first line lies an ascent below the item's top and
    // later ones follow a font height apart. An empty line adds no outline but still takes up its
    // height.
    for (std::string line; std::getline(lines, line); baseline += font.height) {
      cairo_move_to(m_canvas, Checked(item.Location.X), baseline);
      cairo_text_path(m_canvas, line.c_str());
    }
    // The outlines of all lines form one path that is filled once, so a translucent colour does
    // not darken where lines overlap.
    Use(item.TextColor);
    cairo_fill(m_canvas);
  }

  void operator()(const RectangleItem& item) const {
    cairo_rectangle(m_canvas, Checked(item.Location.X), Checked(item.Location.Y),
                    Checked(item.Extent.Width), Checked(item.Extent.Height));
    Use(item.FillColor);
    // Keeps the path for the stroke, which then clears it, so that the next item starts with an
    // empty one. The stroke comes second and covers the inner half of its width over the fill.
    cairo_fill_preserve(m_canvas);
    Stroke(item.LineColor, item.LineWidth);
  }

  void operator()(const LineItem& item) const {
    cairo_move_to(m_canvas, Checked(item.From.X), Checked(item.From.Y));
    cairo_line_to(m_canvas, Checked(item.To.X), Checked(item.To.Y));
    Stroke(item.LineColor, item.LineWidth);
  }

 private:
  void Use(Color color) const {
    cairo_set_source_rgba(m_canvas, color.R / 255.0, color.G / 255.0, color.B / 255.0,
                          color.A / 255.0);
  }

  void Stroke(Color color, float width) const {
    Use(color);
    cairo_set_line_width(m_canvas, Checked(width));
    cairo_stroke(m_canvas);
  }

  cairo_t* m_canvas;
};

// Keeps the drawing as operations that can be replayed for each tile. Errors in the items surface
// here, before PaintOnGraphics has changed a pixel of the bitmap.
Surface Record(const AnnotationDocument& document, const Rectangle& area) {
  const cairo_rectangle_t bounds{1.0 * area.X, 1.0 * area.Y, 1.0 * area.Width, 1.0 * area.Height};
  Surface recording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &bounds),
                    cairo_surface_destroy);
  const Canvas canvas(recording);
  for (const AnnotationItem& item : document.Items) std::visit(ItemPainter(canvas), item);
  canvas.ThrowIfFailed();
  return recording;
}

Rectangle InkBounds(const Surface& recording) {
  double x = 0, y = 0, width = 0, height = 0;
  // Ink from 10.6 to 20.3 has x 10.6 and width 9.7, which become 9 and 12: the pixels 9 to 20.
  cairo_recording_surface_ink_extents(recording.get(), &x, &y, &width, &height);
  // A pixel to spare on each side covers the fractions.
  return {static_cast<int>(x) - 1, static_cast<int>(y) - 1, static_cast<int>(width) + 3,
          static_cast<int>(height) + 3};
}

// Calls visit(word, blueGreenRed) for each pixel of the tile.
template <typename Visit>
void ForEachPixel(Bitmap& bitmap, const Rectangle& tile, std::uint32_t* words, Visit visit) {
  for (int y = tile.Y; y < tile.GetBottom(); ++y) {
    std::uint8_t* pixel = &bitmap.GetRow(y)[3 * std::size_t{1} * tile.X];
    // The words run on from row to row without a gap, which must agree with the stride that
    // PaintTile gives to Cairo.
    for (int x = 0; x < tile.Width; ++x, pixel += 3) visit(*words++, pixel);
  }
}

// Starts from the bitmap's own pixels, so that smoothed edges and translucent colours blend with
// the picture beneath.
void PaintTile(const Surface& recording, Bitmap& bitmap, const Rectangle& tile) {
  std::vector<std::uint32_t> words(tile.Width * tile.Height);
  ForEachPixel(bitmap, tile, words.data(), [](std::uint32_t& word, const std::uint8_t* bgr) {
    word = Color::FromRgb(bgr[2], bgr[1], bgr[0]).ToArgb();
  });

  // The surface draws straight into `words` and does not own them, so the vector is declared first
  // and outlives it.
  const Surface surface(cairo_image_surface_create_for_data(
                            reinterpret_cast<unsigned char*>(words.data()), CAIRO_FORMAT_RGB24,
                            tile.Width, tile.Height, tile.Width * sizeof(std::uint32_t)),
                        cairo_surface_destroy);
  const Canvas canvas(surface);
  // Shifts page coordinates to those of the tile: in a tile that starts at X 512, the page's X 600
  // falls on 88.
  cairo_set_source_surface(canvas, recording.get(), -tile.X, -tile.Y);
  cairo_paint(canvas);
  canvas.ThrowIfFailed();
  // Cairo may hold drawing back until a flush, so this has to come before the words are read
  // directly.
  cairo_surface_flush(surface.get());

  ForEachPixel(bitmap, tile, words.data(), [](std::uint32_t word, std::uint8_t* bgr) {
    const Color color = Color::FromArgb(word);
    bgr[0] = color.B;
    bgr[1] = color.G;
    bgr[2] = color.R;
  });
}

}  // namespace

void AnnotationHost::PaintOnGraphics(Bitmap& graphics, const Rectangle& area) const {
  if (graphics.GetPixelFormat() != PixelFormat::Format24bppRgb) {
    throw TavException("Stamps are painted on 24-bit bitmaps only.");
  }
  // Keeps the tiles inside the bitmap, whose rows are then written without further checks.
  const Rectangle visible = Intersection(area, {0, 0, graphics.GetWidth(), graphics.GetHeight()});
  if (!m_document || visible == Rectangle::Empty) return;

  const Surface recording = Record(*m_document, visible);
  const Rectangle inked = Intersection(InkBounds(recording), visible);
  // Tiles meet without overlapping, or translucent ink would be blended twice. Ink 1200 pixels
  // wide is cut into 512, 512 and 176.
  for (int y = inked.Y; y < inked.GetBottom(); y += kTileSide) {
    for (int x = inked.X; x < inked.GetRight(); x += kTileSide) {
      PaintTile(recording, graphics, Intersection({x, y, kTileSide, kTileSide}, inked));
    }
  }
}

}  // namespace Tavrenna::Annotation
