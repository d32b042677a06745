#include "platform/core/SingleInstance.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"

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

bool TrackInstance(const std::type_info& manager, void (*reset)(), bool (*isNull)()) {
  return ProcessState::Register(ReadableName(manager) + "::instance", ProcessState::Lifetime::Run, reset,
                                isNull);
}

void SetMissingInstanceFatal(bool fatal) {
  missingIsFatal = fatal;
}

bool MissingInstanceFatal() {
  return missingIsFatal;
}

namespace {
// Set by the game scene's last build step on every build: reset, not checked.
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "missing managers fatal", ProcessState::Lifetime::Run, [] { missingIsFatal = false; });
}  // namespace
