#include "platform/core/SingleInstance.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Log.h"

namespace {
// The class name as written in the source ("EffectCreator"), or the compiler's name for it when it
// cannot be demangled.
std::string ReadableName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
}  // namespace

namespace {
bool missingIsFatal = false;
}  // namespace

void ReportMissingInstance(std::string_view caller, const std::type_info& manager) {
  Log::Error(std::string(caller) + ": no " + ReadableName(manager) + " in the scene");
#ifdef FLOORSHOT_STRICT
  if (missingIsFatal) std::abort();
#endif
}

void SetMissingInstanceFatal(bool fatal) {
  missingIsFatal = fatal;
}

bool MissingInstanceFatal() {
  return missingIsFatal;
}
