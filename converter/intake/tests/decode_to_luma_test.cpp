#include <gtest/gtest.h>

#include "decoding.h"

namespace strixel::intake {
namespace {

using testing::Bytes;
using testing::RefusalOf;
using testing::ToBytes;

struct Prefix {
  std::string bytes;
  std::optional<PictureFormat> format;
};

TEST(RecogniseFormat, TellsFormatsByTheirFirstBytesOnly) {
  const std::vector<Prefix> cases = {
      {std::string("\x89PNG\r\n\x1A\n", 8), PictureFormat::Png},
      {"\x89PNG\r\n", std::nullopt},  // cut short
      {"GIF87a", PictureFormat::Gif},
      {"GIF89a", PictureFormat::Gif},
      {"GIF90a", std::nullopt},
      {"\xFF\xD8\xFF", PictureFormat::Jpeg},
      {"\xFF\xD8", std::nullopt},
      {"P1\n", PictureFormat::Pnm},
      {"P4 ", PictureFormat::Pnm},
      {"P6\t", PictureFormat::Pnm},
      {"P7\n", std::nullopt},  // PAM, which is not taken
      {"P0\n", std::nullopt},
      {"P5x", std::nullopt},  // a word starting with P5, not a magic number
      {"P3", std::nullopt},
      {"BM", PictureFormat::Bmp},
      {"bm", std::nullopt},
      {"", std::nullopt},
      {"<svg>", std::nullopt},
  };
  for (const auto& [prefix, format] : cases) {
    EXPECT_EQ(RecogniseFormat(ToBytes(prefix)), format) << prefix;
  }
}

TEST(RecogniseFormat, AFileOfNoKnownFormatIsRefusedAsSuch) {
  const testing::Refusal expected{IntakeFailure::UnknownFormat, "not a PNG, GIF, JPEG, PNM or BMP picture"};
  EXPECT_EQ(RefusalOf(ToBytes("hello, world")), expected);
  EXPECT_EQ(RefusalOf(Bytes{}), expected);
  EXPECT_FALSE(RunIntake(ToBytes("hello"), {}).image.has_value());
}

TEST(DecodeToLuma, OnlyAGifHasLaterFrames) {
  IntakeOptions second;
  second.frame = 1;
  EXPECT_EQ(RefusalOf(ToBytes("P2\n1 1\n255\n7\n"), second),
            (testing::Refusal{IntakeFailure::NoSuchFrame, "the PNM has 1 frame, so there is no frame 1"}));
}

#if STRIXEL_MEMORY_LIMITS_HOLD
// A picture at the limit passes the size check; without the memory for its
// plane it is refused as such, not by a crash. A GIF of one pixel on a
// screen of 16384 x 16384 is a few bytes that need the whole plane.
TEST(DecodeToLuma, NoMemoryForThePlaneIsRefusedAsSuch) {
  const testing::GifFrame pixel{0, 0, 1, 1, {0}, {}, -1, 0, false};
  const Bytes gif = testing::EncodeGif({16384, 16384, {{0, 0, 0}, {255, 255, 255}}, {pixel}});
  EXPECT_EQ(testing::DecodedUnderMemoryLimit(gif, rlim_t{128} << 20),
            testing::Reported({IntakeFailure::NoMemory, "no memory for a picture of 16384 x 16384 pixels"}));
}
#endif

}  // namespace
}  // namespace strixel::intake
