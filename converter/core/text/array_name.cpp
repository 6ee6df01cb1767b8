#include "array_name.h"

#include "c_names.h"
#include "path_rules.h"

namespace strixel {

std::string DeriveArrayName(std::string_view destination, std::string_view separators) {
  const std::string_view name = paths::FileNamePart(destination, separators);
  std::string arrayName(name.substr(0, name.rfind('.')));
  // A file name may hold a line end; a name that goes into code may not.
  for (char& c : arrayName) {
    if (cnames::HasControlByte(std::string_view(&c, 1))) c = '_';
  }
  return arrayName;
}

}  // namespace strixel
