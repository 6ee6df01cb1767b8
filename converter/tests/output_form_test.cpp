// The byte forms and declaration options, against texts written out by hand
// and against a pixel-by-pixel oracle; and every form compiled as C and C++.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <random>
#include <sstream>

#include "bmp_builder.h"
#include "child_process.h"
#include "cli_run.h"
#include "compiled_arrays.h"
#include "declaration_writer.h"
#include "picture_loader.h"
#include "progress.h"
#include "strixel_cli.h"
#include "temp_folder.h"

namespace strixel {
namespace {

using testing::BlankDrawing;
using testing::Drawing;
using testing::MakeBmp;
using testing::ProgramRun;
using testing::Quoted;
using testing::RandomDrawing;
using testing::ReadText;
using testing::RunProgram;
using testing::TempFolder;

// Column bytes 0xFF, 0x80 and 0x71; row bytes 0x05, 0x01, 0x01, 0x01, 0x05,
// 0x05, 0x05 and 0x03 with the left pixel in bit 0.
const Drawing kThreeByEight = {"#.#", "#..", "#..", "#..", "#.#", "#.#", "#.#", "##."};
// Column 0 black in rows 0 and 15, column 1 in rows 1 to 3: bands 0x01 0x0E
// and 0x80 0x00.
const Drawing kTwoBySixteen = {"#.", ".#", ".#", ".#", "..", "..", "..", "..",
                               "..", "..", "..", "..", "..", "..", "..", "#."};

// One hand-checked row: the drawing, the form it is written in and the whole declaration text it
// must give, line ends included.
struct FormCase {
  const char* label;
  const Drawing* drawing;
  DeclarationForm form;
  std::string text;
};

// The arguments follow the order of ByteForm's fields; type, attribute, sizes and line ends keep
// their defaults.
DeclarationForm Form(ByteLayout layout, bool columnOrder, bool msbFirst, bool invert,
                     ArrayForm array = ArrayForm::Linear) {
  DeclarationForm form;
  form.array = array;
  form.bytes = {layout, columnOrder, msbFirst, invert};
  return form;
}

// The drawing goes through a BMP file and the picture loader, as a file from the user would. The
// size DeclarationLayout predicts must equal the length of the written text.
std::string TextOf(const Drawing& drawing, const std::string& name, const DeclarationForm& form) {
  const PictureLoad load = DecodePicture(PictureKind::Bitmap, MakeBmp(drawing));
  StringSink sink;
  EXPECT_EQ(WriteDeclaration(*load.picture, name, form, sink), WriteResult::Written);
  EXPECT_EQ(sink.text.size(), DeclarationLayout(name, form, load.picture->width, load.picture->height).Size());
  return sink.text;
}

TEST(OutputForms, EachByteFormAsWrittenOutByHand) {
  const auto columns = ByteLayout::Columns;
  const auto rows = ByteLayout::Rows;
  const auto twoD = ArrayForm::TwoDimensional;
  // Worked for kThreeByEight, columns: column 0 is all black, so 0xFF; column 1 is black only in
  // row 7, so bit 7 gives 0x80; column 2 is black in rows 0, 4, 5 and 6, so 1+16+32+64 gives 0x71.
  // With the top in bit 7, column 2 becomes 0x80+8+4+2 = 0x8E. In rows, "#.#" gives bits 0 and 2,
  // so 0x05; inverted it gives only 0x02, because the five padding bits are never set. For
  // kTwoBySixteen the bands come out band by band as 0x01,0x0E then 0x80,0x00, and in column order
  // column by column as 0x01,0x80 then 0x0E,0x00.
  const FormCase cases[] = {
      {"columns", &kThreeByEight, Form(columns, false, false, false),
       "static const char x [] = { 0xFF,0x80,0x71 };\r\n"},
      {"columns, top in bit 7", &kThreeByEight, Form(columns, false, true, false),
       "static const char x [] = { 0xFF,0x01,0x8E };\r\n"},
      {"columns, white is 1", &kThreeByEight, Form(columns, false, false, true),
       "static const char x [] = { 0x00,0x7F,0x8E };\r\n"},
      {"columns, top in bit 7, white is 1", &kThreeByEight, Form(columns, false, true, true),
       "static const char x [] = { 0x00,0xFE,0x71 };\r\n"},
      {"rows", &kThreeByEight, Form(rows, false, false, false),
       "static const char x [] = { 0x05,\r\n  0x01,\r\n  0x01,\r\n  0x01,\r\n  0x05,\r\n  0x05,\r\n  0x05,\r\n  0x03 "
       "};\r\n"},
      {"rows, left in bit 7", &kThreeByEight, Form(rows, false, true, false),
       "static const char x [] = { 0xA0,\r\n  0x80,\r\n  0x80,\r\n  0x80,\r\n  0xA0,\r\n  0xA0,\r\n  0xA0,\r\n  0xC0 "
       "};\r\n"},
      {"rows, white is 1, padding stays 0", &kThreeByEight, Form(rows, false, false, true),
       "static const char x [] = { 0x02,\r\n  0x06,\r\n  0x06,\r\n  0x06,\r\n  0x02,\r\n  0x02,\r\n  0x02,\r\n  0x04 "
       "};\r\n"},
      {"rows, two-dimensional", &kThreeByEight, Form(rows, false, true, true, twoD),
       "static const char x [8][1] = { {0x40},\r\n  {0x60},\r\n  {0x60},\r\n  {0x60},\r\n  {0x40},\r\n  {0x40},\r\n"
       "  {0x40},\r\n  {0x20} };\r\n"},
      {"bands", &kTwoBySixteen, Form(columns, false, false, false),
       "static const char x [] = { 0x01,0x0E,\r\n  0x80,0x00 };\r\n"},
      {"column order", &kTwoBySixteen, Form(columns, true, false, false),
       "static const char x [] = { 0x01,0x80,\r\n  0x0E,0x00 };\r\n"},
      {"column order, two-dimensional", &kTwoBySixteen, Form(columns, true, false, false, twoD),
       "static const char x [2][2] = { {0x01,0x80},\r\n  {0x0E,0x00} };\r\n"},
      {"column order, one band", &kThreeByEight, Form(columns, true, false, false, twoD),
       "static const char x [3][1] = { {0xFF},\r\n  {0x80},\r\n  {0x71} };\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextOf(*c.drawing, "x", c.form), c.text) << c.label;
}

TEST(OutputForms, TypeAttributeSizesAndLineEnds) {
  // The size check's typedef gets an array of -1 elements, which a compiler refuses, when sizeof
  // disagrees with the sizes: here 2 x (16 / 8) = 4 bytes. The type uint8_t brings in stdint.h.
  DeclarationForm full = Form(ByteLayout::Columns, false, false, false);
  full.type = "uint8_t";
  full.attribute = "PROGMEM";
  full.sizes = true;
  EXPECT_EQ(
      TextOf(kTwoBySixteen, "icon", full),
      "#include <stdint.h>\r\n"
      "#define icon_WIDTH 2\r\n"
      "#define icon_HEIGHT 16\r\n"
      "static const uint8_t icon [] PROGMEM = { 0x01,0x0E,\r\n  0x80,0x00 };\r\n"
      "typedef char icon_size_check[sizeof(icon) == icon_WIDTH * (icon_HEIGHT / 8) * sizeof(uint8_t) ? 1 : -1];\r\n");

  DeclarationForm rows = Form(ByteLayout::Rows, false, false, false, ArrayForm::TwoDimensional);
  rows.type = "unsigned char";
  rows.sizes = true;
  rows.lineFeeds = true;
  // Ten pixels wide, a row takes (10 + 7) / 8 = 2 bytes: x = 0 sets bit 0 of the first byte
  // (0x01), and x = 9 sets bit 1 of the second (0x02). Line feeds replace every CR LF, and
  // unsigned char needs no include.
  EXPECT_EQ(TextOf({"#........#", ".........."}, "r", rows),
            "#define r_WIDTH 10\n"
            "#define r_HEIGHT 2\n"
            "static const unsigned char r [2][2] = { {0x01,0x02},\n  {0x00,0x00} };\n"
            "typedef char r_size_check[sizeof(r) == (r_WIDTH + 7) / 8 * r_HEIGHT * sizeof(unsigned char) ? 1 : -1];\n");
}

// The bytes worked out pixel by pixel, as the form describes them.
std::vector<std::uint8_t> ExpectedBytes(const Drawing& drawing, const ByteForm& form) {
  // An oracle built apart from the writer: set() is black XOR invert, and bit() counts from bit 7
  // down when msbFirst, else from bit 0 up. Rows give (width + 7) / 8 bytes each; bits past the
  // width stay 0 even when inverted. For example, width 9 puts x = 8 alone in bit 0 of the second
  // byte, or in 0x80 with msbFirst.
  const std::size_t height = drawing.size();
  const std::size_t width = height == 0 ? 0 : drawing[0].size();
  const auto set = [&](std::size_t x, std::size_t y) { return (drawing[y][x] == '#') != form.invert; };
  const auto bit = [&](std::size_t position) {
    return static_cast<std::uint8_t>(form.msbFirst ? 0x80 >> position : 1 << position);
  };
  std::vector<std::uint8_t> bytes;
  if (form.layout == ByteLayout::Rows) {
    for (std::size_t y = 0; y < height; ++y) {
      for (std::size_t first = 0; first < width; first += 8) {
        std::uint8_t value = 0;
        for (std::size_t b = 0; b < 8 && first + b < width; ++b) {
          if (set(first + b, y)) value = static_cast<std::uint8_t>(value | bit(b));
        }
        bytes.push_back(value);
      }
    }
    return bytes;
  }
  const auto column = [&](std::size_t x, std::size_t band) {
    std::uint8_t value = 0;
    for (std::size_t k = 0; k < 8; ++k) {
      if (set(x, band * 8 + k)) value = static_cast<std::uint8_t>(value | bit(k));
    }
    return value;
  };
  // Only whole bands of 8 rows are counted, and each column drawing here has a height that is a
  // multiple of 8.
  const std::size_t bands = height / 8;
  // Column order runs column by column with the bands inside; otherwise it runs band by band with
  // the columns inside.
  for (std::size_t outer = 0; outer < (form.columnOrder ? width : bands); ++outer) {
    for (std::size_t inner = 0; inner < (form.columnOrder ? bands : width); ++inner) {
      bytes.push_back(form.columnOrder ? column(outer, inner) : column(inner, outer));
    }
  }
  return bytes;
}

// Each byte is read from the two hex digits after a "0x", and the next search starts past those
// four characters. The texts here are named "x" with no sizes, so every "0x" in them begins a
// byte.
std::vector<std::uint8_t> BytesOfText(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t at = text.find("0x"); at != std::string::npos; at = text.find("0x", at + 4)) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoul(text.substr(at + 2, 2), nullptr, 16)));
  }
  return bytes;
}

TEST(OutputForms, EveryFormHoldsTheBytesOfItsPixels) {
  // The widths sit on both sides of byte edges (7, 8, 9, 16, 17), and 70 needs several bytes per
  // row; 24 rows make three bands.
  for (const std::uint32_t width : {1u, 7u, 8u, 9u, 16u, 17u, 70u}) {
    const Drawing drawing = RandomDrawing(width, 24, width);
    for (const ByteForm& bytes : EveryByteForm()) {
      for (const auto array : {ArrayForm::Linear, ArrayForm::TwoDimensional}) {
        DeclarationForm form;
        form.array = array;
        form.bytes = bytes;
        EXPECT_EQ(BytesOfText(TextOf(drawing, "x", form)), ExpectedBytes(drawing, bytes))
            << "width " << width << " layout " << static_cast<int>(bytes.layout) << " order " << bytes.columnOrder
            << " msb " << bytes.msbFirst << " invert " << bytes.invert;
      }
    }
  }
}

// Takes pieces anywhere, as a file does, and can be told to refuse one.
class PlacedTextSink : public TextSink {
 public:
  // The default refuses no piece, since no call count reaches the largest size_t. Calls come from
  // two threads, so the mutex guards every field that WriteAt changes; Text() and Pieces() are
  // read only after writing has returned.
  explicit PlacedTextSink(std::size_t refusedPiece = ~std::size_t{0}) : refusedPiece_(refusedPiece) {}
  bool Write(const char* data, std::size_t size) override { return WriteAt(end_, data, size); }
  bool WritesAt() const override { return true; }
  bool WriteAt(std::uint64_t offset, const char* data, std::size_t size) override {
    const std::lock_guard lock(mutex_);
    // The count goes up on the refused call too, so refusedPiece is the zero-based index of the
    // call that fails.
    if (pieces_++ == refusedPiece_) return false;
    // Gaps are filled with '?' so that any range no piece covered shows in the comparison with the
    // in-order text.
    if (text_.size() < offset + size) text_.resize(offset + size, '?');
    text_.replace(offset, size, data, size);
    // end_ is the furthest byte written so far, so Write() appends after every placed piece.
    end_ = std::max<std::uint64_t>(end_, offset + size);
    return true;
  }
  std::string Text() const { return text_; }
  std::size_t Pieces() const { return pieces_; }

 private:
  std::mutex mutex_;
  std::string text_;
  std::uint64_t end_ = 0;
  std::size_t pieces_ = 0;
  const std::size_t refusedPiece_;
};

TEST(OutputForms, PiecesMadeOnTwoThreadsMakeTheTextOfOne) {
  // Pieces of 64 bytes cut units of these widths into several runs of
  // bytes, and hold several units of the narrow ones; 300 bytes, more.
  const std::string name = "picture_name";
  for (const std::uint32_t width : {0u, 1u, 7u, 9u, 17u, 70u, 131u}) {
    const PictureLoad load = DecodePicture(PictureKind::Bitmap, MakeBmp(RandomDrawing(width, 40, width + 3)));
    for (const ByteForm& bytes : EveryByteForm()) {
      for (const auto array : {ArrayForm::Linear, ArrayForm::TwoDimensional}) {
        DeclarationForm form;
        form.array = array;
        form.bytes = bytes;
        // The switches vary with width: 7 and 1 get both sizes and line feeds, 9, 17 and 131 get
        // sizes only, 70 gets line feeds only, and 0 gets neither.
        form.sizes = width % 2 == 1;
        form.lineFeeds = width % 3 == 1;
        StringSink inOrder;
        ASSERT_EQ(WriteDeclaration(*load.picture, name, form, inOrder), WriteResult::Written);
        for (const std::size_t pieceBytes : {64u, 300u}) {
          PlacedTextSink placed;
          // The last argument is the piece size; the text in place must equal the text written in
          // one pass.
          EXPECT_EQ(WriteDeclaration(*load.picture, name, form, placed, nullptr, pieceBytes), WriteResult::Written);
          EXPECT_EQ(placed.Text(), inOrder.text)
              << "width " << width << " pieces " << pieceBytes << " layout " << static_cast<int>(bytes.layout)
              << " order " << bytes.columnOrder << " msb " << bytes.msbFirst << " invert " << bytes.invert << " array "
              << static_cast<int>(array);
        }
      }
    }
  }
}

TEST(OutputForms, APieceThatCannotBeWrittenOrACancelStopsBothThreads) {
  const PictureLoad load = DecodePicture(PictureKind::Bitmap, MakeBmp(RandomDrawing(64, 64, 1)));
  // The full run gives the number of pieces for this picture, the baseline for the refused runs.
  PlacedTextSink whole;
  ASSERT_EQ(WriteDeclaration(*load.picture, "x", {}, whole, nullptr, 64), WriteResult::Written);
  for (const std::size_t refused : {0u, 1u, 5u, 9u}) {
    PlacedTextSink sink(refused);
    EXPECT_EQ(WriteDeclaration(*load.picture, "x", {}, sink, nullptr, 64), WriteResult::SinkFailed) << refused;
    // The thread whose piece was refused writes none of the rest of its half.
    EXPECT_LT(sink.Pieces(), whole.Pieces()) << refused;
  }
  // A cancel requested before writing starts must give Cancelled with no call on the sink at all.
  ConversionProgress progress;
  progress.RequestCancel();
  PlacedTextSink sink;
  EXPECT_EQ(WriteDeclaration(*load.picture, "x", {}, sink, &progress, 64), WriteResult::Cancelled);
  EXPECT_EQ(sink.Pieces(), 0u);
}

// Each form with each type goes into one program, compiled as C99, C11 and
// C++11 with every warning an error; the program prints every array's
// bytes as the compiler laid them out.
TEST(OutputForms, EveryFormCompilesAsCAndCxxToItsBytes) {
  TempFolder folder;
  const Drawing drawing = RandomDrawing(11, 16, 5);
  const std::string source = folder.Write("p.bmp", MakeBmp(drawing));
  std::vector<testing::CompiledArray> arrays;
  std::string expected;
  int index = 0;
  for (const ByteForm& bytes : EveryByteForm()) {
    for (const char* array : {"", "--2d"}) {
      for (const char* type : {"uint8_t", "unsigned char"}) {
        // index goes up as each name is made, so a0 is built with index 1 and gets --lf, a1 does
        // not, and so on in turn.
        const std::string name = "a" + std::to_string(index++);
        std::vector<std::string> arguments = {"--name", name, "--type", type, "--sizes", "--attribute", "PROGMEM"};
        if (*array) arguments.push_back(array);
        if (bytes.layout == ByteLayout::Rows) arguments.insert(arguments.end(), {"--layout", "rows"});
        if (bytes.columnOrder) arguments.push_back("--column-order");
        if (bytes.msbFirst) arguments.push_back("--msb-first");
        if (bytes.invert) arguments.push_back("--invert");
        if (index % 2) arguments.push_back("--lf");
        arguments.insert(arguments.end(), {source, folder.Path(name + ".h")});
        const auto run = testing::RunCli(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        arrays.push_back({name + ".h", name, "&" + name});
        // Each array's expected line is its name and a colon, then each oracle byte as a space and
        // two upper-case hex digits; hex holds those three characters and the terminator.
        expected += name + ":";
        for (const std::uint8_t value : ExpectedBytes(drawing, bytes)) {
          char hex[4];
          std::snprintf(hex, sizeof hex, " %02X", value);
          expected += hex;
        }
        expected += "\n";
      }
    }
  }
  // PROGMEM is defined as nothing so that the attribute compiles under each of the three
  // standards.
  testing::ExpectCompiledOutput(folder, testing::ArrayPrintingProgram("#define PROGMEM\n", arrays),
                                {"c99", "c11", "c++11"}, expected);
}

}  // namespace
}  // namespace strixel
