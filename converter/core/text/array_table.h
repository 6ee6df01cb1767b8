#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "declaration_layout.h"

namespace strixel {

// The identifiers that a table named `tableName` declares: its count
// define, its entry type, its own type and the table itself.
std::vector<std::string> TableIdentifiers(std::string_view tableName);

// The table after the arrays of one header: "#define NAME_TABLE_COUNT n", the
// entry type NAME_entry, "typedef NAME_entry NAME_entries[NAME_TABLE_COUNT]"
// and "static const NAME_entries NAME_table" with an entry for each array, in order, written in the arrays' form: the
// same element type and attribute, and line ends. Each entry points at its array's first element and holds its element
// count; width and height where the form defines them (--sizes, the xbm profile), and the decoded size of a coded
// array.
std::string ArrayTableText(std::string_view tableName, const std::vector<std::string>& arrayNames,
                           const DeclarationForm& form);

}  // namespace strixel
