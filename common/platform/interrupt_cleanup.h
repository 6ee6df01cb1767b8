#pragma once

#include <string>

// An interrupt (SIGINT, SIGTERM, SIGHUP and their kin elsewhere) must not
// leave the temporary file of a half-written destination behind, in either
// tool. File replacement registers the file here for as long as it exists
// under its temporary name; a program that replaces files installs one of
// the two handlers below before it does.
namespace platform {

void RegisterTemporaryFile(const std::string& path);
void ForgetTemporaryFile();

// For a command line, or a window that writes its files between events: an
// interrupt removes the temporary file and ends the process as the signal
// would have.
void EndProcessOnInterrupt();

// For an event loop: an interrupt removes the temporary file and writes the
// signal's number, one byte, to the descriptor returned (-1 when it cannot be
// had). The loop stops its work, then calls EndAsInterrupted() with it.
int NotifyOnInterrupt();
[[noreturn]] void EndAsInterrupted(int signalNumber);

}  // namespace platform
