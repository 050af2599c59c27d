// What the downloads of every platform share: the status names, which URLs may be fetched, and
// how a ticket moves (the transfers themselves are http_download.cpp's, or its web file's).
#include <cctype>
#include <string_view>
#include <utility>

#include "engine/net/http_download.h"

namespace engine {

const char* HttpStatusName(HttpResult::Status status) {
  switch (status) {
    case HttpResult::Status::Ok: return "Ok";
    case HttpResult::Status::Refused: return "Refused";
    case HttpResult::Status::HttpError: return "HttpError";
    case HttpResult::Status::NetworkError: return "NetworkError";
    case HttpResult::Status::TimedOut: return "TimedOut";
    case HttpResult::Status::TooLarge: return "TooLarge";
    case HttpResult::Status::FileError: return "FileError";
  }
  return "?";
}

bool HttpDownload::AllowedUrl(const std::string& url) {
  auto startsWith = [&url](std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

HttpDownload::HttpDownload(HttpDownload&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

HttpDownload& HttpDownload::operator=(HttpDownload&& other) noexcept {
  if (this != &other) {
    Cancel();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

}  // namespace engine
