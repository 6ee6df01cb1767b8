#include "picture_kind.h"

#include <algorithm>

#include "path_rules.h"

namespace strixel {
namespace {

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
  return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b; });
}

}  // namespace

std::optional<PictureKind> PictureKindFromFileName(std::string_view path) {
  const std::string_view name = paths::FileNamePart(path);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view extension = name.substr(dot + 1);
  if (EqualsIgnoringCase(extension, "bmp")) return PictureKind::Bitmap;
  if (EqualsIgnoringCase(extension, "ico")) return PictureKind::Icon;
  if (EqualsIgnoringCase(extension, "wmf")) return PictureKind::Metafile;
  if (EqualsIgnoringCase(extension, "emf")) return PictureKind::EnhancedMetafile;
  return std::nullopt;
}

}  // namespace strixel
