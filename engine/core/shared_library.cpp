/*
 * Opens a library with dlopen and finds its symbols with dlsym, keeping the first failure as text.
 */
#include "engine/core/shared_library.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = why ? why : soname_ + ": cannot be opened";
  }
}

void* SharedLibrary::Symbol(const char* name) {
  if (!handle_) return nullptr;
  void* symbol = dlsym(handle_, name);
  // Later misses still return null but keep the first message.
  if (!symbol && error_.empty()) error_ = soname_ + " has no " + name;
  return symbol;
}

}  // namespace engine
