#pragma once
// Writes zip archives for the package tests, hostile ones included: any entry name, any Unix
// file kind, stored or deflated.
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace deckhand::testing {

struct ZipEntry {
  ZipEntry(std::string n, std::string d, std::optional<std::uint32_t> mode = std::nullopt, bool store = false)
      : name(std::move(n)), data(std::move(d)), unixMode(mode), stored(store) {}
  std::string name;
  std::string data;
  std::optional<std::uint32_t> unixMode;  // e.g. 0120777 for a link; none: libzip's default
  bool stored = false;                     // no compression, so the bytes can be damaged by hand
};

inline void WriteZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries) {
  int error = 0;
  zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!z) throw std::runtime_error("zip_open failed");
  for (const ZipEntry& e : entries) {
    const bool folder = !e.name.empty() && e.name.back() == '/';
    zip_int64_t index = -1;
    if (folder) {
      index = zip_dir_add(z, e.name.substr(0, e.name.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      zip_source_t* s = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
      index = s ? zip_file_add(z, e.name.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
      if (index < 0 && s) zip_source_free(s);
    }
    if (index < 0) throw std::runtime_error("cannot add " + e.name + ": " + zip_strerror(z));
    if (e.stored) zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    if (e.unixMode) {
      zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, *e.unixMode << 16);
    }
  }
  // The buffers must live until the archive is written: they do, as `entries` outlives this.
  if (zip_close(z) != 0) throw std::runtime_error(std::string("zip_close failed: ") + zip_strerror(z));
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

inline ZipEntry Manifest(const std::string& name = "Test", int version = 1) {
  return {"manifest.json", R"({"name":")" + name + R"(","version":)" + std::to_string(version) + "}"};
}

}  // namespace deckhand::testing
