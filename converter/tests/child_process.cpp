/*
 * Runs shell commands and in-process work for the tests and collects what they produce. RunProgram
 * reads a command's standard output through popen until end of file, then takes its exit code from
 * pclose. RunUnderLimit forks, lowers one resource limit in the child only, and carries the
 * child's returned text back through a pipe. Quoted builds the single-quoted words those commands
 * are made of.
 */
#include "child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace strixel::testing {

ProgramRun RunProgram(const std::string& command) {
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  while (const std::size_t count = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, count);
  const int status = pclose(pipe);
  // A command ended by a signal leaves exitCode at -1, the same value a failed popen leaves.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string RunUnderLimit(int resource, rlim_t limit, const std::function<std::string()>& work) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const rlimit bound{limit, limit};
    setrlimit(resource, &bound);
    const std::string said = work();
    if (write(pipeEnds[1], said.data(), said.size()) < 0) _exit(2);
    _exit(0);
  }
  close(pipeEnds[1]);
  std::string said;
  char buffer[256];
  for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    said.append(buffer, static_cast<std::size_t>(count));
  }
  close(pipeEnds[0]);
  int status = 0;
  // When fork fails, the read end sees end of file at once because its only write end is already
  // closed, so the loop above ends before this check.
  if (child < 0 || waitpid(child, &status, 0) != child) return "no child";
  if (!WIFEXITED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return said;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  // Each quote closes the quoting, adds an escaped quote and reopens it, so it's becomes
  // 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace strixel::testing
