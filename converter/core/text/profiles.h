#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "declaration_layout.h"

namespace strixel {

// Everything one display library needs of a declaration, under the name a
// user knows, so that nobody has to learn its bit order. The command line
// and the windows both read this one table.
struct Profile {
  std::string_view name;
  std::string_view library;  // what draws the bytes, for the help texts
  ByteForm bytes;
  std::string_view type;
  std::string_view attribute;  // the library's flash macro, or nothing
  bool sizes = false;
  DeclarationStyle style = DeclarationStyle::Array;
};

// In the order in which they are listed.
std::span<const Profile> Profiles();

const Profile* FindProfile(std::string_view name);

// The profile's part of the form; what it does not set stays as it was.
void ApplyProfile(const Profile& profile, DeclarationForm& form);

// The names of the profiles that write these bytes, in the table's order.
std::vector<std::string_view> ProfilesOf(const ByteForm& bytes);

}  // namespace strixel
