// Prints the barcodes that the imaging kit finds in a file, one to a line: the type, the rectangle
// as left,top,right,bottom, and the text, with tabs between them.
#include <cctype>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include <tavip/framework/bridge/ostrem_lib.h>
#include <tavip/tavip.h>

#include "page_files.h"

namespace {

using namespace Ostrem;
using namespace Tavrenna::TavIp;

const std::map<int, const char*> kTypeNames{{kBarCodeInterleaved25, "Interleaved 2 of 5"},
                                            {kBarCodeCode39, "Code 39"},
                                            {kBarCodeCode128, "Code 128"},
                                            {kBarCodeCodabar, "Codabar"},
                                            {kBarCodeUpcA, "UPC-A"},
                                            {kBarCodeEan8, "EAN-8"},
                                            {kBarCodeCode93, "Code 93"},
                                            {kBarCodeUpcE, "UPC-E"},
                                            {kBarCodeEan13, "EAN-13"}};

// A barcode can hold any byte; those that would break the line or the terminal appear as \xNN.
void Print(const tag_BARCODE& barcode, std::string_view text) {
  std::printf("%s\t%d,%d,%d,%d\t", kTypeNames.at(barcode.type), barcode.left, barcode.top,
              barcode.right, barcode.bottom);
  for (const unsigned char byte : text) std::printf(std::isprint(byte) ? "%c" : "\\x%02X", byte);
  std::printf("\n");
}

// 0, or the kit's code for what went wrong.
int PrintBarcodes(int image) {
  const tag_BARCODEPARAMS params{.options = kAllPasses};
  const int search = NewBarCodeIter(image, &params);
  if (search < 0) return search;

  char text[kMaxBarCodeLength + 1];
  tag_BARCODE barcode{.bufferSize = sizeof text};
  int result = 0;
  while ((result = GetNextBarCode(search, text, &barcode)) > 0)
    Print(barcode, {text, barcode.length});
  DestroyBarCodeIter(search);
  return result;
}

void Run(const std::string& path) {
  Examples::PageReader input(path);
  while (const auto page = input.Next()) {
    TavIpImage image(*page);
    const auto& bitonal = image.GetImageForFilter<OstremImage>(Tavrenna::ColorFormat::BlackWhite0);
    const int result = PrintBarcodes(bitonal.GetOstremPageHandle());
    if (result < 0) throw std::runtime_error(path + ": kit error " + std::to_string(result));
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc != 2) throw std::runtime_error("usage: read_barcodes INPUT");
    Run(argv[1]);
    return 0;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "read_barcodes: %s\n", failure.what());
    return 1;
  }
}
