#pragma once
// libcurl's functions, opened the first time a download starts (engine/core/shared_library.h):
// most runs never download anything, and libcurl with its TLS, LDAP, SSH and IDN libraries is a
// large part of what the dynamic linker would otherwise map before the first frame.
#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
  CURLcode (*global_init)(long flags);
  void (*global_cleanup)();
  CURLM* (*multi_init)();
  CURLMcode (*multi_cleanup)(CURLM* multi);
  CURLMcode (*multi_wakeup)(CURLM* multi);
  CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_perform)(CURLM* multi, int* running);
  CURLMsg* (*multi_info_read)(CURLM* multi, int* left);
  CURLMcode (*multi_poll)(CURLM* multi, struct curl_waitfd extra[], unsigned count, int timeoutMs, int* ready);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
  CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
  void (*easy_cleanup)(CURL* easy);
  const char* (*easy_strerror)(CURLcode code);

  // The library, opened once; null with the reason in `error` when it (or a function) is missing.
  static const CurlLibrary* Get(std::string& error);
};

}  // namespace engine
