#pragma once

#include <string>
#include <vector>

// Pictures as the tests of both tools draw them.
namespace drawings {

// Rows of '#' (black) and '.' (white), top row first.
using Drawing = std::vector<std::string>;

}  // namespace drawings
