/*
 * Runs the example programs process_page and read_barcodes through the shell and checks their exit
 * status, output and error text. The tests make input files in a temporary folder, largely with
 * the netpbm and libtiff tools; RunExample then starts a program in that folder and captures both
 * of its streams elsewhere. Pages that process_page writes are loaded with the kit and compared
 * with the grids they came from. A failure has to give status 1 and a single line of error text,
 * and process_page must then leave existing output files as they were.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gmock/gmock.h>
#include <sys/wait.h>

#include "support/image_files.h"
#include "support/zint.h"

namespace TavIpTest {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;

class ExampleTest : public ImageFileTest {
 protected:
  struct Outcome {
    int status;
    std::string output;
    std::string errors;
  };

  Outcome RunExample(const std::string& commandLine) const {
    // The streams get a folder of their own, because files in m_folder would be counted by
    // FileCount.
    const TempFolder streams;
    const std::string command = "cd " + m_folder.Path().string() +
                                " && " TAVIP_EXAMPLES_BINARY_DIR "/" + commandLine + " >" +
                                streams.PathOf("out") + " 2>" + streams.PathOf("err");
    const int status = std::system(command.c_str());
    return {WEXITSTATUS(status), streams.Read("out"), streams.Read("err")};
  }
};

class ProcessPage : public ExampleTest {
 protected:
  // m_first and m_second have initialisers of their own, so they exist before this body runs
  // although they are declared below it.
  ProcessPage() {
    WritePbm("first.pbm", m_first);
    WritePbm("second.pbm", m_second);
    Run("pnmtotiff first.pbm >first.tif && pnmtotiff second.pbm >second.tif");
    Run("tiffcp -c g4 first.tif second.tif both.tif");
  }

  Outcome Process(const std::string& arguments) const {
    return RunExample("process_page " + arguments);
  }

  auto FileCount() const {
    return std::distance(std::filesystem::directory_iterator(m_folder.Path()), {});
  }

  const PixelGrid m_first = RandomGrid(37, 20, 1);
  const PixelGrid m_second = RandomGrid(64, 9, 2);
};

TEST_F(ProcessPage, RunsNamedFiltersAndProfilesOnEveryPage) {
  m_folder.Write(
      "invert.xml",
      "<TavIpFilterProcessor><FilterList><TavIpFilter Type='Tavrenna.TavIp.BinaryInvert'>"
      "<BinaryInvert/></TavIpFilter></FilterList></TavIpFilterProcessor>");
  // The input is also the output, and each page is inverted twice, once by name and once by the
  // profile, so it must come back as it was. Two filters on two pages give the four blocks of
  // output matched below.
  const Outcome outcome = Process("both.tif both.tif BinaryInvert invert.xml");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.output, MatchesRegex("(BinaryInvert\nTavIpResult:\n){4}"));
  EXPECT_THAT(outcome.errors,
              MatchesRegex("read [0-9.]+ ms, filters [0-9.]+ ms, write [0-9.]+ ms\n"));
  EXPECT_EQ(CountPages("both.tif"), 2);
  EXPECT_THAT(Load("both.tif", 0), LooksLike(m_first));
  EXPECT_THAT(Load("both.tif", 1), LooksLike(m_second));
}

TEST_F(ProcessPage, APageSurvivesEveryFormat) {
  Run("pnmdepth 3 first.pbm >page.pgm 2>/dev/null");
  std::string input = "page.pgm";
  for (const char* output :
       {"page.png", "page.bmp", "page.PCX", "page.dcx", "page.pda", "page.tiff"}) {
    EXPECT_EQ(Process("--dpi 200 " + input + " " + output).status, 0) << output;
    // Each output is the next input, so a loss in one of the formats carries through to the
    // comparison at the end.
    input = output;
  }
  const Ostrem::ScopedImage page = Load(input);
  EXPECT_THAT(page, LooksLike(m_first));
  EXPECT_EQ(page->horizontalDpi, 200);
}

TEST_F(ProcessPage, AFailureIsOneLineAndLeavesTheOutputAsItWas) {
  Run("ppmmake red 8 8 | pnmtotiff -truecolor >colour.tif 2>/dev/null && tiffcp first.tif "
      "colour.tif mixed.tif");
  // The header promises 4 x 4 = 16 bytes of pixels and only 15 follow.
  m_folder.Write("short.pgm", "P5\n# a comment\n4 4\n255\n0123456789ABCDE");
  // The line feed inside the value must not split the error message, which has to stay on one
  // line.
  m_folder.Write("bad.xml", "<Threshold><Contrast>a\nb</Contrast></Threshold>");
  std::ifstream cleanUp(TAVIP_EXAMPLES_SOURCE_DIR "/clean_up.xml");
  std::string steep{std::istreambuf_iterator<char>(cleanUp), {}};
  const std::string maxAngle = "<MaxAngle>10</MaxAngle>";
  ASSERT_NE(steep.find(maxAngle), std::string::npos);
  m_folder.Write("steep.xml",
                 steep.replace(steep.find(maxAngle), maxAngle.size(), "<MaxAngle>46</MaxAngle>"));
  m_folder.Write("wide.pgm", "P5\n32768 1\n255\n" + std::string(32768, '\xC8'));
  // Too large for the PNG writer, whose sizes are ints, though its file would be small.
  ASSERT_EQ(Save(BlankPicture(32000, 30000), "huge.tif", Ostrem::kFormatTiffT6), 0);
  m_folder.Write("out.tif", "earlier");
  m_folder.Write("out.png", "earlier");
  // Counted once the inputs and the earlier outputs are in place, so that a file left behind by a
  // failed run changes the number.
  const auto files = FileCount();

  for (const auto& [arguments, problem] :
       {std::pair{"first.tif", "usage"},
        {"absent.tif out.tif", "absent.tif: cannot be opened"},
        {"short.pgm out.tif", "damaged"},
        {"mixed.tif out.tif", "page 2"},
        {"both.tif out.png", "several pages"},
        {"huge.tif out.png", "out.png: the page is too large for a PNG file"},
        {"first.tif out.gif", "extension"},
        {"first.tif absent/out.tif", "absent/out.tif"},
        {"first.tif out.tif Unknown", "no filter is called Unknown"},
        {"first.tif out.tif bad.xml", "bad.xml"},
        {"first.tif out.tif steep.xml",
         "steep.xml: filter 3 of the list, Deskew, MaxAngle: value is out of range."},
        {"wide.pgm out.tif BinaryInvert",
         "BinaryInvert: Filter can't process this image. The page"},
        {"--dpi 0 first.tif out.tif", "--dpi"}}) {
    const Outcome outcome = Process(arguments);
    EXPECT_EQ(outcome.status, 1) << arguments;
    EXPECT_THAT(outcome.errors, AllOf(MatchesRegex("process_page: [^\n]*\n"), HasSubstr(problem)));
  }
  EXPECT_EQ(m_folder.Read("out.tif") + m_folder.Read("out.png"), "earlierearlier");
  EXPECT_EQ(FileCount(), files);
}

using ReadBarcodes = ExampleTest;

TEST_F(ReadBarcodes, PrintsALineForEachBarcodeOfEveryPage) {
  GreyPixels page = DrawTextPage({.width = 600, .height = 400, .maxLines = 0});
  DrawSymbol(page, ZintModules("-b CODE128", "a\\nb"), {200, 100, 3, 80});
  DrawSymbol(page, ZintModules("-b EANX", "9638507"), {500, 200, 3, 80, 90});
  WritePbm("page.pbm", PixelGrid(page));
  Run("pnmtotiff page.pbm >page.tif && tiffcp page.tif page.tif two.tif");
  Run("pnmdepth 255 page.pbm >page.pgm 2>/dev/null");

  // The line feed in the first symbol is printed as an escape, which keeps each barcode on one
  // line. The second was given seven digits, and the eighth is the check digit: 27+6+9+8+15+0+21
  // is 86, and 4 brings it to 90. That symbol is turned by 90 degrees, so its box is 80 wide and
  // 200 high.
  const std::string lines = "Code 128\t82,60,318,140\ta\\x0Ab\nEAN-8\t460,100,540,300\t96385074\n";
  EXPECT_EQ(RunExample("read_barcodes page.pgm").output, lines);
  const Outcome outcome = RunExample("read_barcodes two.tif");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, lines + lines);

  const Outcome failure = RunExample("read_barcodes absent.tif");
  EXPECT_EQ(failure.status, 1);
  EXPECT_EQ(failure.errors, "read_barcodes: absent.tif: cannot be opened\n");
}

}  // namespace
}  // namespace TavIpTest
