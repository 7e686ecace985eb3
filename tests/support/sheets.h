// Sheets for the page analysers: plain ones to draw on, and those that nobody should scan.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <tavip/platform/runtime/rectangle.h>

#include "support/pages.h"

namespace TavIpTest {

// White, with these rectangles in black.
GreyPixels Sheet(int width, int height, std::initializer_list<Tavrenna::Rectangle> marks = {});

PagePtr BitonalSheet(const GreyPixels& pixels, int dpi = 300);

struct NamedPage {
  std::string name;
  PagePtr page;
};

// Tiny, black, noisy and very wide pages, and resolutions that are missing or absurd.
std::vector<NamedPage> AwkwardPages();

}  // namespace TavIpTest
