/*
 * Draws pseudo-random prose with cairo and turns the result into grey levels. DrawProse first
 * picks and measures the lines on the upright canvas, then turns the canvas and fills their
 * outlines. DrawTextPage owns the surface and blends paper and ink by the coverage found there.
 */
#include "support/text_page.h"

#include <algorithm>
#include <array>
#include <memory>
#include <numbers>
#include <random>
#include <string>

#include <cairo.h>

namespace TavIpTest {
namespace {

constexpr double kPointsPerInch = 72;
constexpr double kLineSpacing = 1.35;

constexpr std::array kWords{
    "the",    "of",      "and",    "to",       "in",      "that",    "with",    "for",
    "The",    "this",    "which",  "have",     "from",    "their",   "would",   "about",
    "letter", "harbour", "ledger", "shipment", "before",  "should",  "between", "account",
    "paid,",  "March",   "office", "received", "little",  "morning", "London",  "balance.",
    "is",     "a",       "be",     "children", "thought", "window",  "1874",    "delivered."};

double WidthOf(cairo_t* canvas, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(canvas, text.c_str(), &extents);
  return extents.x_advance;
}

// Adds random words until the next one would overflow. That word is dropped, not carried over, and
// a width too small for the first word gives an empty line.
std::string ComposeLine(cairo_t* canvas, double width, std::mt19937& random) {
  std::string line;
  for (;;) {
    std::string longer = line + (line.empty() ? "" : " ") + kWords[random() % kWords.size()];
    if (WidthOf(canvas, longer) > width) return line;
    line = std::move(longer);
  }
}

void DrawProse(cairo_t* canvas, const TextPageLayout& layout) {
  const double size = layout.points * layout.dpi / kPointsPerInch;
  cairo_select_font_face(canvas, "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(canvas, size);

  std::mt19937 random(1);
  std::vector<std::string> lines;
  // With the default layout a letter size is about 41.7 pixels, so the first baseline is at about
  // 291.7 and the next at about 347.9.
  const auto baseline = [&](std::size_t line) {
    return layout.margin + size * (1 + kLineSpacing * line);
  };
  while (std::ssize(lines) < layout.maxLines &&
         baseline(lines.size()) <= layout.height - layout.margin) {
    lines.push_back(ComposeLine(canvas, layout.width - 2 * layout.margin, random));
  }

  // Cairo applies the last of these first: the page centre moves to the origin, the page turns,
  // and the centre moves back. The lines are already composed, so the angle cannot change their
  // words.
  cairo_translate(canvas, layout.width / 2.0, layout.height / 2.0);
  cairo_rotate(canvas, layout.clockwiseDegrees * std::numbers::pi / 180);
  cairo_translate(canvas, -layout.width / 2.0, -layout.height / 2.0);
  for (std::size_t line = 0; line < lines.size(); ++line) {
    // Outlines, not cached glyphs: those snap to whole pixels and would bend a turned line.
    cairo_move_to(canvas, layout.margin, static_cast<int>(baseline(line)));
    cairo_text_path(canvas, lines[line].c_str());
    cairo_fill(canvas);
  }
}

}  // namespace

void GreyPixels::Fill(int left, int top, int rectWidth, int rectHeight, std::uint8_t level) {
  // A rectangle from -5 with width 10 paints columns 0 to 4; one wholly off the page paints
  // nothing.
  for (int y = std::max(top, 0); y < std::min(top + rectHeight, height); ++y) {
    for (int x = std::max(left, 0); x < std::min(left + rectWidth, width); ++x) At(x, y) = level;
  }
}

GreyPixels DrawTextPage(const TextPageLayout& layout) {
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> coverage(
      cairo_image_surface_create(CAIRO_FORMAT_A8, layout.width, layout.height),
      cairo_surface_destroy);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> canvas(cairo_create(coverage.get()),
                                                                  cairo_destroy);
  DrawProse(canvas.get(), layout);
  cairo_surface_flush(coverage.get());

  GreyPixels page{layout.width, layout.height, {}};
  page.levels.resize(static_cast<std::size_t>(layout.width) * layout.height);
  // Cairo may pad rows, so each is found by the stride and not by the width.
  const std::ptrdiff_t stride = cairo_image_surface_get_stride(coverage.get());
  for (int y = 0; y < layout.height; ++y) {
    const unsigned char* row = cairo_image_surface_get_data(coverage.get()) + y * stride;
    // Coverage 0 gives paper and 255 gives ink; with the defaults, 51 gives 255 - 51 = 204. Signed
    // arithmetic lets ink be darker or lighter than paper.
    std::transform(row, row + layout.width, &page.At(0, y), [&](int covered) {
      return layout.paper + (layout.ink - layout.paper) * covered / 255;
    });
  }
  return page;
}

}  // namespace TavIpTest
