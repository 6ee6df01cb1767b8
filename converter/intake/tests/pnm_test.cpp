#include "decoding.h"

namespace strixel::intake {
namespace {

using testing::Bytes;
using testing::Decoded;
using testing::Refusal;
using testing::RefusalOf;
using testing::ToBytes;

Bytes Raw(const std::string& header, const Bytes& samples) {
  Bytes file = ToBytes(header);
  file.insert(file.end(), samples.begin(), samples.end());
  return file;
}

struct PnmCase {
  const char* name;
  Bytes file;
  std::uint32_t width;
  std::vector<std::uint8_t> luma;
};

// In PBM 1 is black. Samples are scaled from maxval to 255 by rounding:
// 2 of 4 is 128, 0x00FF of 65535 is 1 (a shift would give 0).
TEST(Pnm, EveryKindGivesTheLumaOfItsSamples) {
  const std::vector<PnmCase> cases = {
      {"plain PBM", ToBytes("P1\n# a comment\n3 2\n1 0 1\n0 1 0\n"), 3, {0, 255, 0, 255, 0, 255}},
      {"raw PBM", Raw("P4\n3 2\n", {0xA0, 0x40}), 3, {0, 255, 0, 255, 0, 255}},
      {"plain PGM", ToBytes("P2\n3 1\n4\n0 2 4\n"), 3, {0, 128, 255}},
      {"raw PGM", Raw("P5\n2 1\n255\n", {7, 200}), 2, {7, 200}},
      {"raw PGM 16", Raw("P5\n2 1\n65535\n", {0x00, 0xFF, 0x80, 0x80}), 2, {1, 128}},
      {"plain PPM", ToBytes("P3\n2 1\n1000\n1000 0 0 0 0 1000\n"), 2, {76, 29}},
      {"raw PPM", Raw("P6\n2 1\n255\n", {255, 0, 0, 0, 255, 0}), 2, {76, 150}},
      {"raw PPM 16", Raw("P6\n1 1\n65535\n", {0xFF, 0xFF, 0, 0, 0, 0}), 1, {76}},
  };
  for (const auto& [name, file, width, luma] : cases) {
    const LumaImage image = Decoded(file);
    EXPECT_EQ(image.width, width) << name;
    EXPECT_EQ(image.luma, luma) << name;
  }
}

TEST(Pnm, DamagedFilesAreRefusedWithWhatIsWrong) {
  EXPECT_EQ(RefusalOf(Raw("P5\n4 4\n255\n", Bytes(15, 9))),
            (Refusal{IntakeFailure::Damaged, "a PNM file that ends inside its image data"}));
  EXPECT_EQ(RefusalOf(ToBytes("P2\n3 ")), (Refusal{IntakeFailure::Damaged, "a PNM file that ends inside its header"}));
  EXPECT_EQ(RefusalOf(ToBytes("P2\n3 1\n0\n0 0 0\n")),
            (Refusal{IntakeFailure::Damaged, "a damaged PNM file (maxval of input image is zero.)"}));
  IntakeOptions small;
  small.mostPixels = 1199;
  EXPECT_EQ(RefusalOf(Raw("P5\n40 30\n255\n", Bytes(1200, 0)), small),
            (Refusal{IntakeFailure::TooLarge, "40 x 30 pixels is more than the limit of 1199"}));
}

#if STRIXEL_MEMORY_LIMITS_HOLD
// Headers within the pixel limit over too little data: refused from the
// header, before the plane or a row is allocated, so the child's bounded
// address space never comes into it. Raw files store a fixed number of
// bytes; plain ones need at least one digit a sample.
TEST(Pnm, AFileTooShortForItsHeaderIsRefusedBeforeAnyRowIsAllocated) {
  const std::string endsInData =
      testing::Reported({IntakeFailure::Damaged, "a PNM file that ends inside its image data"});
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"raw PGM, header alone", ToBytes("P5 134000000 1 255\n")},
      {"raw PGM, one row short", Raw("P5\n40000 2000\n255\n", Bytes(40000 * 1999, 0))},
      {"raw PGM 16, one byte short", Raw("P5 60000000 1 65535\n", Bytes(1000, 0))},
      {"raw PPM", Raw("P6 40000000 1 255\n", Bytes(3000, 0))},
      {"raw PBM", Raw("P4 200000000 1\n", Bytes(100, 0))},
      {"plain PGM", ToBytes("P2 134000000 1 255\n0 0 0 0\n")},
      {"plain PPM", ToBytes("P3 40000000 1 255\n0 0 0\n")},
      {"plain PBM", ToBytes("P1 200000000 1\n0101010101\n")},
  };
  for (const auto& [name, file] : cases) {
    EXPECT_EQ(testing::DecodedUnderMemoryLimit(file, rlim_t{128} << 20), endsInData) << name;
  }
}
#endif

}  // namespace
}  // namespace strixel::intake
