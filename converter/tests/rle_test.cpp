/*
 * Tests the run-length coder: its exact output for hand-written inputs, round trips under a bound
 * on growth, the decoder's refusals, the ratio text, and the shipped C decoder header compiled as
 * C99 and C++11. In the code, a control byte below 0x80 starts a literal of control + 1 bytes. One
 * from 0x80 up repeats the next byte control - 0x80 + 3 times, so 0x7F is 128 literals and 0xFF a
 * run of 130. Each header test runs the command-line tool for every picture twice, once plain and
 * once with --compress rle. It includes both headers in one generated program and expects every
 * comparison line to read 'same'.
 */
#include "rle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "bmp_builder.h"
#include "byte_form.h"
#include "cli_run.h"
#include "compiled_arrays.h"
#include "temp_folder.h"
#include "test_pictures.h"

namespace strixel {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::MakeBmp;
using testing::RandomDrawing;
using testing::TempFolder;

// Gives count copies of one value, for runs at, and past, the longest run.
Bytes Repeated(std::size_t count, std::uint8_t value) { return Bytes(count, value); }

// first is taken by value, so the joined bytes are built in that copy and the caller's vector is
// untouched.
Bytes Joined(Bytes first, const Bytes& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// 0, 1, 2, ...: no two neighbours alike.
Bytes Counting(std::size_t count) {
  Bytes bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i);
  return bytes;
}

// One hand-written case: a test name, the bytes to code, and the exact code expected for them.
struct CodeCase {
  const char* what;
  Bytes plain, coded;
};

class Coder : public ::testing::TestWithParam<CodeCase> {};

// Written by hand from the code's description in docs/rle.md.
TEST_P(Coder, CodesToTheHandWrittenBytes) {
  const CodeCase& c = GetParam();
  // The code must match byte for byte, and decoding it must give the plain bytes back, so each
  // case checks both directions.
  EXPECT_EQ(RleEncode(c.plain), c.coded);
  // The plain size is passed as the most the decoder may produce; a code that makes more is
  // refused, as RefusesACodeCutShortOrTooLong shows.
  const RleDecoded decoded = RleDecode(c.coded, c.plain.size());
  ASSERT_TRUE(decoded.bytes.has_value()) << decoded.problem;
  EXPECT_EQ(*decoded.bytes, c.plain);
}

// Worked from the rule above. 131 copies code as a run of 130 (0xFF 0xFF) plus a literal of one
// (0x00 0xFF). 132 copies add a literal pair, since two alike bytes stay literal. 133 copies add a
// run of three (0x80 0xFF). 129 counted bytes need a second literal, 0x00, followed by byte 128,
// which is 0x80.
INSTANTIATE_TEST_SUITE_P(
    HandWritten, Coder,
    ::testing::Values(
        CodeCase{"Nothing", {}, {}}, CodeCase{"OneByte", {0x42}, {0x00, 0x42}},
        CodeCase{"TwoAlikeStayLiteral", {0xFF, 0xFF}, {0x01, 0xFF, 0xFF}},
        CodeCase{"ThreeAlikeAreARun", {0x00, 0x00, 0x00}, {0x80, 0x00}},
        CodeCase{"LiteralThenRunThenLiteral",
                 {0x01, 0x02, 0x07, 0x07, 0x07, 0x07, 0x03},
                 {0x01, 0x01, 0x02, 0x81, 0x07, 0x00, 0x03}},
        CodeCase{"TwoAlikeInsideALiteral", {0x01, 0x05, 0x05, 0x02}, {0x03, 0x01, 0x05, 0x05, 0x02}},
        CodeCase{"RunsOfTwoValuesBackToBack", {0xAA, 0xAA, 0xAA, 0x55, 0x55, 0x55}, {0x80, 0xAA, 0x80, 0x55}},
        // The worked example of docs/rle.md.
        CodeCase{"RunThenLiteralEndingInAPair",
                 {0x05, 0x05, 0x05, 0x05, 0x05, 0xAA, 0x12, 0x34, 0x00, 0x00},
                 {0x82, 0x05, 0x04, 0xAA, 0x12, 0x34, 0x00, 0x00}},
        CodeCase{"TheLongestRun", Repeated(130, 0xFF), {0xFF, 0xFF}},
        CodeCase{"OnePastTheLongestRun", Repeated(131, 0xFF), {0xFF, 0xFF, 0x00, 0xFF}},
        CodeCase{"TwoPastTheLongestRun", Repeated(132, 0xFF), {0xFF, 0xFF, 0x01, 0xFF, 0xFF}},
        CodeCase{"ThreePastTheLongestRun", Repeated(133, 0xFF), {0xFF, 0xFF, 0x80, 0xFF}},
        CodeCase{"TheLongestLiteral", Counting(128), Joined({0x7F}, Counting(128))},
        CodeCase{"OnePastTheLongestLiteral", Counting(129), Joined(Joined({0x7F}, Counting(128)), {0x00, 0x80})}),
    [](const auto& named) { return std::string(named.param.what); });

// Bytes of runs and noise as pictures give them: runs of any length, of few
// values, between bytes of any value.
Bytes PictureLikeBytes(std::mt19937& random) {
  // Up to 39 parts of up to 299 bytes each, so an input may be empty. A run part is 0x00 half the
  // time and any value otherwise. A noise part holds values 0 to 3, so alike neighbours are
  // common.
  Bytes bytes;
  const std::size_t parts = random() % 40;
  for (std::size_t part = 0; part < parts; ++part) {
    const std::size_t length = random() % 300;
    if (random() % 2) {
      bytes.insert(bytes.end(), length, static_cast<std::uint8_t>(random() % 2 ? 0x00 : random()));
    } else {
      for (std::size_t i = 0; i < length; ++i) bytes.push_back(static_cast<std::uint8_t>(random() % 4));
    }
  }
  return bytes;
}

// Whatever the bytes, they decode to themselves, and they grow by at most
// one control byte in 128.
TEST(RleRoundTrip, AnyBytesComeBackAndGrowByAtMostOneIn128) {
  // The inputs cover each extreme. Counting bytes are all literals and zeros form long runs. 910
  // bytes of 0x11 are exactly seven longest runs, and 640 counting bytes are exactly five longest
  // literals.
  std::vector<Bytes> inputs = {Counting(1000), Repeated(1000, 0), Repeated(130 * 7, 0x11), Counting(128 * 5)};
  // Pairs of alike bytes, which stay literal: the worst case.
  Bytes pairs;
  // 500 pairs in which each value differs from the next, even after i wraps past 255, so no run of
  // three ever forms.
  for (int i = 0; i < 500; ++i) pairs.insert(pairs.end(), 2, static_cast<std::uint8_t>(i));
  inputs.push_back(pairs);
  // A fixed seed makes the random inputs the same on every run.
  std::mt19937 random(20261215);
  for (int i = 0; i < 300; ++i) inputs.push_back(PictureLikeBytes(random));
  for (const Bytes& plain : inputs) {
    const Bytes coded = RleEncode(plain);
    EXPECT_LE(coded.size(), RleMostCodedSize(plain.size())) << plain.size();
    const RleDecoded decoded = RleDecode(coded, plain.size());
    ASSERT_TRUE(decoded.bytes.has_value()) << decoded.problem;
    EXPECT_EQ(*decoded.bytes, plain);
  }
  // Counting bytes and pairs both reach the bound exactly. 1000 bytes need eight literals, seven
  // of 128 and one of 104, and so eight control bytes.
  EXPECT_EQ(RleEncode(Counting(1000)).size(), RleMostCodedSize(1000));
  EXPECT_EQ(RleEncode(pairs).size(), RleMostCodedSize(pairs.size()));
  EXPECT_EQ(RleEncode(Repeated(1000, 0)).size(), 16u);  // 7 runs of 130 and one of 90
}

// Each problem names the offset of the control byte whose literal or run cannot be completed, or
// goes past the cap. In the last case, two runs of three make 6 bytes, one more than 5, and the
// second run's control sits at byte 2.
TEST(RleDecode, RefusesACodeCutShortOrTooLong) {
  const struct {
    Bytes coded;
    std::uint64_t most;
    std::string problem;
  } cases[] = {
      {{0x80}, 100, "the code ends inside a run at byte 0"},
      {{0x00, 0x01, 0x02, 0x07}, 100, "the code ends inside a literal at byte 2"},
      {{0x03, 0x01}, 100, "the code ends inside a literal at byte 0"},
      {{0xFF, 0x00}, 129, "the code makes more than 129 bytes at byte 0"},
      {{0x80, 0x01, 0x80, 0x01}, 5, "the code makes more than 5 bytes at byte 2"},
  };
  for (const auto& c : cases) {
    const RleDecoded decoded = RleDecode(c.coded, c.most);
    // A refused code yields no bytes at all, only the problem text.
    EXPECT_FALSE(decoded.bytes.has_value());
    EXPECT_EQ(decoded.problem, c.problem);
  }
}

// 542 of 1024 is 52.93%, shown as 52.9%, and 15 of 16 is 93.75%, shown as 93.8%. A code larger
// than its plain bytes goes past 100%. Zero of zero is 0%, with no tenths.
TEST(RleRatio, IsTheCodedShareInTenthsOfAPercent) {
  EXPECT_EQ(RleRatioText(1024, 542), "52.9%");
  EXPECT_EQ(RleRatioText(16, 15), "93.8%");
  EXPECT_EQ(RleRatioText(128, 129), "100.8%");
  EXPECT_EQ(RleRatioText(0, 0), "0%");
}

// The shipped decoder, compiled as C and C++, decodes every form's coded
// array to the bytes of the same form uncoded: whole, and a band of 7 bytes
// at a time.
TEST(RleHeader, DecodesEveryFormToItsPlainBytes) {
  TempFolder folder;
  // A random 37 by 24 drawing, and a blank 300 by 16 one whose bytes code as long runs.
  const std::string source = folder.Write("p.bmp", MakeBmp(RandomDrawing(37, 24, 11)));
  const std::string band = folder.Write("band.bmp", MakeBmp(testing::BlankDrawing(300, 16)));
  // STRIXEL_SOURCE_DIR joins the string literal, so the program includes the decoder from the
  // source tree.
  std::string program = "#include <stdio.h>\n#include \"" STRIXEL_SOURCE_DIR "/converter/decoder/strixel_rle.h\"\n";
  std::string calls;
  std::string expected;
  int index = 0;
  // Every byte form is written for both pictures, as a flat array and as a --2d one. The names a0,
  // a1 and onward keep the headers apart, with c and p suffixes for the coded and plain versions.
  for (const ByteForm& bytes : EveryByteForm()) {
    for (const char* array : {"", "--2d"}) {
      for (const std::string& picture : {source, band}) {
        const std::string name = "a" + std::to_string(index++);
        // uint8_t is set for every header because Compare takes the code as const uint8_t*.
        std::vector<std::string> form = {"--type", "uint8_t"};
        if (*array) form.push_back(array);
        // Columns need no option, so only the rows layout adds one; each flag the form holds adds
        // its own option.
        if (bytes.layout == ByteLayout::Rows) form.insert(form.end(), {"--layout", "rows"});
        if (bytes.columnOrder) form.push_back("--column-order");
        if (bytes.msbFirst) form.push_back("--msb-first");
        if (bytes.invert) form.push_back("--invert");
        for (const bool coded : {false, true}) {
          std::vector<std::string> arguments = form;
          const std::string header = name + (coded ? "c" : "p");
          // --name sets the prefix that the Compare call below relies on, as aNc, aNp and
          // aNc_SIZE.
          arguments.insert(arguments.end(), {"-q", "--name", header, picture, folder.Path(header + ".h")});
          if (coded) arguments.insert(arguments.begin(), {"--compress", "rle"});
          const auto run = testing::RunCli(arguments);
          ASSERT_EQ(run.exitCode, 0) << run.err;
          program += "#include \"" + header + ".h\"\n";
        }
        // The plain array is cast because with --2d it is an array of rows; sizeof still counts
        // all of its bytes. aNc_SIZE, from the coded header, is the size the code must decode to.
        calls += "  Compare(\"" + name + "\", " + name + "c, sizeof " + name + "c, (const unsigned char*)" + name +
                 "p, sizeof " + name + "p, " + name + "c_SIZE);\n";
        expected += name + ": same\n";
      }
    }
  }
  // Compare decodes the code whole into one buffer. It also decodes it into another, 7 bytes at a
  // time, through strixel_rle_begin and strixel_rle_next, until next returns 0. 'same' needs both
  // counts and the announced size to equal the plain size, and every byte to match.
  program += R"c(
static unsigned char whole[4096], banded[4096];
static void Compare(const char* name, const uint8_t* code, size_t codeSize, const unsigned char* plain,
                    size_t plainSize, size_t decodedSize) {
  strixel_rle_state state;
  size_t got, at = 0, i;
  got = strixel_rle_decode(code, codeSize, whole, sizeof whole);
  strixel_rle_begin(&state, code, codeSize);
  while ((i = strixel_rle_next(&state, banded + at, 7)) != 0) at += i;
  for (i = 0; i < plainSize && got == plainSize && at == plainSize && decodedSize == plainSize; ++i) {
    if (whole[i] != plain[i] || banded[i] != plain[i]) break;
  }
  printf("%s: %s\n", name, i == plainSize && got == plainSize && at == plainSize ? "same" : "differs");
}
int main(void) {
)c" + calls + "  return 0;\n}\n";
  // Compiles and runs the program both as C99 and as C++11; the printed lines must equal expected
  // exactly.
  testing::ExpectCompiledOutput(folder, program, {"c99", "c++11"}, expected);
}

// A 32 x 16 animation of six frames: a box that moves and grows over a
// striped ground, drawn with each disposal in turn.
Bytes MovingBox() {
  // Palette index 0 is white and index 1 is black. Each frame moves 3 pixels right, steps its top
  // through 0 to 2, and grows from 6 by 8. The largest frame reaches x = 26 and y = 12, which
  // stays inside 32 by 16.
  intake::testing::GifPicture gif{32, 16, {{255, 255, 255}, {0, 0, 0}}, {}};
  for (std::uint32_t step = 0; step < 6; ++step) {
    intake::testing::GifFrame frame;
    frame.left = step * 3;
    frame.top = step % 3;
    frame.width = 6 + step;
    frame.height = 8 + step % 4;
    for (std::uint32_t y = 0; y < frame.height; ++y) {
      // A pixel is 1 where x + y * step is a multiple of 3, so frame 0 has vertical stripes and
      // later frames slant them.
      for (std::uint32_t x = 0; x < frame.width; ++x) frame.indices.push_back((x + y * step) % 3 == 0 ? 1 : 0);
    }
    frame.disposal = static_cast<int>(step % 4);
    frame.delay = static_cast<int>(step * 5);
    gif.frames.push_back(frame);
  }
  return intake::testing::EncodeGif(gif);
}

// The shipped decoder, compiled as C and C++, decodes each frame and tile
// of a coded array of several, by its offsets, to that picture's plain
// bytes, and the whole code, 7 bytes at a time, to all of them.
TEST(RleHeader, DecodesEachFrameAndTileToItsPlainBytes) {
  TempFolder folder;
  const std::string gif = folder.Write("box.gif", MovingBox());
  const std::string sheet = folder.Write("sheet.bmp", MakeBmp(RandomDrawing(48, 32, 5)));
  // Frames of the GIF and tiles of a 48 by 32 sheet, in several byte forms; each entry ends with
  // its source file.
  const std::vector<std::vector<std::string>> sources = {
      {"--frames", "all", gif},
      {"--frames", "2-4", "--layout", "rows", gif},
      {"--frames", "all", "--2d", "--column-order", gif},
      {"--tiles", "16x8", sheet},
      {"--tiles", "8x16", "--skip-empty", "--msb-first", sheet},
      {"--tiles", "12x8", "--layout", "rows", "--invert", sheet},
  };
  std::string program = "#include <stdio.h>\n#include \"" STRIXEL_SOURCE_DIR "/converter/decoder/strixel_rle.h\"\n";
  std::string calls;
  std::string expected;
  for (std::size_t index = 0; index < sources.size(); ++index) {
    const std::string name = "s" + std::to_string(index);
    for (const bool coded : {false, true}) {
      std::vector<std::string> arguments = sources[index];
      const std::string header = name + (coded ? "c" : "p");
      // Inserting before end() - 1 keeps the source file after the shared options; the output path
      // is then appended last.
      arguments.insert(arguments.end() - 1, {"-q", "--sizes", "--type", "uint8_t", "--name", header});
      arguments.push_back(folder.Path(header + ".h"));
      if (coded) arguments.insert(arguments.begin(), {"--compress", "rle"});
      const auto run = testing::RunCli(arguments);
      ASSERT_EQ(run.exitCode, 0) << run.err;
      program += "#include \"" + header + ".h\"\n";
    }
    // The count macro takes its name from how the pictures were cut, into frames or into tiles.
    const std::string count = sources[index][0] == "--frames" ? "_FRAME_COUNT" : "_TILE_COUNT";
    calls += "  Compare(\"" + name + "\", " + name + "c, sizeof " + name + "c, " + name + "c_offsets, " + name + "c" +
             count + ", (const unsigned char*)" + name + "p, sizeof " + name + "p, " + name + "c_SIZE);\n";
    expected += name + ": same\n";
  }
  // Compare reads offsets[count], so the table has count + 1 entries, and the last must equal the
  // code's size. The plain array must hold count pictures of pictureSize bytes, where sNc_SIZE is
  // taken as one picture's size. Each picture is then decoded alone by its offset, and the whole
  // code 7 bytes at a time.
  program += R"c(
static unsigned char one[4096], all[16384];
static void Compare(const char* name, const uint8_t* code, size_t codeSize, const unsigned long* offsets, size_t count,
                    const unsigned char* plain, size_t plainSize, size_t pictureSize) {
  strixel_rle_state state;
  size_t picture, i, at = 0, same = count * pictureSize == plainSize && offsets[count] == codeSize;
  for (picture = 0; picture < count && same; ++picture) {
    same = strixel_rle_decode_picture(code, offsets, picture, one, sizeof one) == pictureSize;
    for (i = 0; i < pictureSize && same; ++i) same = one[i] == plain[picture * pictureSize + i];
  }
  strixel_rle_begin(&state, code, codeSize);
  while ((i = strixel_rle_next(&state, all + at, 7)) != 0) at += i;
  for (i = 0; i < plainSize && same; ++i) same = all[i] == plain[i];
  printf("%s: %s\n", name, same && at == plainSize ? "same" : "differs");
}
int main(void) {
)c" + calls + "  return 0;\n}\n";
  testing::ExpectCompiledOutput(folder, program, {"c99", "c++11"}, expected);
}

// The first indented block after the line of the guide that holds
// `marker`, less its indent: a program that the guide shows whole.
std::string GuideBlockAfter(const std::string& marker) {
  // If the marker is missing, the test fails but still returns an empty block, since find from
  // npos finds nothing.
  const std::string guide = testing::ReadText(STRIXEL_SOURCE_DIR "/docs/guide.md");
  std::size_t at = guide.find(marker);
  EXPECT_NE(at, std::string::npos) << marker;
  // The block starts after a blank line that is followed by a line indented four spaces.
  at = guide.find("\n\n    ", at);
  std::string block;
  while (at != std::string::npos && at + 1 < guide.size()) {
    // at sits on a newline, so the first line read is the blank one, which adds an empty line;
    // blank lines inside the block are kept as well.
    const std::size_t lineStart = at + 1;
    const std::size_t lineEnd = guide.find('\n', lineStart);
    const std::string line = guide.substr(lineStart, lineEnd - lineStart);
    // The first non-blank line without the four-space indent ends the block. A last line with no
    // newline ends it through npos.
    if (!line.empty() && !line.starts_with("    ")) break;
    block += (line.empty() ? line : line.substr(4)) + "\n";
    at = lineEnd;
  }
  return block;
}

// The guide's loop that plays the bouncing ball page by page, compiled as
// C99 and C++ and run on a display that keeps every page written: after
// each frame, at its wait, the display shows the frame written uncoded.
// The checked decoder takes only a table that rises within the code, and an
// index below the count; the one it takes decodes as the unchecked one does.
TEST(RleHeader, TheCheckedPictureDecoderRefusesATableThatLies) {
  // Each refused call returns 0 and leaves out[0] at its zeroed value. The good table decodes
  // picture 0 to four 7s and picture 1 to bytes starting with 1. The backwards table falls from 5
  // to 2, and the last table ends at 9, past the 7 bytes of code.
  TempFolder folder;
  const std::string program = "#include <stdio.h>\n#include \"" STRIXEL_SOURCE_DIR R"(/converter/decoder/strixel_rle.h"
/* Two pictures of 4 bytes: a run of four 7s, then 1, 2, 3, 4 as literals. */
static const unsigned char code[] = {0x81, 7, 3, 1, 2, 3, 4};
static void Try(const char* what, const unsigned long* offsets, size_t count, size_t index) {
  unsigned char out[8] = {0};
  size_t n = strixel_rle_decode_picture_checked(code, sizeof code, offsets, count, index, out, sizeof out);
  printf("%s: %u %u\n", what, (unsigned)n, (unsigned)out[0]);
}
int main(void) {
  static const unsigned long good[] = {0, 2, 7}, backwards[] = {0, 5, 2}, past[] = {0, 2, 9};
  Try("first", good, 2, 0);
  Try("second", good, 2, 1);
  Try("past the count", good, 2, 2);
  Try("backwards", backwards, 2, 1);
  Try("past the code", past, 2, 1);
  return 0;
}
)";
  testing::ExpectCompiledOutput(folder, program, {"c99", "c++11"},
                                "first: 4 7\nsecond: 4 1\npast the count: 0 0\nbackwards: 0 0\npast the code: 0 0\n");
}

TEST(RleHeader, TheGuidesLoopPlaysEachFrameOfTheAnimation) {
  TempFolder folder;
  // The guide's program is written as play.c and included whole in the test program below. That
  // program defines the display_write_page and wait_ms that the guide's loop calls.
  folder.Write("play.c", GuideBlockAfter("The firmware gives `display_write_page`"));
  // A copy of the decoder header is placed beside play.c in the folder.
  folder.Write("strixel_rle.h", testing::ReadText(STRIXEL_SOURCE_DIR "/converter/decoder/strixel_rle.h"));
  const std::string gif = STRIXEL_SOURCE_DIR "/docs/examples/bounce.gif";
  // Without --name the coded array takes the name bounce from its output file, which bounce_HEIGHT
  // and bounce_WIDTH below rely on. The plain frames are named bounce_plain for the comparison.
  const auto coded = testing::RunCli(
      {"-q", "--frames", "all", "--compress", "rle", "--sizes", "--type", "uint8_t", gif, folder.Path("bounce.h")});
  ASSERT_EQ(coded.exitCode, 0) << coded.err;
  const auto plain = testing::RunCli(
      {"-q", "--frames", "all", "--type", "uint8_t", "--name", "bounce_plain", gif, folder.Path("bounce_plain.h")});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  // screen holds one row of bounce_WIDTH bytes for each 8-pixel page, the order in which the plain
  // frames store their bytes. Each wait_ms compares the whole screen with the next plain frame and
  // only then counts it, so a frame must be fully written before its wait.
  const std::string program = R"c(#include <stdio.h>
#include "play.c"
#include "bounce_plain.h"
static unsigned char screen[bounce_HEIGHT / 8][bounce_WIDTH];
static size_t frames_shown;
void display_write_page(unsigned char page, const unsigned char *bytes, size_t width) {
  size_t x;
  for (x = 0; x < width && page < bounce_HEIGHT / 8; ++x) screen[page][x] = bytes[x];
}
void wait_ms(unsigned long ms) {
  size_t at, same = 1;
  for (at = 0; at < sizeof screen; ++at) same = same && screen[at / bounce_WIDTH][at % bounce_WIDTH] == bounce_plain[frames_shown][at];
  printf("frame %u: %s, %lu ms\n", (unsigned)frames_shown, same ? "shown" : "wrong", ms);
  ++frames_shown;
}
int main(void) {
  play_bounce();
  return 0;
}
)c";
  std::string expected;
  // The example animation is expected to play eight frames, each followed by an 80 ms wait.
  for (int frame = 0; frame < 8; ++frame) expected += "frame " + std::to_string(frame) + ": shown, 80 ms\n";
  testing::ExpectCompiledOutput(folder, program, {"c99", "c++11"}, expected);
}

}  // namespace
}  // namespace strixel
