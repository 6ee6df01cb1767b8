#include "array_name.h"

#include "path_rules.h"

namespace strixel {

std::string DeriveArrayName(std::string_view destination, std::string_view separators) {
  const std::string_view name = paths::FileNamePart(destination, separators);
  return std::string(name.substr(0, name.rfind('.')));
}

}  // namespace strixel
