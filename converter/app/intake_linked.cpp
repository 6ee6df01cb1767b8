#include "intake_finder.h"

namespace strixel {

// Linked in, for the tests, which call the command line in their own process.
const StrixelIntakeFunctions* FindIntake(std::string&) { return strixel_intake_functions(); }

}  // namespace strixel
