/*
 * Answers questions from the kPictureKinds table: the names of a kind, the kind a path's extension
 * names, and the open dialog's filter built in table order.
 */
#include "picture_kind.h"

#include <algorithm>

#include "path_rules.h"

namespace strixel {
namespace {

// Lengths must match, and only ASCII A to Z is folded. The second text must already be lower case,
// so "BMP" matches "bmp".
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
  return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b; });
}

}  // namespace

const PictureKindName& NameOf(PictureKind kind) {
  for (const PictureKindName& name : kPictureKinds) {
    if (name.kind == kind) return name;
  }
  // A kind missing from the table falls back to the first entry.
  return kPictureKinds[0];
}

std::optional<PictureKind> PictureKindFromFileName(std::string_view path) {
  const std::string_view name = paths::FileNamePart(path);
  const auto dot = name.rfind('.');
  // Only the text after the last dot counts: "pic.tar.bmp" gives "bmp", and "pic." gives an empty
  // extension that matches nothing.
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view extension = name.substr(dot + 1);
  for (const PictureKindName& kind : kPictureKinds) {
    if (EqualsIgnoringCase(extension, kind.extension)) return kind.kind;
  }
  return std::nullopt;
}

std::string PictureFileFilter() {
  std::string all = "All|";
  std::string each;
  for (const PictureKindName& kind : kPictureKinds) {
    const std::string pattern = "*." + std::string(kind.extension);
    // The first entry, found by its address, gets no separator, which gives "All|*.bmp;*.ico;...".
    all += (&kind == kPictureKinds ? "" : ";") + pattern;
    each += "|" + std::string(kind.listName) + "|" + pattern;
  }
  return all + each;
}

}  // namespace strixel
