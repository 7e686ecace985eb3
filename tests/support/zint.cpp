/*
 * Runs the zint program, turns its dump into rows of modules, and paints such rows onto a grey
 * page at a given angle.
 */
#include "support/zint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "support/environment.h"

namespace TavIpTest {
namespace {

constexpr int kQuietModules = 12;

// zint dumps each row as hexadecimal digits.
std::string ModulesOf(const std::string& digits) {
  // Each digit is four modules, highest bit first, so "a4" gives "#.#..#..".
  std::string row;
  for (const char digit : digits) {
    if (digit == ' ') continue;
    const int bits = std::stoi(std::string(1, digit), nullptr, 16);
    for (int mask = 8; mask > 0; mask /= 2) row += bits & mask ? '#' : '.';
  }
  return row;
}

}  // namespace

std::vector<std::string> ZintModules(const std::string& options, const std::string& text) {
  const TempFolder folder;
  const std::string command = "zint --dump --esc " + options + " -i " + folder.Write("text", text) +
                              " >" + folder.PathOf("dump");
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);

  std::vector<std::string> rows;
  std::size_t width = 0;
  std::istringstream dump(folder.Read("dump"));
  for (std::string line; std::getline(dump, line);) {
    // The width reaches to the furthest dark module of all rows, as one row alone may end in light
    // ones. For a row without dark modules rfind gives npos, and adding 1 wraps that to 0.
    width = std::max(width, rows.emplace_back(ModulesOf(line)).rfind('#') + 1);
  }
  // A 21-module row takes six digits, or 24 modules; this cuts the three that only fill up the
  // last digit.
  for (std::string& row : rows) row.resize(width);
  return rows;
}

void DrawSymbol(GreyPixels& page, const std::vector<std::string>& modules,
                const SymbolPlace& place) {
  const int width = std::ssize(modules[0]) * place.moduleWidth;
  const int height = std::ssize(modules) * place.rowHeight;
  const int quiet = kQuietModules * place.moduleWidth;
  const double cos = std::cos(place.clockwiseDegrees * std::numbers::pi / 180);
  const double sin = std::sin(place.clockwiseDegrees * std::numbers::pi / 180);
  // Half the diagonal reaches the symbol's corners at any angle, and twice the quiet zone more
  // than covers the patch around them.
  const int reach = std::hypot(width, height) / 2 + 2 * quiet;

  for (int y = std::max(place.centreY - reach, 0); y < std::min(place.centreY + reach, page.height);
       ++y) {
    for (int x = std::max(place.centreX - reach, 0);
         x < std::min(place.centreX + reach, page.width); ++x) {
      const double dx = x + 0.5 - place.centreX, dy = y + 0.5 - place.centreY;
      // Each page pixel is turned back into the symbol, which leaves no gaps when it is tilted.
      // floor matters left of and above the symbol, where truncation would turn -0.5 into column
      // 0.
      const int u = std::floor(dx * cos + dy * sin + width / 2);
      const int v = std::floor(dy * cos - dx * sin + height / 2);
      if (u < -quiet || u >= width + quiet || v < -quiet || v >= height + quiet) continue;
      const bool inside = u >= 0 && u < width && v >= 0 && v < height;
      page.At(x, y) =
          inside && modules[v / place.rowHeight][u / place.moduleWidth] == '#' ? 0 : 255;
    }
  }
}

}  // namespace TavIpTest
