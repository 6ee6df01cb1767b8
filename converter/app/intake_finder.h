#pragma once

#include <string>

#include "intake_module.h"

namespace strixel {

// The picture intake's functions, or nothing, and why in `problem`. The
// program finds them in the module beside it; the tests have them linked in.
const StrixelIntakeFunctions* FindIntake(std::string& problem);

}  // namespace strixel
