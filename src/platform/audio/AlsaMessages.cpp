#include "platform/audio/AlsaMessages.h"

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace {
#if !defined(__EMSCRIPTEN__)
// snd_lib_error_handler_t: (file, line, function, err, fmt, ...).
void DropMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                 const char* /*fmt*/, ...) {}
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetHandler = int (*)(ErrorHandler);
#endif
}  // namespace

void AlsaMessages::Silence() {
#if !defined(__EMSCRIPTEN__)
  // Kept open for the process: SDL opens the same library later and shares its handler.
  static void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (library == nullptr) return;
  if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) set(DropMessage);
#endif
}
