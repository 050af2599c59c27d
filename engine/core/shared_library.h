#pragma once
// A system library opened while the program runs rather than when it starts: for libraries that
// only some runs need (the HTTP client, the sound mixer) and that would otherwise be mapped and
// relocated, with everything they pull in, before the first frame of every run. The library stays
// loaded to the end of the process.
//
//   SharedLibrary lib("libcurl.so.4");
//   auto* init = lib.Function<CURL* (*)()>("curl_easy_init");  // null when missing
//   if (!lib.ok()) Log::Error(lib.error());
#include <string>

namespace engine {

class SharedLibrary {
 public:
  // Opens `soname` (found as the dynamic linker finds libraries); a failure is kept in `error`.
  explicit SharedLibrary(const char* soname);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // False once the library or any symbol asked for was missing.
  bool ok() const { return error_.empty(); }
  // "libcurl.so.4: cannot open shared object file...", or "... has no curl_easy_init".
  const std::string& error() const { return error_; }

  template <class Fn>
  Fn Function(const char* name) {
    return reinterpret_cast<Fn>(Symbol(name));
  }
  // Null (and the library no longer ok) when it is not open or has no such symbol.
  void* Symbol(const char* name);

 private:
  std::string soname_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace engine
