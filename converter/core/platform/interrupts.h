#pragma once

#include "interrupt_cleanup.h"

namespace strixel {

// The converter's programs take interrupts as both tools do: the temporary
// file of a half-written destination goes with the process.
using platform::EndAsInterrupted;
using platform::EndProcessOnInterrupt;
using platform::NotifyOnInterrupt;

}  // namespace strixel
