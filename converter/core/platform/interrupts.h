#pragma once

#include <string>

namespace strixel {

// An interrupt (SIGINT, SIGTERM, SIGHUP and their kin elsewhere) must not
// leave the temporary file of a half-written destination behind. File
// replacement registers the file here for as long as it exists under its
// temporary name.
void RegisterTemporaryFile(const std::string& path);
void ForgetTemporaryFile();

// For a command line: an interrupt removes the temporary file and ends the
// process as the signal would have.
void EndProcessOnInterrupt();

// For an event loop: an interrupt removes the temporary file and writes the
// signal's number, one byte, to the descriptor returned (-1 when it cannot be
// had). The loop stops its work, then calls EndAsInterrupted() with it.
int NotifyOnInterrupt();
[[noreturn]] void EndAsInterrupted(int signalNumber);

}  // namespace strixel
