// font-export and font-import with --format sheet or bdf, and the options
// of the command line held to its help, man page and completion.
#include <gtest/gtest.h>

#include <sstream>

#include "cli_options.h"
#include "cli_test_support.h"
#include "font_file.h"
#include "font_test_support.h"
#include "ink_sheet.h"

namespace glyphwright {
namespace {

using testing::FileBytes;
using testing::kDejaVuSans;
using testing::RunCli;
using testing::TempFolder;

// The printable ASCII codes 0x20 to 0x7E, 95 in all, in rising order. It is the same set that
// --chars 32-126 asks for below, so ReadFontFile gets exactly what the command line is given.
std::vector<std::uint32_t> Ascii() {
  std::vector<std::uint32_t> codes;
  for (std::uint32_t code = 0x20; code <= 0x7E; ++code) codes.push_back(code);
  return codes;
}

// Codes in the font's own glyph order, so comparing with a sorted list also checks the order the
// sheet keeps.
std::vector<std::uint32_t> CodesOf(const InkFont& font) {
  std::vector<std::uint32_t> codes;
  for (const InkGlyph& glyph : font.glyphs) codes.push_back(glyph.code);
  return codes;
}

TEST(FontCli, ExportsAScalableFontAsASheetAndAsBdf) {
  TempFolder folder;
  // No output file is named, so the sheet goes to standard output; an empty standard error means
  // no warning was given either.
  const auto sheet =
      RunCli({"font-export", "--format", "sheet", "--pixel-size", "12", "--chars", "32-126", kDejaVuSans});
  ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
  EXPECT_EQ(sheet.err, "");
  // The expected sheet comes from reading the font directly at 12 pixels with the same codes. Its
  // source is set to the bare file name, so the comparison holds only if the command line records
  // the font's name without its folder.
  InkFontResult expected = ReadFontFile(FileBytes(kDejaVuSans), {12, Ascii()});
  ASSERT_TRUE(expected.font);
  expected.font->source = "DejaVuSans.ttf";
  EXPECT_EQ(sheet.out, WriteInkSheet(*expected.font));

  // The sheet to BDF, the BDF back to a sheet: the same glyphs.
  const std::string sheetFile = folder.Write("dejavu12.txt", sheet.out);
  // "--format=bdf" uses the joined form of option and value, next to the separate form used above.
  const auto bdf = RunCli({"font-export", "--format=bdf", sheetFile});
  ASSERT_EQ(bdf.exitCode, 0) << bdf.err;
  EXPECT_TRUE(bdf.out.starts_with("STARTFONT 2.1\n"));
  // "-" reads the font from standard input, here the BDF just written, and the result's source
  // becomes "standard input", as checked below.
  const auto back = RunCli({"font-import", "--format", "sheet", "-"}, bdf.out);
  ASSERT_EQ(back.exitCode, 0) << back.err;
  const InkFontResult again = ReadInkSheet(back.out);
  ASSERT_TRUE(again.font) << again.message;
  // Equal glyphs after sheet to BDF to sheet show that neither format loses a pixel, an offset or
  // an advance for these codes.
  EXPECT_EQ(again.font->glyphs, expected.font->glyphs);
  EXPECT_EQ(again.font->source, "standard input");
  // A sheet keeps its source; --name renames the font.
  const auto copied = RunCli({"font-export", "--format", "sheet", sheetFile});
  EXPECT_EQ(copied.out, sheet.out);
  // Only the first ten characters are compared, and "font Mine\n" is exactly ten, so the name line
  // must come first in the sheet.
  EXPECT_EQ(RunCli({"font-export", "--format", "sheet", "--name", "Mine", sheetFile}).out.substr(0, 10), "font Mine\n");
}

TEST(FontCli, TakesTheUnionOfTheCharactersAskedFor) {
  TempFolder folder;
  // The CR LF ending and the second C check that line ends are not taken as characters and that a
  // code given twice counts once.
  const std::string text = folder.Write("text.txt", "BC\r\nC\n");
  const std::string source =
      folder.Write("main.c", "#include \"ZZ.h\"\n// \"Y\"\nputs(\"D\\x45\"); /* 'X' */ char c = 'F';\n");
  // Four sources are joined. 0x41 and U+0041-U+0042 give A and B, the text file gives B and C, and
  // the C source gives D and E from "D\x45" and F from 'F'. The quoted text of the #include and of
  // both comments is not taken.
  const auto run = RunCli({"font-export", "--format", "sheet", "--pixel-size", "10", "--chars", "0x41", "--chars",
                           "U+0041-U+0042", "--chars-file", text, "--chars-from-sources", source, kDejaVuSans});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const InkFontResult font = ReadInkSheet(run.out);
  ASSERT_TRUE(font.font) << font.message;
  // The result is sorted with each code once, although A is asked for twice and B and C each come
  // from two sources.
  EXPECT_EQ(CodesOf(*font.font), (std::vector<std::uint32_t>{'A', 'B', 'C', 'D', 'E', 'F'}));
}

// One refused command line: its label for the trace, its arguments, its exit code and the whole of
// standard error it must write.
struct FontCliCase {
  const char* label;
  std::vector<std::string> arguments;
  int exitCode;
  std::string err;  // standard error, where the output is empty
};

TEST(FontCli, RefusesWithAReasonAndWritesNothing) {
  TempFolder folder;
  const std::string font = kDejaVuSans;
  // The second line holds bytes that are no UTF-8, and the file is no font either, so it serves
  // two cases below.
  const std::string notUtf8 = folder.Write("latin1.txt", "ok\n\xE9t\xE9\n");
  // An ascent that BDF takes and a sheet does not.
  const std::string tall = folder.Write(
      "tall.bdf",
      "STARTFONT 2.1\nFONT x\nSIZE 8 75 75\nFONTBOUNDINGBOX 5 8 0 -1\nSTARTPROPERTIES 2\nFONT_ASCENT 5000\n"
      "FONT_DESCENT 1\nENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 625 0\nDWIDTH 5 0\nBBX 5 7 0 0\n"
      "BITMAP\n70\n70\n70\n70\n70\n70\n70\nENDCHAR\nENDFONT\n");
  // The hint that ends most usage errors with exit code 64; the unreadable chars file is a 64
  // without it, and no error with exit code 3 or 4 carries it.
  const std::string usage = "Try 'glyphwright-cli --help'.\n";
  // As the cases use them, exit code 3 means the input is no font or no valid text, 4 means the
  // font was read but cannot be written as asked, and 64 means the command line itself or a file
  // it names is wrong. In "lacking, all", --missing skip leaves out all 14 codes, so a second line
  // reports there is no glyph to write.
  const FontCliCase cases[] = {
      {"more than a sheet holds",
       {"font-export", "--format", "sheet", tall},
       4,
       "glyphwright-cli: " + tall + ": the sheet cannot hold the ascent 5000: it takes -1024 to 1024\n"},
      {"lacking, by default",
       {"font-export", "--format", "sheet", "--pixel-size", "12", "--chars", "0x41,0x10FFFD,0x10FFFB", font},
       4,
       "glyphwright-cli: " + font +
           ": the font lacks 2 characters: 0x10FFFB, 0x10FFFD (--missing skip leaves them out)\n"},
      {"lacking, all",
       {"font-export", "--format", "bdf", "--pixel-size", "12", "--chars", "0x10FFF0-0x10FFFD", "--missing", "skip",
        font},
       4,
       "glyphwright-cli: " + font +
           ": the font lacks 14 characters: 0x10FFF0, 0x10FFF1, 0x10FFF2, 0x10FFF3, 0x10FFF4, 0x10FFF5, 0x10FFF6, "
           "0x10FFF7, 0x10FFF8, 0x10FFF9, 0x10FFFA, 0x10FFFB, 0x10FFFC, 0x10FFFD, left out\n"
           "glyphwright-cli: " +
           font + ": no glyph to write\n"},
      {"scalable without a size",
       {"font-export", "--format", "sheet", font},
       4,
       "glyphwright-cli: " + font + ": a scalable font needs --pixel-size, the em in pixels\n"},
      {"a sheet of another size",
       {"font-import", "--format", "bdf", "--pixel-size", "11", "-"},
       4,
       "glyphwright-cli: standard input: the sheet's glyphs are of 12 pixels, not 11\n"},
      {"no font",
       {"font-import", "--format", "bdf", notUtf8},
       3,
       "glyphwright-cli: " + notUtf8 + ": not a TrueType, OpenType, PCF or BDF font\n"},
      {"text not UTF-8",
       {"font-export", "--format", "sheet", "--pixel-size", "9", "--chars-file", notUtf8, font},
       3,
       "glyphwright-cli: " + notUtf8 + ": line 2: bytes that are no UTF-8\n"},
      {"no chars file",
       {"font-export", "--format", "sheet", "--chars-file", folder.Path() + "/none", font},
       64,
       "glyphwright-cli: cannot read " + folder.Path() + "/none: No such file or directory\n"},
      {"unknown format",
       {"font-export", "--format", "pcf", font},
       64,
       "glyphwright-cli: unknown format 'pcf' (table, sheet, bdf, u8g2 or adafruit-gfx)\n" + usage},
      {"import has no table format",
       {"font-import", "--format", "table", font},
       64,
       "glyphwright-cli: unknown format 'table' (sheet, bdf, u8g2 or adafruit-gfx)\n" + usage},
      {"u8g2 name not an identifier",
       {"font-export", "--format", "u8g2", "--name", "dejavu-12", font},
       64,
       "glyphwright-cli: --name 'dejavu-12' is not a C identifier\n" + usage},
      {"u8g2 name a keyword",
       {"font-export", "--format", "u8g2", "--name", "static", font},
       64,
       "glyphwright-cli: --name 'static' is not a C identifier\n" + usage},
      {"u8g2 import has no size",
       {"font-import", "--format", "u8g2", "--pixel-size", "12", font},
       64,
       "glyphwright-cli: --pixel-size goes with font-export when the format is u8g2\n" + usage},
      {"u8g2 beyond the basic plane",
       {"font-export", "--format", "u8g2", "--pixel-size", "12", "--chars", "0x10300", font},
       4,
       "glyphwright-cli: " + font +
           ": the glyph of 0x10300 is beyond 0xFFFD, the last code u8g2 draws (U+FFFE and U+FFFF mark the ends of "
           "its UTF-8 reading)\n"},
      {"u8g2 import of no C file",
       {"font-import", "--format", "u8g2", "-"},
       3,
       "glyphwright-cli: standard input: line 5, column 1: no string literal nor '{' after an '=': this is no u8g2 "
       "font\n"},
      {"cell options",
       {"font-export", "--format", "sheet", "--size", "8x5", font},
       64,
       "glyphwright-cli: --size goes with --format table\n" + usage},
      {"font options",
       {"font-export", "--size", "8x5", "--chars", "65", font},
       64,
       "glyphwright-cli: --chars goes with --format sheet or bdf\n" + usage},
      {"font options with table",
       {"font-export", "--format", "table", "--size", "8x5", "--pixel-size", "8", font},
       64,
       "glyphwright-cli: --pixel-size goes with --format sheet or bdf\n" + usage},
      {"pixel size",
       {"font-import", "--format", "sheet", "--pixel-size", "300", font},
       64,
       "glyphwright-cli: --pixel-size '300' is not a whole number from 1 to 256\n" + usage},
      {"bad set",
       {"font-export", "--format", "sheet", "--chars", "32-0x1F", font},
       64,
       "glyphwright-cli: --chars '32-0x1F': the range '32-0x1F' runs backwards\n" + usage},
      {"missing what",
       {"font-export", "--format", "sheet", "--missing", "warn", font},
       64,
       "glyphwright-cli: unknown --missing 'warn' (skip or error)\n" + usage},
      {"chars on import",
       {"font-import", "--format", "sheet", "--chars", "65", font},
       64,
       "glyphwright-cli: --chars goes with font-export\n" + usage},
  };
  for (const FontCliCase& entry : cases) {
    SCOPED_TRACE(entry.label);
    const auto run = RunCli(entry.arguments, "font F\npixel-size 12\nascent 9\ndescent 3\n");
    EXPECT_EQ(run.exitCode, entry.exitCode);
    // Empty output in every case: a refusal writes nothing to standard output, not even part of a
    // font.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, entry.err);
  }
}

TEST(FontCli, SkipsLackedCharactersWhenAsked) {
  const auto run = RunCli({"font-export", "--format", "sheet", "--pixel-size", "12", "--chars", "0x41,0x10FFFD",
                           "--missing", "skip", kDejaVuSans});
  // With --missing skip a lacked code is only a warning: exit code 0, one line naming "1
  // character" in the singular, and a sheet holding only A.
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err,
            std::string("glyphwright-cli: ") + kDejaVuSans + ": the font lacks 1 character: 0x10FFFD, left out\n");
  const InkFontResult font = ReadInkSheet(run.out);
  ASSERT_TRUE(font.font) << font.message;
  EXPECT_EQ(CodesOf(*font.font), std::vector<std::uint32_t>{'A'});
}

// All of Unicode asked for: every glyph the font has, and a message that
// lists 16 of the characters it lacks and counts the rest.
TEST(FontCli, AskingForAllOfUnicodeMakesAShortMessage) {
  // 0-0x10FFFF is 0x110000 codes, every code Unicode has.
  const auto run = RunCli({"font-export", "--format", "sheet", "--pixel-size", "8", "--chars", "0-0x10FFFF",
                           "--missing", "skip", kDejaVuSans});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Reading with no code list (std::nullopt) takes every glyph the font has; the sheet must hold
  // exactly those.
  const InkFontResult all = ReadFontFile(FileBytes(kDejaVuSans), {8, std::nullopt});
  ASSERT_TRUE(all.font) << all.message;
  const InkFontResult font = ReadInkSheet(run.out);
  ASSERT_TRUE(font.font) << font.message;
  EXPECT_EQ(font.font->glyphs, all.font->glyphs);
  // Each code in the range without a glyph is lacked, so the count is 0x110000 minus the glyphs
  // read. The message names the first 16, 0x00 to 0x0F, and reports the rest as "lacked minus 16
  // more".
  const std::size_t lacked = 0x110000 - all.font->glyphs.size();
  EXPECT_EQ(run.err, std::string("glyphwright-cli: ") + kDejaVuSans + ": the font lacks " + std::to_string(lacked) +
                         " characters: 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, "
                         "0x0D, 0x0E, 0x0F and " +
                         std::to_string(lacked - 16) + " more, left out\n");
}

// A library's C font is a font like any other: font-export reads it by its
// content, as font-import --format reads it, and takes characters from it.
TEST(FontCli, ReadsTheLibrariesCFontsAsFonts) {
  TempFolder folder;
  // Each format is written from DejaVu, then read back two ways. font-import names the format, and
  // font-export to a sheet names none, so it must recognise the file by its content; both must
  // give the same sheet.
  for (const std::string format : {"u8g2", "adafruit-gfx"}) {
    const auto written = RunCli({"font-export", "--format", format, "--pixel-size", "12", "--chars", "32-126", "--name",
                                 "dejavu", kDejaVuSans});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    const std::string file = folder.Write("dejavu-" + format + ".h", written.out);
    const auto imported = RunCli({"font-import", "--format", format, file});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    const auto read = RunCli({"font-export", "--format", "sheet", file});
    EXPECT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(read.out, imported.out) << format;
    // --chars also picks from a C font: 0x41-0x43 keeps A, B and C.
    const auto some = RunCli({"font-export", "--format", "sheet", "--chars", "0x41-0x43", file});
    const InkFontResult sheet = ReadInkSheet(some.out);
    ASSERT_TRUE(sheet.font) << some.err;
    EXPECT_EQ(CodesOf(*sheet.font), (std::vector<std::uint32_t>{'A', 'B', 'C'})) << format;
  }
}

// --format table is the table without --format, word for word.
TEST(FontCli, FormatTableIsTodaysTable) {
  // A table sheet: a quoted character, then eight rows of five pixels, which fits --size 8x5.
  const std::string sheet = "'A'\n.###.\n#...#\n#...#\n#####\n#...#\n#...#\n#...#\n.....\n";
  // With no --format the output is the table; the call below with --format table must give the
  // same bytes.
  const auto today = RunCli({"font-export", "--size", "8x5"}, sheet);
  ASSERT_EQ(today.exitCode, 0);
  EXPECT_EQ(RunCli({"font-export", "--format", "table", "--size", "8x5"}, sheet).out, today.out);
  // --format table still needs --size, with the same message and usage hint as before.
  EXPECT_EQ(RunCli({"font-export", "--format", "table"}, sheet).err,
            "glyphwright-cli: --size is required\nTry 'glyphwright-cli --help'.\n");
}

// A dense table mostly of blank glyphs says what --sparse would write; a
// small one, or one whose gaps are few, says nothing, as before.
TEST(FontCli, ADenseTableOfFarApartCodesWarnsOfItsBlanks) {
  const std::string glyph = "\n#####\n#...#\n#...#\n#...#\n#...#\n#...#\n#...#\n#####\n";
  // Each 8x5 glyph takes 40 bits, or 5 bytes. From 0x20 to 0x4E00 a dense table has 19937 glyphs,
  // 99685 bytes, and 19935 of them are blank, 99675 bytes, so it warns. From 0x20 to 0x300 it has
  // 737 glyphs, 735 of them blank, 3675 bytes, which is too small to warn.
  const struct {
    std::vector<std::string> arguments;
    std::string sheet;
    std::string err;
  } cases[] = {
      {{"font-export", "--size", "8x5"},
       "0x20" + glyph + "\n0x4E00" + glyph,
       "glyphwright-cli: standard input: warning: 99675 of the table's 99685 bytes are blank glyphs of codes the "
       "font lacks; --sparse writes 34\n"},
      {{"font-export", "--size", "8x5", "--sparse"}, "0x20" + glyph + "\n0x4E00" + glyph, ""},
      // 735 blank glyphs of 5 bytes: more than half, but small.
      {{"font-export", "--size", "8x5"}, "0x20" + glyph + "\n0x300" + glyph, ""},
  };
  for (const auto& c : cases) {
    const auto run = RunCli(c.arguments, c.sheet);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, c.err);
    // A warning never stops the table: exit code 0 and some output in each case.
    EXPECT_FALSE(run.out.empty());
  }
}

// A file of the source tree, under the folder given by STRIXEL_SOURCE_DIR when the test is built;
// the assertions below fail if it reads empty.
std::string ReadSource(const std::string& path) { return FileBytes(std::string(STRIXEL_SOURCE_DIR) + "/" + path); }

// Every option of the table is in the help, in the man page (its hyphens
// escaped, as roff wants them) and in the completion.
TEST(FontCli, HelpManPageAndCompletionNameEveryOption) {
  const std::string help(kHelpText);
  const std::string manPage = ReadSource("packaging/man/glyphwright-cli.1");
  const std::string completion = ReadSource("packaging/completion/glyphwright-cli");
  ASSERT_FALSE(manPage.empty());
  ASSERT_FALSE(completion.empty());
  for (const std::string_view name : OptionNames()) {
    // OptionNames gives names without hyphens, so "--" is put in front of each.
    const std::string option = "--" + std::string(name);
    std::string roff;
    // The man page's spelling: each hyphen gets a backslash, so "--name" becomes "\-\-name".
    for (const char c : option) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_NE(manPage.find(roff), std::string::npos) << roff;
    EXPECT_NE(completion.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace glyphwright
