// The page's deferred packages lie in its packages/ folder, fetched by URL (the package cache
// reads local files and http(s) URLs; a path relative to the page is neither).
#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/packages/deferred_packages.h"

namespace engine {

std::string PlatformDeferredSource() {
  char* text = reinterpret_cast<char*>(EM_ASM_INT({
    var s = new URL('packages/', location.href).href;
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
  }));
  std::string source = text ? text : "";
  std::free(text);
  return source;
}

}  // namespace engine
