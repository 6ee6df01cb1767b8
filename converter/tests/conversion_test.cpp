/*
 * Tests of ConvertPicture and DecodePicture write BMP bytes built by MakeBmp from drawings of '#'
 * and '.' rows into a TempFolder, convert them, and compare the header text with ExpectedText, an
 * oracle worked out pixel by pixel. Failure cases fill the destination with kOldContent
 * beforehand, then check that it and the folder's listing are unchanged. Tests under a resource
 * limit convert in a forked child through RunUnderLimit, so the limit never reaches the test
 * process.
 */
#include "conversion.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <random>

#include "bmp_builder.h"
#include "child_process.h"
#include "column_bytes.h"
#include "picture_loader.h"
#include "temp_folder.h"

namespace strixel {
namespace {

using testing::BlankDrawing;
using testing::BmpFields;
using testing::Drawing;
using testing::MakeBmp;
using testing::RandomDrawing;
using testing::ReadText;
using testing::TempFolder;

// The messages exactly as ConvertPicture reports them; the tests compare them character for
// character.
const std::string kLoadFailed = "Invalid input file name or file is not valid bitmap";
const std::string kNotOneBit = "This is not black and white bitmap";
const std::string kDestinationFailed = "Destignation file create error";
// Written into destinations before a conversion that must fail, to show the file kept its old
// bytes.
const std::string kOldContent = "old content\r\n";

// One message for each Convert call; text stays empty when no destination file was written.
struct Conversion {
  std::vector<std::string> messages;
  std::string text;
};

Conversion Convert(const TempFolder& folder, const std::string& sourceName, const std::vector<std::uint8_t>& bytes,
                   const std::string& arrayName = "x", ArrayForm form = ArrayForm::Linear) {
  const std::string source = folder.Write(sourceName, bytes);
  const std::string destination = folder.Path("out.h");
  // Removing out.h first keeps a file from an earlier call in the same folder from being read as
  // this call's output.
  std::filesystem::remove(destination);
  Conversion result;
  result.messages.push_back(ConvertPicture(source, destination, arrayName, form).message);
  if (std::filesystem::exists(destination)) result.text = ReadText(destination);
  return result;
}

// The declaration worked out pixel by pixel from the drawing, as a person
// would: an oracle for the packing, the row orders and the palettes.
std::string ExpectedText(const Drawing& drawing, const std::string& name, ArrayForm form) {
  const std::size_t height = drawing.size();
  // The width comes from the first row; callers give rows of equal length.
  const std::size_t width = height == 0 ? 0 : drawing[0].size();
  // Rows past the last multiple of 8 are dropped; every caller draws heights that divide by 8.
  const std::size_t bands = height / 8;
  const bool braced = form == ArrayForm::TwoDimensional;
  std::string text = "static const char " + name + " " +
                     (braced ? "[" + std::to_string(bands) + "][" + std::to_string(width) + "]" : "[]") + " = { ";
  for (std::size_t band = 0; band < bands; ++band) {
    if (braced) text += "{";
    for (std::size_t x = 0; x < width; ++x) {
      std::array<std::uint8_t, 8> flags{};
      // Row k of the band sets bit k, so the top row is the lowest bit: a column that is '#' in
      // all eight rows gives 0xFF.
      for (std::size_t k = 0; k < 8; ++k) flags[k] = drawing[band * 8 + k][x] == '#';
      text += PixelsToHexByte(flags);
      if (x + 1 < width) text += ",";
    }
    if (braced) text += "}";
    // Bands are parted by a comma, CRLF and two spaces; the last band is not followed by one.
    if (band + 1 < bands) text += ",\r\n  ";
  }
  return text + " };\r\n";
}

TEST(PixelsToHexByte, WritesTwoUpperCaseDigitsWithRowZeroLowest) {
  const struct {
    std::array<std::uint8_t, 8> flags;
    const char* text;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0}, "0x00"}, {{0, 1, 0, 1, 0, 0, 0, 0}, "0x0A"}, {{1, 1, 1, 1, 1, 1, 1, 1}, "0xFF"},
      {{1, 0, 0, 0, 0, 0, 0, 0}, "0x01"}, {{0, 0, 0, 0, 0, 0, 0, 1}, "0x80"}, {{0, 1, 0, 1, 0, 1, 0, 1}, "0xAA"},
  };
  // Row zero is the least significant bit: {1,0,...} gives 0x01, the last row alone gives 0x80,
  // and rows 1 and 3 give 0x0A.
  for (const auto& c : cases) EXPECT_EQ(PixelsToHexByte(c.flags), c.text);
}

TEST(ConvertPicture, WorkedExamplesByteForByte) {
  // The logo is 3 wide and 8 high: column 0 is black in every row (0xFF), column 1 only in row 0
  // (0x01), column 2 in rows 4 to 7 (0xF0).
  const Drawing logo = {"##.", "#..", "#..", "#..", "#.#", "#.#", "#.#", "#.#"};
  Drawing icon = BlankDrawing(2, 16);
  // Column 0 is black in row 0 of the first band (0x01) and in row 15, the top bit of the second
  // band (0x80); column 1 is black in rows 1 to 3 (0x0E).
  icon[0][0] = icon[15][0] = '#';
  icon[1][1] = icon[2][1] = icon[3][1] = '#';
  TempFolder folder;

  const auto first = Convert(folder, "logo.bmp", MakeBmp(logo), "logo");
  EXPECT_EQ(first.messages, std::vector<std::string>{"Converted"});
  EXPECT_EQ(first.text, "static const char logo [] = { 0xFF,0x01,0xF0 };\r\n");
  EXPECT_EQ(first.text.size(), 49u);

  const auto second = Convert(folder, "icon.bmp", MakeBmp(icon), "icon", ArrayForm::TwoDimensional);
  EXPECT_EQ(second.text, "static const char icon [2][2] = { {0x01,0x0E},\r\n  {0x80,0x00} };\r\n");

  const auto third = Convert(folder, "icon.bmp", MakeBmp(icon), "icon");
  EXPECT_EQ(third.text, "static const char icon [] = { 0x01,0x0E,\r\n  0x80,0x00 };\r\n");
  EXPECT_EQ(third.text.size(), 58u);
}

TEST(ConvertPicture, EveryHeaderVersionRowOrderAndPaletteOrderGivesTheSameText) {
  // A 13-wide, 16-high drawing from seed 7; every variant of the file must give the text of this
  // one drawing.
  const Drawing drawing = RandomDrawing(13, 16, 7);
  const std::string expected = ExpectedText(drawing, "x", ArrayForm::Linear);
  TempFolder folder;
  for (const std::uint32_t headerSize : {12u, 16u, 20u, 36u, 40u, 52u, 56u, 64u, 108u, 124u}) {
    for (const bool topDown : {false, true}) {
      if (headerSize == 12 && topDown) continue;  // 16-bit unsigned height
      // Both table orders: black is judged by the colour of an entry, not by whether its index is
      // 0 or 1.
      for (const auto& palette : {std::vector<std::uint32_t>{0x000000, 0xFFFFFF}, {0xFFFFFF, 0x000000}}) {
        BmpFields fields;
        fields.headerSize = headerSize;
        fields.topDown = topDown;
        fields.palette = palette;
        const auto result = Convert(folder, "p.bmp", MakeBmp(drawing, fields));
        EXPECT_EQ(result.text, expected) << "header " << headerSize << " topDown " << topDown << " first colour "
                                         << palette[0];
      }
    }
  }
}

TEST(DecodePicture, PixelColoursFollowTheDisplayedPictureInBothRowOrders) {
  const Drawing drawing = {"#..", ".#.", "..#"};
  for (const bool topDown : {false, true}) {
    BmpFields fields;
    fields.topDown = topDown;
    fields.palette = {0x102030, 0x000000};
    // Index 0 here is a colour that is neither black nor white, so PixelColour must return the
    // table entry itself.
    const auto load = DecodePicture(PictureKind::Bitmap, MakeBmp(drawing, fields));
    ASSERT_TRUE(load.picture.has_value());
    const auto& picture = load.picture;
    EXPECT_TRUE(picture->oneBit);
    EXPECT_EQ(picture->width, 3u);
    EXPECT_EQ(picture->height, 3u);
    for (std::uint32_t y = 0; y < 3; ++y) {
      for (std::uint32_t x = 0; x < 3; ++x) {
        // In both row orders y = 0 is the top row of the drawing.
        EXPECT_EQ(picture->PixelColour(x, y), drawing[y][x] == '#' ? 0x000000u : 0x102030u) << x << "," << y;
      }
    }
  }
}

TEST(ConvertPicture, WidthsAcrossByteAndRowBoundaries) {
  TempFolder folder;
  // The widths straddle byte boundaries and the 32-pixel boundaries where a one-bit BMP row grows
  // by another 4-byte word; each width also serves as its drawing's seed.
  for (const std::uint32_t width : {1u, 7u, 8u, 9u, 15u, 16u, 17u, 31u, 32u, 33u, 64u, 65u, 200u}) {
    for (const auto form : {ArrayForm::Linear, ArrayForm::TwoDimensional}) {
      const Drawing drawing = RandomDrawing(width, 24, width);
      const auto result = Convert(folder, "w.bmp", MakeBmp(drawing), "w", form);
      EXPECT_EQ(result.text, ExpectedText(drawing, "w", form)) << "width " << width;
    }
  }
}

TEST(ConvertPicture, BlackIsThePureBlackColourOfEachTableEntry) {
  const Drawing drawing = {"#.#.", "....", "####", "....", "#...", "...#", ".##.", "#..#"};
  TempFolder folder;
  const auto convert = [&](std::vector<std::uint32_t> palette, std::uint32_t coloursUsed) {
    BmpFields fields;
    fields.palette = std::move(palette);
    fields.coloursUsed = coloursUsed;
    return Convert(folder, "c.bmp", MakeBmp(drawing, fields)).text;
  };
  const std::string normal = ExpectedText(drawing, "x", ArrayForm::Linear);
  // Eight rows of "####": the same size as the drawing, with every pixel black.
  const std::string allBlack = ExpectedText(Drawing(8, "####"), "x", ArrayForm::Linear);
  const std::string allWhite = ExpectedText(BlankDrawing(4, 8), "x", ArrayForm::Linear);
  // Only pure 0x000000 counts as black; any other entry reads as white.
  EXPECT_EQ(convert({0x202020, 0xFFFFFF}, 0), allWhite) << "dark grey is not black";
  EXPECT_EQ(convert({0x000001, 0xFFFFFF}, 0), allWhite) << "almost black is not black";
  // coloursUsed of 3 reads three entries, and a one-bit pixel can name only the first two.
  EXPECT_EQ(convert({0xFFFFFF, 0x000000, 0xFF0000}, 3), normal) << "a third entry is not read";
  EXPECT_EQ(convert({0x000000, 0x000000}, 0), allBlack);
  // One entry: index 1 lies outside the table and reads as black.
  EXPECT_EQ(convert({0xFFFFFF}, 1), normal);
}

TEST(ConvertPicture, EdgeTextsOfTheDeclaration) {
  TempFolder folder;
  BmpFields threeWide;
  threeWide.widthOverride = 3;
  const struct {
    std::vector<std::uint8_t> bytes;
    std::string name;
    ArrayForm form;
    std::string text;
  } cases[] = {
      {MakeBmp(BlankDrawing(2, 8)), "", ArrayForm::Linear, "static const char  [] = { 0x00,0x00 };\r\n"},
      {MakeBmp({}, threeWide), "x", ArrayForm::Linear, "static const char x [] = {  };\r\n"},
      {MakeBmp({}, threeWide), "x", ArrayForm::TwoDimensional, "static const char x [0][3] = {  };\r\n"},
      {MakeBmp(BlankDrawing(0, 16)), "x", ArrayForm::Linear, "static const char x [] = { ,\r\n   };\r\n"},
      {MakeBmp(BlankDrawing(0, 16)), "x", ArrayForm::TwoDimensional,
       "static const char x [2][0] = { {},\r\n  {} };\r\n"},
      {MakeBmp(BlankDrawing(1, 8)), "my logo-1", ArrayForm::Linear, "static const char my logo-1 [] = { 0x00 };\r\n"},
  };
  for (const auto& c : cases) {
    const auto result = Convert(folder, "e.bmp", c.bytes, c.name, c.form);
    EXPECT_EQ(result.messages, std::vector<std::string>{"Converted"});
    EXPECT_EQ(result.text, c.text);
  }
}

// Each case starts from the same valid file and corrupts one field.
TEST(ConvertPicture, EachFailureShowsItsOneMessageAndLeavesTheDestinationAlone) {
  // Drawing 9 wide and 16 high from seed 3, shared by every case built with `valid`.
  const Drawing drawing = RandomDrawing(9, 16, 3);
  // Starts from MakeBmp's default fields and lets the case change one of them.
  const auto valid = [&](auto change) {
    BmpFields fields;
    change(fields);
    return MakeBmp(drawing, fields);
  };
  auto truncated = MakeBmp(drawing);
  // Dropping the last byte cuts short the final pixel row.
  truncated.pop_back();
  // The icon, metafile and enhanced metafile bytes are headers the loader recognises with no
  // picture behind them; they give kNotOneBit, while a BMP's bytes under those extensions fail to
  // load.
  std::vector<std::uint8_t> icon = {0, 0, 1, 0, 1, 0};
  icon.resize(6 + 16, 0);
  std::vector<std::uint8_t> metafile = {0xD7, 0xCD, 0xC6, 0x9A};
  metafile.resize(40, 0);
  std::vector<std::uint8_t> enhanced(88, 0);
  enhanced[0] = 1;
  enhanced[40] = ' ', enhanced[41] = 'E', enhanced[42] = 'M', enhanced[43] = 'F';

  const struct {
    const char* what;
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string message;
  } cases[] = {
      {"signature", "a.bmp", valid([](BmpFields& f) { f.signature = "BA"; }), kLoadFailed},
      {"planes", "a.bmp", valid([](BmpFields& f) { f.planes = 2; }), kLoadFailed},
      {"unknown header size", "a.bmp", valid([](BmpFields& f) { f.headerSize = 100; }), kLoadFailed},
      {"header size 11", "a.bmp", valid([](BmpFields& f) { f.headerSize = 11; }), kLoadFailed},
      {"compression", "a.bmp", valid([](BmpFields& f) { f.compression = 1; }), kLoadFailed},
      {"negative width", "a.bmp", valid([](BmpFields& f) { f.widthOverride = -9; }), kLoadFailed},
      {"height INT32_MIN", "a.bmp", valid([](BmpFields& f) { f.heightOverride = INT32_MIN; }), kLoadFailed},
      {"huge height", "a.bmp", valid([](BmpFields& f) { f.heightOverride = INT32_MAX - 7; }), kLoadFailed},
      {"huge width", "a.bmp", valid([](BmpFields& f) { f.widthOverride = INT32_MAX; }), kLoadFailed},
      {"pixels inside the table", "a.bmp", valid([](BmpFields& f) { f.pixelOffsetOverride = 14 + 40 + 4; }),
       kLoadFailed},
      {"pixels inside the headers", "a.bmp", valid([](BmpFields& f) { f.pixelOffsetOverride = 0; }), kLoadFailed},
      {"pixels past the end", "a.bmp", valid([](BmpFields& f) { f.pixelOffsetOverride = 0xFFFFFFF0u; }), kLoadFailed},
      {"table past the end", "a.bmp", valid([](BmpFields& f) { f.coloursUsed = 0xFFFFFFFFu; }), kLoadFailed},
      {"rows missing", "a.bmp", truncated, kLoadFailed},
      {"png extension", "a.png", valid([](BmpFields&) {}), kLoadFailed},
      {"no extension", "bmp", valid([](BmpFields&) {}), kLoadFailed},
      {"garbage icon", "a.ico", valid([](BmpFields&) {}), kLoadFailed},
      {"garbage metafile", "a.wmf", valid([](BmpFields&) {}), kLoadFailed},
      {"garbage enhanced metafile", "a.emf", icon, kLoadFailed},
      {"4 bits", "a.bmp", valid([](BmpFields& f) {
         f.bitCount = 4;
         f.palette.resize(16);
       }),
       kNotOneBit},
      {"24 bits", "a.bmp", valid([](BmpFields& f) {
         f.bitCount = 24;
         f.palette.clear();
       }),
       kNotOneBit},
      {"24 bits, 12 high", "a.bmp",
       MakeBmp(BlankDrawing(3, 12),
               [] {
                 BmpFields f;
                 f.bitCount = 24;
                 f.palette.clear();
                 return f;
               }()),
       kNotOneBit},
      {"empty file", "a.bmp", {}, kNotOneBit},
      {"icon", "a.ICO", icon, kNotOneBit},
      {"metafile", "a.wmf", metafile, kNotOneBit},
      {"enhanced metafile", "a.emf", enhanced, kNotOneBit},
      {"height 12", "a.bmp", MakeBmp(BlankDrawing(4, 12)), "The bitmap height (12) is not divisile by 8"},
      {"height 1", "a.BMP", MakeBmp(BlankDrawing(4, 1)), "The bitmap height (1) is not divisile by 8"},
  };
  for (const auto& c : cases) {
    // A fresh folder for every case, so the count of two names proves no temporary file was left
    // behind.
    TempFolder folder;
    const std::string destination = folder.Write("out.h", kOldContent);
    EXPECT_EQ(ConvertPicture(folder.Write(c.name, c.bytes), destination, "x", ArrayForm::Linear).message, c.message)
        << c.what;
    EXPECT_EQ(ReadText(destination), kOldContent) << c.what;
    EXPECT_EQ(folder.Names().size(), 2u) << c.what;
  }
}

TEST(ConvertPicture, SourcesThatCannotBeOpenedFailToLoad) {
  TempFolder folder;
  std::filesystem::create_directory(folder.Path("folder.bmp"));
  const std::string fifo = folder.Path("fifo.bmp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A missing file, a folder and a fifo each fail as an unloadable source.
  for (const std::string& source : {folder.Path("missing.bmp"), folder.Path("folder.bmp"), fifo}) {
    EXPECT_EQ(ConvertPicture(source, folder.Path("out.h"), "x", ArrayForm::Linear).message, kLoadFailed) << source;
  }
}

TEST(ConvertPicture, NoPrefixOfAValidFileConverts) {
  const auto bytes = MakeBmp(RandomDrawing(9, 8, 5));
  TempFolder folder;
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    // Every proper prefix fails: the empty one with kNotOneBit like an empty file, every other
    // with kLoadFailed, and none writes a destination.
    const auto result = Convert(folder, "p.bmp", {bytes.begin(), bytes.begin() + static_cast<long>(length)});
    EXPECT_EQ(result.messages, std::vector<std::string>{length == 0 ? kNotOneBit : kLoadFailed}) << length;
    EXPECT_EQ(result.text, "") << length;
  }
  EXPECT_EQ(Convert(folder, "p.bmp", bytes).messages, std::vector<std::string>{"Converted"});
}

TEST(ConvertPicture, ExtraBytesAndGapsInTheFileAreIgnored) {
  const Drawing drawing = RandomDrawing(10, 8, 11);
  auto trailing = MakeBmp(drawing);
  trailing.insert(trailing.end(), 100, 0xAB);
  BmpFields gap;
  // With two table entries after the 14- and 40-byte headers, the pixels start at byte 62.
  gap.coloursUsed = 2;
  auto gapped = MakeBmp(drawing, gap);
  gapped.insert(gapped.begin() + 62, 6, 0xEE);
  // Byte 10 is the low byte of the pixel offset; setting it to 68 skips the six inserted 0xEE
  // bytes, and the higher bytes of the offset are already zero since 62 fits in one.
  gapped[10] = 62 + 6;
  TempFolder folder;
  EXPECT_EQ(Convert(folder, "t.bmp", trailing).text, ExpectedText(drawing, "x", ArrayForm::Linear));
  EXPECT_EQ(Convert(folder, "g.bmp", gapped).text, ExpectedText(drawing, "x", ArrayForm::Linear));
}

// Members are built in declaration order, so folder_ exists before source_ writes in.bmp into it.
class DestinationTest : public ::testing::Test {
 protected:
  ConversionOutcome ConvertTo(const std::string& destination) {
    return ConvertPicture(source_, destination, "x", ArrayForm::Linear);
  }
  const std::string expected_ = ExpectedText(BlankDrawing(16, 8), "x", ArrayForm::Linear);
  TempFolder folder_;
  std::string source_ = folder_.Write("in.bmp", MakeBmp(BlankDrawing(16, 8)));
};

TEST_F(DestinationTest, ReplacesAnExistingFileKeepingItsPermissionBits) {
  const std::string destination = folder_.Write("out.h", kOldContent);
  ASSERT_EQ(chmod(destination.c_str(), 0640), 0);
  EXPECT_EQ(ConvertTo(destination).message, "Converted");
  // A second conversion onto the file the first one wrote must also succeed and keep the mode.
  EXPECT_EQ(ConvertTo(destination).message, "Converted");
  EXPECT_EQ(ReadText(destination), expected_);
  struct stat status {};
  ASSERT_EQ(stat(destination.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  // Only the source and the destination remain: no temporary file is left beside them.
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"in.bmp", "out.h"}));
}

TEST_F(DestinationTest, ReplacingAnotherUsersFileKeepsItsOwner) {
  // The owner and group ids are arbitrary numbers that need not name existing users.
  if (geteuid() != 0) GTEST_SKIP() << "only root can hand a file to another user";
  const std::string destination = folder_.Write("out.h", kOldContent);
  ASSERT_EQ(chown(destination.c_str(), 4321, 8765), 0);
  EXPECT_EQ(ConvertTo(destination).message, "Converted");
  struct stat status {};
  ASSERT_EQ(stat(destination.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 4321u);
  EXPECT_EQ(status.st_gid, 8765u);
}

TEST_F(DestinationTest, WritesThroughASymbolicLinkToItsTarget) {
  std::filesystem::create_directory(folder_.Path("real"));
  const std::string target = folder_.Write("real/target.h", kOldContent);
  std::filesystem::create_symlink("real/target.h", folder_.Path("link.h"));
  // A dangling link: converting through it creates its target, real/new.h, relative to the link's
  // folder.
  std::filesystem::create_symlink("real/new.h", folder_.Path("dangling.h"));
  EXPECT_EQ(ConvertTo(folder_.Path("link.h")).message, "Converted");
  EXPECT_EQ(ConvertTo(folder_.Path("dangling.h")).message, "Converted");
  // The link stays a link; only its target's content changes.
  EXPECT_TRUE(std::filesystem::is_symlink(folder_.Path("link.h")));
  EXPECT_EQ(ReadText(target), expected_);
  EXPECT_EQ(ReadText(folder_.Path("real/new.h")), expected_);
}

TEST_F(DestinationTest, DestinationsThatCannotBeWrittenFailAndStayAsTheyWere) {
  const std::string readOnly = folder_.Write("readonly.h", kOldContent);
  ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
  std::filesystem::create_directory(folder_.Path("folder.h"));
  const std::string tooLong = folder_.Path(std::string(300, 'a') + ".h");
  for (const std::string& destination :
       {readOnly, folder_.Path("missing/out.h"), folder_.Path("folder.h"), std::string(), tooLong}) {
    EXPECT_EQ(ConvertTo(destination).message, kDestinationFailed) << destination;
  }
  EXPECT_EQ(ReadText(readOnly), kOldContent);
  // Nothing new appears in the folder, not even a temporary file.
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"folder.h", "in.bmp", "readonly.h"}));
}

TEST_F(DestinationTest, NamesOfMoreThan259CharactersAreRefused) {
  // Folders keep each part of the path short; only the total counts.
  std::string destination = folder_.Path("");
  // Each step adds a folder of 11 characters, the ten letters and a slash, until the path reaches
  // 240 characters.
  while (destination.size() < 240) {
    destination += "dddddddddd/";
    std::filesystem::create_directory(destination);
  }
  // Pads with 'n' up to exactly 259 characters; one more character is refused and creates no file.
  const std::string longest = destination + std::string(259 - destination.size(), 'n');
  EXPECT_EQ(ConvertTo(longest).message, "Converted");
  EXPECT_EQ(ConvertTo(longest + "n").message, kDestinationFailed);
  EXPECT_FALSE(std::filesystem::exists(longest + "n"));
  // Characters, not bytes: a two-byte letter counts once.
  const std::string accented = destination + "\xC3\xA9" + std::string(258 - destination.size(), 'n');
  EXPECT_EQ(ConvertTo(accented).message, "Converted");
}

// Converts in a child process under a resource limit: the message that the
// child showed, or what ended it otherwise.
std::string ConvertUnderLimit(int resource, rlim_t limit, const std::string& source, const std::string& destination) {
  // The lambda runs only in the forked child, so the limit never touches this process.
  return testing::RunUnderLimit(resource, limit,
                                [&] { return ConvertPicture(source, destination, "x", ArrayForm::Linear).message; });
}

TEST_F(DestinationTest, AFullDiskLeavesTheOldFileAndNoStrayFile) {
  // A text of one piece, and one of 650 KB that two threads write.
  const std::string bigSource = folder_.Write("big.bmp", MakeBmp(BlankDrawing(256, 64)));
  const std::string longSource = folder_.Write("long.bmp", MakeBmp(BlankDrawing(2048, 512)));
  const std::string destination = folder_.Write("out.h", kOldContent);
  // 1000 bytes is far below the text of a 256 x 64 picture, and 300000 is below the 650 KB text.
  EXPECT_EQ(ConvertUnderLimit(RLIMIT_FSIZE, 1000, bigSource, destination), kDestinationFailed);
  EXPECT_EQ(ConvertUnderLimit(RLIMIT_FSIZE, 300000, longSource, destination), kDestinationFailed);
  EXPECT_EQ(ReadText(destination), kOldContent);
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"big.bmp", "in.bmp", "long.bmp", "out.h"}));
}

TEST_F(DestinationTest, APictureWhoseTextWouldDwarfItsFileFailsToLoad) {
  // Zero pixels wide and two billion high: 62 bytes of file, 1.3 GB of text.
  BmpFields fields;
  fields.heightOverride = 0x7FFFFFF8;
  const std::string tall = folder_.Write("tall.bmp", MakeBmp({}, fields));
  const std::string destination = folder_.Write("out.h", kOldContent);
  const ConversionOutcome outcome = ConvertPicture(tall, destination, "x", ArrayForm::Linear);
  EXPECT_EQ(outcome.message, kLoadFailed);
  EXPECT_EQ(outcome.reason,
            "a picture of 0 x 2147483640 pixels would make 1342177270 bytes of text from a file of 62 bytes");
  EXPECT_EQ(ReadText(destination), kOldContent);
}

#if !defined(__SANITIZE_ADDRESS__)  // the address sanitizer reserves more than any such limit
TEST_F(DestinationTest, TheTextIsWrittenInPiecesWithinBoundedMemory) {
  // 40 MB of text from a 5 MB picture, converted with less address space
  // than the text alone would need.
  const std::string big = folder_.Write("big.bmp", MakeBmp(BlankDrawing(8192, 5120)));
  const std::string destination = folder_.Write("out.h", kOldContent);
  // 32 MB of address space, less than the 40 MB text alone.
  EXPECT_EQ(ConvertUnderLimit(RLIMIT_AS, 32u << 20, big, destination), "Converted");
  // The head, 640 bands of 8192 bytes and their separators, the tail.
  EXPECT_EQ(std::filesystem::file_size(destination), 27u + 640 * (8192 * 5 - 1) + 639 * 5 + 5);
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"big.bmp", "in.bmp", "out.h"}));
}
#endif

}  // namespace

// The loader, its messages and the open dialog's filter come from one table.
TEST(PictureKinds, OneTableNamesTheFilterTheMessageAndTheKinds) {
  // Pairs of a label and its patterns, all joined by '|', with an "All" entry listing every
  // extension first.
  EXPECT_EQ(PictureFileFilter(),
            "All|*.bmp;*.ico;*.emf;*.wmf|Bitmaps|*.bmp|Icons|*.ico|Enhanced Metafiles|*.emf|Metafiles|*.wmf");
  for (const PictureKindName& kind : kPictureKinds) {
    // Every extension, with its dot, appears in kNotAPictureName, and "x." plus the extension maps
    // back to its kind.
    EXPECT_NE(kNotAPictureName.find("." + std::string(kind.extension)), std::string_view::npos) << kind.extension;
    EXPECT_EQ(PictureKindFromFileName("x." + std::string(kind.extension)), kind.kind) << kind.extension;
  }
}

}  // namespace strixel
