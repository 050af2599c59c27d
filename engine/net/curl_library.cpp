/*
 * Loads libcurl at run time and fills a table of function pointers, so callers use the library
 * through the returned CurlLibrary. The first Get does the work; later calls return the same table
 * or report the same failure.
 */
#include "engine/net/curl_library.h"

#include "engine/core/shared_library.h"

namespace engine {

const CurlLibrary* CurlLibrary::Get(std::string& error) {
  struct Loaded {
    SharedLibrary library{"libcurl.so.4"};
    CurlLibrary functions{};
    Loaded() {
      CurlLibrary& f = functions;
      // The member's own type gives the pointer its signature, so only the name string ties a
      // field to its symbol. A new function needs both a field and a line here.
      f.global_init = library.Function<decltype(f.global_init)>("curl_global_init");
      f.global_cleanup = library.Function<decltype(f.global_cleanup)>("curl_global_cleanup");
      f.multi_init = library.Function<decltype(f.multi_init)>("curl_multi_init");
      f.multi_cleanup = library.Function<decltype(f.multi_cleanup)>("curl_multi_cleanup");
      f.multi_wakeup = library.Function<decltype(f.multi_wakeup)>("curl_multi_wakeup");
      f.multi_add_handle = library.Function<decltype(f.multi_add_handle)>("curl_multi_add_handle");
      f.multi_remove_handle = library.Function<decltype(f.multi_remove_handle)>("curl_multi_remove_handle");
      f.multi_perform = library.Function<decltype(f.multi_perform)>("curl_multi_perform");
      f.multi_info_read = library.Function<decltype(f.multi_info_read)>("curl_multi_info_read");
      f.multi_poll = library.Function<decltype(f.multi_poll)>("curl_multi_poll");
      f.easy_init = library.Function<decltype(f.easy_init)>("curl_easy_init");
      f.easy_setopt = library.Function<decltype(f.easy_setopt)>("curl_easy_setopt");
      f.easy_getinfo = library.Function<decltype(f.easy_getinfo)>("curl_easy_getinfo");
      f.easy_cleanup = library.Function<decltype(f.easy_cleanup)>("curl_easy_cleanup");
      f.easy_strerror = library.Function<decltype(f.easy_strerror)>("curl_easy_strerror");
    }
  };
  static Loaded loaded;  // opened by the first caller, thread-safe
  if (!loaded.library.ok()) {
    // Loading is not tried again after a failure, but each failing call still fills in the reason.
    error = loaded.library.error();
    return nullptr;
  }
  return &loaded.functions;
}

}  // namespace engine
