/*
 * Loads the picture intake module on POSIX systems by looking in the running program's own folder
 * and asking the module's entry point for its function table. FindIntake makes the first attempt
 * and keeps its result, success or failure, in function-local statics, so the module is searched
 * for and loaded at most once per process.
 */
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include "intake_finder.h"
#include "path_rules.h"

namespace strixel {
namespace {

// Where the module stands beside the program: installed, and in a build
// tree, where each program that loads it says where it is built.
constexpr const char* kModulePlaces[] = {STRIXEL_INSTALLED_INTAKE_MODULE, STRIXEL_BUILT_INTAKE_MODULE};
constexpr const char kEntryPoint[] = "strixel_intake_functions";

std::string ProgramFolder() {
  char path[PATH_MAX];
  // readlink does not end the path with a null byte, so one byte is kept spare and the returned
  // length bounds the path.
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  // When the link cannot be read, the current folder stands in for the program's.
  if (length <= 0) return ".";
  return std::string(paths::FolderPart(std::string_view(path, static_cast<std::size_t>(length))));
}

const StrixelIntakeFunctions* Load(std::string& problem) {
  const std::string folder = ProgramFolder();
  for (const char* place : kModulePlaces) {
    const std::string path = folder + "/" + place;
    // A place that cannot be read is skipped, so a build tree without the installed module falls
    // through to the built one.
    if (::access(path.c_str(), R_OK) != 0) continue;
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      problem = std::string("the picture intake module cannot be loaded: ") + ::dlerror();
      return nullptr;
    }
    using Entry = const StrixelIntakeFunctions* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(module, kEntryPoint));
    const StrixelIntakeFunctions* functions = entry != nullptr ? entry() : nullptr;
    if (functions == nullptr || functions->version != kStrixelIntakeVersion) {
      problem = "the picture intake module " + path + " is of another version";
      return nullptr;
    }
    // The module stays loaded until the program ends.
    return functions;
  }
  problem = "the picture intake module is not installed beside the program";
  return nullptr;
}

}  // namespace

const StrixelIntakeFunctions* FindIntake(std::string& problem) {
  static std::string loadProblem;
  // Both statics are set only on the first call, and every later call sees the same table or the
  // same problem.
  static const StrixelIntakeFunctions* const functions = Load(loadProblem);
  if (functions == nullptr) problem = loadProblem;
  return functions;
}

}  // namespace strixel
