#include "profiles.h"

#include <algorithm>

namespace strixel {
namespace {

constexpr ByteForm kColumns{};
constexpr ByteForm kRowsLeftInBit0{ByteLayout::Rows, false, false, false};
constexpr ByteForm kRowsLeftInBit7{ByteLayout::Rows, false, true, false};

// The types are those of each library's own examples. u8g2 and Adafruit GFX
// declare their pictures "unsigned char", which needs no header on the small
// processors they run on; framebuf's buffers and an SSD1306's memory are
// bytes, uint8_t, which brings its include. None is plain char: values above
// 0x7F narrow in C++ and overflow in C where char is signed.
constexpr Profile kProfiles[] = {
    {"u8g2-xbm", "u8g2 drawXBM", kRowsLeftInBit0, "unsigned char", "U8X8_PROGMEM", true},
    {"u8g2-bitmap", "u8g2 drawBitmap", kRowsLeftInBit7, "unsigned char", "U8X8_PROGMEM", true},
    {"adafruit-bitmap", "Adafruit GFX drawBitmap", kRowsLeftInBit7, "unsigned char", "PROGMEM", true},
    {"framebuf-mono-vlsb", "MicroPython framebuf MONO_VLSB", kColumns, "uint8_t", "", true},
    {"framebuf-mono-hlsb", "MicroPython framebuf MONO_HLSB", kRowsLeftInBit7, "uint8_t", "", true},
    {"framebuf-mono-hmsb", "MicroPython framebuf MONO_HMSB", kRowsLeftInBit0, "uint8_t", "", true},
    {"ssd1306", "an SSD1306's memory, sent as it is", kColumns, "uint8_t", "", true},
    // X bitmaps name their own sizes, so no size defines of ours.
    {"xbm", "an X bitmap file", kRowsLeftInBit0, "unsigned char", "", false, DeclarationStyle::Xbm},
};

}  // namespace

std::span<const Profile> Profiles() { return kProfiles; }

const Profile* FindProfile(std::string_view name) {
  const auto found =
      std::find_if(std::begin(kProfiles), std::end(kProfiles), [name](const Profile& p) { return p.name == name; });
  return found == std::end(kProfiles) ? nullptr : &*found;
}

void ApplyProfile(const Profile& profile, DeclarationForm& form) {
  form.bytes = profile.bytes;
  form.type = std::string(profile.type);
  form.attribute = std::string(profile.attribute);
  form.sizes = profile.sizes;
  form.style = profile.style;
  // An X bitmap is a Unix text file.
  if (profile.style == DeclarationStyle::Xbm) form.lineFeeds = true;
}

std::vector<std::string_view> ProfilesOf(const ByteForm& bytes) {
  std::vector<std::string_view> names;
  for (const Profile& profile : kProfiles) {
    if (profile.bytes == bytes) names.push_back(profile.name);
  }
  return names;
}

}  // namespace strixel
