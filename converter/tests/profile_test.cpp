// The named profiles: each one's whole text written out by hand, the order
// in which options override them, --detect's names for them, --decode and
// --check with them, and every profile's header compiled as C and C++.
#include <gtest/gtest.h>

#include <cstdio>

#include "bmp_builder.h"
#include "child_process.h"
#include "cli_run.h"
#include "compiled_arrays.h"
#include "profiles.h"
#include "temp_folder.h"

namespace strixel {
namespace {

using testing::Drawing;
using testing::MakeBmp;
using testing::ProgramRun;
using testing::Quoted;
using testing::ReadText;
using testing::RunCli;
using testing::RunProgram;
using testing::TempFolder;

// Rows with the left pixel in bit 0: 05 01 01 01 05 05 05 03; in bit 7:
// A0 80 80 80 A0 A0 A0 C0. Column bytes, the top pixel in bit 0: FF 80 71.
const Drawing kThreeByEight = {"#.#", "#..", "#..", "#..", "#.#", "#.#", "#.#", "##."};

// Rows take (3 + 7) / 8 = 1 byte each, so there are eight bytes, one per line. '#.#' sets pixels 0
// and 2, which gives 0x05 with the left pixel in bit 0 and 0xA0 with it in bit 7. Without --lf the
// written text ends its lines with \r\n, and every byte after the first is indented by two spaces.
const std::string kRowsLeftInBit0 = "0x05,\r\n  0x01,\r\n  0x01,\r\n  0x01,\r\n  0x05,\r\n  0x05,\r\n  0x05,\r\n  0x03";
const std::string kRowsLeftInBit7 = "0xA0,\r\n  0x80,\r\n  0x80,\r\n  0x80,\r\n  0xA0,\r\n  0xA0,\r\n  0xA0,\r\n  0xC0";
// The size macros take the --name value, p, with upper-case suffixes; of all the profiles here,
// only xbm writes p_width and p_height instead.
const std::string kSizes = "#define p_WIDTH 3\r\n#define p_HEIGHT 8\r\n";
// The typedef declares an array of size -1, which no C or C++ compiler accepts, whenever the
// array's size differs from what the macros give. For rows that is (3 + 7) / 8 * 8 = 8 bytes. The
// text stops at sizeof( so that each case appends its own element type.
const std::string kRowsCheck = "typedef char p_size_check[sizeof(p) == (p_WIDTH + 7) / 8 * p_HEIGHT * sizeof(";
// For columns a byte holds eight rows, so 3 * (8 / 8) = 3 bytes, one per column. Column 2 is set
// in rows 0, 4, 5 and 6, which gives 1 + 16 + 32 + 64 = 0x71.
const std::string kColumnsCheck = "typedef char p_size_check[sizeof(p) == p_WIDTH * (p_HEIGHT / 8) * sizeof(";

// Writes p.h with each profile and compares the whole file with its expected text, byte for byte.
// It then runs --check with the same arguments against that file. Each case overwrites the same
// p.h.
TEST(Profiles, EachWritesItsLibrarysDeclaration) {
  TempFolder folder;
  const std::string source = folder.Write("p.bmp", MakeBmp(kThreeByEight));
  const struct {
    const char* profile;
    std::string text;
  } cases[] = {
      {"u8g2-xbm", kSizes + "static const unsigned char p [] U8X8_PROGMEM = { " + kRowsLeftInBit0 + " };\r\n" +
                       kRowsCheck + "unsigned char) ? 1 : -1];\r\n"},
      {"u8g2-bitmap", kSizes + "static const unsigned char p [] U8X8_PROGMEM = { " + kRowsLeftInBit7 + " };\r\n" +
                          kRowsCheck + "unsigned char) ? 1 : -1];\r\n"},
      {"adafruit-bitmap", kSizes + "static const unsigned char p [] PROGMEM = { " + kRowsLeftInBit7 + " };\r\n" +
                              kRowsCheck + "unsigned char) ? 1 : -1];\r\n"},
      {"framebuf-mono-vlsb", "#include <stdint.h>\r\n" + kSizes +
                                 "static const uint8_t p [] = { 0xFF,0x80,0x71 };\r\n" + kColumnsCheck +
                                 "uint8_t) ? 1 : -1];\r\n"},
      {"framebuf-mono-hlsb", "#include <stdint.h>\r\n" + kSizes + "static const uint8_t p [] = { " + kRowsLeftInBit7 +
                                 " };\r\n" + kRowsCheck + "uint8_t) ? 1 : -1];\r\n"},
      {"framebuf-mono-hmsb", "#include <stdint.h>\r\n" + kSizes + "static const uint8_t p [] = { " + kRowsLeftInBit0 +
                                 " };\r\n" + kRowsCheck + "uint8_t) ? 1 : -1];\r\n"},
      {"ssd1306", "#include <stdint.h>\r\n" + kSizes + "static const uint8_t p [] = { 0xFF,0x80,0x71 };\r\n" +
                      kColumnsCheck + "uint8_t) ? 1 : -1];\r\n"},
      {"xbm",
       "#define p_width 3\n#define p_height 8\nstatic unsigned char p_bits[] = { 0x05,\n  0x01,\n  0x01,\n  0x01,\n"
       "  0x05,\n  0x05,\n  0x05,\n  0x03 };\n"},
  };
  // Every profile of the table has its case here.
  ASSERT_EQ(std::size(cases), Profiles().size());
  for (const auto& c : cases) {
    // A misspelt profile name in the table stops the test here, instead of showing up only as a
    // refused run below.
    ASSERT_NE(FindProfile(c.profile), nullptr) << c.profile;
    const auto run = RunCli({"--profile", c.profile, "--name", "p", source, folder.Path("p.h")});
    EXPECT_EQ(run.exitCode, 0) << c.profile << run.err;
    EXPECT_EQ(ReadText(folder.Path("p.h")), c.text) << c.profile;
    // --check reruns the conversion against the existing p.h. With unchanged arguments it must
    // exit 0 and report 'Up to date' on standard error.
    const auto checked = RunCli({"--check", "--profile", c.profile, "--name", "p", source, folder.Path("p.h")});
    EXPECT_EQ(checked.exitCode, 0) << c.profile << checked.err;
    EXPECT_EQ(checked.err, "Up to date\n") << c.profile;
  }
}

// The expected text shows which setting won. In the first case, uint8_t replaces unsigned char and
// brings in the #include <stdint.h> line, and FLASH replaces U8X8_PROGMEM. The rows still keep
// u8g2-xbm's left pixel in bit 0.
TEST(Profiles, OptionsAreAppliedInTheirOrder) {
  TempFolder folder;
  const std::string source = folder.Write("p.bmp", MakeBmp(kThreeByEight));
  // In the third case, --invert flips every pixel before the columns are packed with the top pixel
  // in bit 7. Column 0, all set, becomes 0x00. Column 1, set only in row 7, becomes rows 0 to 6,
  // which is 0xFE. Column 2 becomes rows 1, 2, 3 and 7, which is again 0x71.
  const struct {
    std::vector<std::string> options;
    std::string text;
  } cases[] = {
      {{"--profile", "u8g2-xbm", "--type", "uint8_t", "--attribute", "FLASH"},
       "#include <stdint.h>\r\n" + kSizes + "static const uint8_t p [] FLASH = { " + kRowsLeftInBit0 + " };\r\n" +
           kRowsCheck + "uint8_t) ? 1 : -1];\r\n"},
      // Before the profile, the options are replaced by what it sets.
      {{"--type", "uint8_t", "--msb-first", "--profile", "u8g2-xbm", "--lf"},
       "#define p_WIDTH 3\n#define p_HEIGHT 8\nstatic const unsigned char p [] U8X8_PROGMEM = { 0x05,\n  0x01,\n  "
       "0x01,\n"
       "  0x01,\n  0x05,\n  0x05,\n  0x05,\n  0x03 };\n"
       "typedef char p_size_check[sizeof(p) == (p_WIDTH + 7) / 8 * p_HEIGHT * sizeof(unsigned char) ? 1 : -1];\n"},
      // The profile's bit order stays: columns with the top pixel in bit 7.
      {{"--profile", "adafruit-bitmap", "--layout", "columns", "--invert"},
       kSizes + "static const unsigned char p [] PROGMEM = { 0x00,0xFE,0x71 };\r\n" + kColumnsCheck +
           "unsigned char) ? 1 : -1];\r\n"},
      // The later profile wins whole.
      {{"--profile", "xbm", "--profile", "framebuf-mono-vlsb", "--2d"},
       "#include <stdint.h>\n" + std::string("#define p_WIDTH 3\n#define p_HEIGHT 8\n") +
           "static const uint8_t p [1][3] = { {0xFF,0x80,0x71} };\n" + kColumnsCheck + "uint8_t) ? 1 : -1];\n"},
      {{"--profile", "xbm", "--msb-first", "--attribute", "PROGMEM"},
       "#define p_width 3\n#define p_height 8\nstatic unsigned char p_bits[] PROGMEM = { 0xA0,\n  0x80,\n  0x80,\n"
       "  0x80,\n  0xA0,\n  0xA0,\n  0xA0,\n  0xC0 };\n"},
  };
  for (const auto& c : cases) {
    // The options come first and --name, the source and the output come last, so only the options'
    // own order varies between cases.
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"--name", "p", source, folder.Path("p.h")});
    const auto run = RunCli(arguments);
    EXPECT_EQ(run.exitCode, 0) << c.options[1] << run.err;
    EXPECT_EQ(ReadText(folder.Path("p.h")), c.text) << c.options[0] << " " << c.options[1];
  }
}

// Every case must exit with 64, and standard error must hold exactly its reason line followed by
// the help hint.
TEST(Profiles, WrongUsesAreRefusedWithTheirReason) {
  TempFolder folder;
  const std::string source = folder.Write("p.bmp", MakeBmp(kThreeByEight));
  // Each refused use ends its message with this line.
  const std::string tryHelp = "Try 'strixel-cli --help'.\n";
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--profile", "u8g2", source, "-"},
       "strixel-cli: --profile takes one of u8g2-xbm, u8g2-bitmap, adafruit-bitmap, framebuf-mono-vlsb, "
       "framebuf-mono-hlsb, framebuf-mono-hmsb, ssd1306, xbm, not 'u8g2'\n"},
      {{"--detect", "--profile", "xbm", source, "-"}, "strixel-cli: --detect tries every byte form itself\n"},
      {{"--profiles", source, "-"}, "strixel-cli: --profiles goes with --detect\n"},
      {{"--profile", "u8g2-xbm", "--column-order", source, "-"},
       "strixel-cli: --column-order goes with the columns layout\n"},
  };
  for (const auto& c : cases) {
    const auto run = RunCli(c.arguments);
    EXPECT_EQ(run.exitCode, 64) << c.arguments[0];
    EXPECT_EQ(run.err, c.err + tryHelp) << c.arguments[0];
  }
}

TEST(Profiles, DetectNamesTheProfilesOfEachFormWhenAsked) {
  TempFolder folder;
  // Not the same mirrored or upside down, so each text fits one form.
  const Drawing drawing = {"##..#.", "#.....", "...#..", "......", ".#....", "....##", "#.....", "..#...",
                           "......", "...#..", "#.....", "......", "..##..", "......", ".....#", "#....."};
  // Sixteen rows give two bytes per column and one byte per row, so both layouts leave several
  // bytes for --detect to tell apart.
  const std::string source = folder.Write("p.bmp", MakeBmp(drawing));
  const struct {
    std::vector<std::string> options;
    std::string out;
  } cases[] = {
      {{"--profile", "u8g2-bitmap"},
       "--layout rows --msb-first (profiles: u8g2-bitmap, adafruit-bitmap, framebuf-mono-hlsb)\n"},
      {{"--profile", "xbm"}, "--layout rows (profiles: u8g2-xbm, framebuf-mono-hmsb, xbm)\n"},
      {{}, "--layout columns (profiles: framebuf-mono-vlsb, ssd1306)\n"},
      {{"--invert"}, "--layout columns --invert\n"},
      {{"--column-order"}, "--layout columns --column-order\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {source, folder.Path("p.h")});
    // The header has to be written before --detect can read it back, so a failed write stops the
    // test here.
    ASSERT_EQ(RunCli(arguments).exitCode, 0);
    // The same source and header paths are given as in the conversion above. The output must name
    // the options that make the header's byte form and, where any exist, the profiles that produce
    // the same bytes.
    const auto named = RunCli({"--detect", "--profiles", source, folder.Path("p.h")});
    EXPECT_EQ(named.exitCode, 0);
    EXPECT_EQ(named.out, c.out);
    // Without --profiles, the options alone as before.
    std::string plain = c.out;
    // Cuts the profile list, from ' (' to the end, off the expected line. The --invert and
    // --column-order lines have no list and stay whole, because no profile makes those forms.
    if (const auto open = plain.find(" ("); open != std::string::npos) plain = plain.substr(0, open) + "\n";
    EXPECT_EQ(RunCli({"--detect", source, folder.Path("p.h")}).out, plain);
  }
}

// X bitmaps as other programs write them: lower-case hex, the width in
// NAME_width, several arrays or one.
TEST(Profiles, DecodeReadsTheWidthOfAnXBitmap) {
  // Each case writes dot.xbm and decodes it to a P4 PBM. That file holds a text header, then one
  // byte per 8 pixels of each row, with the left pixel in bit 7.
  TempFolder folder;
  const struct {
    const char* label;
    std::string text;
    std::vector<std::string> options;
    // A nonzero code, 6 here, pairs with the message about the missing width; in that case the
    // message is checked instead of the file.
    int exitCode;
    // In the first two cases a width of 10 gives two bytes per row. With the left pixel in bit 0,
    // 0x01 and 0x02 set pixels 0 and 9, which PBM writes as 0x80 and 0x40. Likewise 0xff and 0x03
    // become 0xFF and 0xC0.
    std::string pbm;
  } cases[] = {
      {"xbm",
       "#define dot_width 10\n#define dot_height 2\nstatic unsigned char dot_bits[] = {\n 0x01, 0x02, 0xff, 0x03};\n",
       {"--profile", "xbm"},
       0,
       std::string("P4\n10 2\n\x80\x40\xFF\xC0", 12)},
      {"rows and the left pixel in bit 0 without the profile",
       "#define dot_width 10\n#define dot_height 2\nstatic char dot_bits[] = { 0x01, 0x02, 0xff, 0x03 };\n",
       {"--layout", "rows"},
       0,
       std::string("P4\n10 2\n\x80\x40\xFF\xC0", 12)},
      {"the width of another array",
       "#define other_width 10\nstatic unsigned char dot_bits[] = { 1, 2, 3, 4 };\n",
       {"--profile", "xbm"},
       6,
       ""},
      {"our NAME_WIDTH comes first",
       "#define dot_bits_WIDTH 8\n#define dot_width 10\nunsigned char dot_bits[] = { 1, 2 };\n",
       {"--profile", "u8g2-xbm"},
       0,
       std::string("P4\n8 2\n\x80\x40", 9)},
  };
  // In the last case the array is dot_bits, so its NAME_WIDTH is dot_bits_WIDTH 8, which wins over
  // dot_width 10. The two bytes then make two rows of one byte each.
  for (const auto& c : cases) {
    const std::string text = folder.Write("dot.xbm", c.text);
    std::vector<std::string> arguments = {"--decode"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.insert(arguments.end(), {text, folder.Path("dot.pbm")});
    // Removes the previous case's output, so the file read below can only have come from this run.
    std::remove(folder.Path("dot.pbm").c_str());
    const auto run = RunCli(arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.label << run.err;
    if (c.exitCode == 0) {
      EXPECT_EQ(ReadText(folder.Path("dot.pbm")), c.pbm) << c.label;
    } else {
      EXPECT_EQ(run.err,
                "The text cannot be read\n" + text + ": the text does not tell the width; give it with --width W\n")
          << c.label;
    }
  }
}

// What the libraries' headers would give: their flash macros defined empty,
// as on a processor without a separate program memory.
TEST(Profiles, EveryProfilesHeaderCompilesAsCAndCxxToItsBytes) {
  TempFolder folder;
  // The same 3 by 8 drawing as the first test, so each profile must compile to the bytes listed
  // there.
  const std::string source = folder.Write("p.bmp", MakeBmp(kThreeByEight));
  const struct {
    const char* profile;
    const char* array;
    const char* bytes;
  } cases[] = {
      {"u8g2-xbm", "u8g2_xbm", "05 01 01 01 05 05 05 03"},
      {"u8g2-bitmap", "u8g2_bitmap", "A0 80 80 80 A0 A0 A0 C0"},
      {"adafruit-bitmap", "adafruit_bitmap", "A0 80 80 80 A0 A0 A0 C0"},
      {"framebuf-mono-vlsb", "framebuf_mono_vlsb", "FF 80 71"},
      {"framebuf-mono-hlsb", "framebuf_mono_hlsb", "A0 80 80 80 A0 A0 A0 C0"},
      {"framebuf-mono-hmsb", "framebuf_mono_hmsb", "05 01 01 01 05 05 05 03"},
      {"ssd1306", "ssd1306", "FF 80 71"},
      {"xbm", "xbm_bits", "05 01 01 01 05 05 05 03"},
  };
  std::vector<testing::CompiledArray> arrays;
  std::string expected;
  for (const auto& c : cases) {
    const std::string header = std::string(c.profile) + ".h";
    // No --name is given, so each profile's header declares a differently named array and all
    // eight can be included in one program.
    ASSERT_EQ(RunCli({"--profile", c.profile, source, folder.Path(header)}).exitCode, 0) << c.profile;
    // Without --name the array is named after the header file, with its dashes written as
    // underscores; the xbm profile adds _bits.
    arrays.push_back({header, c.array, c.array});
    // Each expected line pairs the array's name with its bytes in hex, in the same order as the
    // cases.
    expected += std::string(c.array) + ": " + c.bytes + "\n";
  }
  // The libraries' flash attributes, as a build where they mean nothing
  // defines them.
  testing::ExpectCompiledOutput(folder,
                                testing::ArrayPrintingProgram("#define U8X8_PROGMEM\n#define PROGMEM\n", arrays),
                                {"c99", "c++11"}, expected);
}

}  // namespace
}  // namespace strixel
