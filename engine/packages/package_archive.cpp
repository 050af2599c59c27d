/*
 * Opens a zip package from a path or from memory, checks it as a whole, and then reads single
 * entries or unpacks all of them. Open and FromBytes each get a libzip handle in their own way and
 * hand it to Check, which walks the directory, applies the limits and parses the manifest; a
 * PackageArchive reaches a caller only if all of that passed. ReadEntry and ExtractTo both pull
 * data through StreamEntry, which holds an entry to the size Check accepted. Failures come back as
 * an empty result or false, with a text in error phrased to follow the package's name.
 */
#include "engine/packages/package_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <set>

#include "engine/core/bounded_file.h"

namespace engine {
namespace {

// Compared with the first path segment, case included. The refusal texts in CheckEntryName spell
// out this list, the extensions and the 255 byte limit by hand, so a change here needs a change
// there too.
constexpr std::array<std::string_view, 6> kFolders = {"animations", "prefabs", "scenes", "sounds", "sprites", "ui"};
constexpr std::array<std::string_view, 5> kExtensions = {".json", ".png", ".jpg", ".jpeg", ".wav"};
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::size_t kChunkBytes = 64u << 10;

// The size test comes first because the subtraction would wrap round for a text shorter than the
// ending.
bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

std::string Quoted(std::string_view name) {
  // A hostile name may be long or hold control characters: show a tame excerpt.
  std::string out = "'";
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, count as
  // below 0x20 and be shown as '?'.
  for (char c : name.substr(0, 80)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  if (name.size() > 80) out += "...";
  return out + "'";
}

// The text belongs to the zip_error_t, so it is copied into a string before zip_error_fini
// releases it.
std::string ZipErrorText(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  std::string text = zip_error_strerror(&e);
  zip_error_fini(&e);
  return text;
}

std::string SizeName(std::uint64_t bytes) { return BoundedFile::SizeName(static_cast<std::size_t>(bytes)); }

// Unix file kinds kept in the upper half of an entry's external attributes.
constexpr std::uint32_t kTypeMask = 0170000, kRegular = 0100000, kFolder = 0040000, kLink = 0120000;

}  // namespace

void PackageArchive::Closer::operator()(zip* z) const {
  // Discarding also releases the source the archive was opened from, and with it the descriptor
  // Open passed on.
  if (z) zip_discard(z);  // read only: nothing to write back
}

PackageArchive::PackageArchive(PackageArchive&&) noexcept = default;
PackageArchive& PackageArchive::operator=(PackageArchive&&) noexcept = default;
PackageArchive::~PackageArchive() = default;

// Returns at the first rule broken. The empty test has to stay first, since front() and back()
// below need at least one character.
std::string PackageArchive::CheckEntryName(std::string_view name) {
  if (name.empty()) return "an entry has an empty name";
  if (name.size() > kMaxNameBytes) return "the entry " + Quoted(name) + " has a name over 255 bytes";
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass, so UTF-8 names are accepted.
    if (u < 0x20 || u == 0x7f) return "the entry " + Quoted(name) + " has a control character in its name";
    if (c == '\\' || c == ':') return "the entry " + Quoted(name) + " has a '" + std::string(1, c) + "' in its name";
  }
  if (name.front() == '/') return "the entry " + Quoted(name) + " has an absolute path";
  // Stricter than a test per segment: "sprites/a..b.png" is refused as well as "scenes/../x.json".
  if (name.find("..") != std::string_view::npos) return "the entry " + Quoted(name) + " has '..' in its name";
  const bool folder = name.back() == '/';
  std::string_view path = folder ? name.substr(0, name.size() - 1) : name;
  // The manifest is the one name allowed outside the resource folders. A folder entry
  // "manifest.json/" passes here too, but Check does not take it for the manifest.
  if (path == PackageManifest::kFileName) return "";
  std::size_t start = 0;
  std::vector<std::string_view> segments;
  while (true) {
    std::size_t slash = path.find('/', start);
    std::string_view seg = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // The one trailing slash of a folder is already cut, so "scenes/" gives the single part
    // "scenes", while "scenes//" leaves an empty second part and is refused.
    if (seg.empty() || seg == ".") return "the entry " + Quoted(name) + " has an empty or '.' part in its path";
    segments.push_back(seg);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  bool known = false;
  for (auto f : kFolders) known = known || segments.front() == f;
  if (!known) {
    return "the entry " + Quoted(name) +
           " is not below a resource folder (animations, prefabs, scenes, sounds, sprites, ui)";
  }
  if (folder) return "";
  // A file called just "scenes" passes the folder test above, having the right first segment, and
  // is stopped here.
  if (segments.size() < 2) return "the entry " + Quoted(name) + " is not below a resource folder";
  bool data = false;
  // The name needs something before its extension. For "scenes/.json" the length is 12 and the
  // extension 5, so index 6 is looked at; it is the '/', and the entry is refused. The comparison
  // is case sensitive: "a.PNG" does not count.
  for (auto ext : kExtensions) data = data || (EndsWith(path, ext) && path.size() > ext.size() && path[path.size() - ext.size() - 1] != '/');
  if (!data) return "the entry " + Quoted(name) + " is not a resource file (.json, .png, .jpg, .jpeg, .wav)";
  return "";
}

std::optional<PackageArchive> PackageArchive::Open(const std::filesystem::path& file, const PackageLimits& limits,
                                                   std::string& error) {
  // Opened first and checked on the descriptor: a pipe or device never reaches the reader.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // O_NONBLOCK matters for a named pipe: without it the open itself would wait for a writer before
  // the kind of file could be checked.
  if (fd < 0) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = "is not a regular file";
    return std::nullopt;
  }
  // The limit itself is allowed: with the default, a file of exactly 256 MiB passes and one byte
  // more does not.
  if (static_cast<std::uint64_t>(st.st_size) > limits.maxArchiveBytes) {
    ::close(fd);
    error = "is " + SizeName(static_cast<std::uint64_t>(st.st_size)) + ", over the " + SizeName(limits.maxArchiveBytes) +
            " a package may have";
    return std::nullopt;
  }
  int code = 0;
  // On success the descriptor belongs to the archive and must not be closed here; on failure it is
  // still ours, hence the close below. ZIP_CHECKCONS makes libzip compare the archive's headers
  // with each other while opening.
  zip* z = zip_fdopen(fd, ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!z) {
    ::close(fd);
    error = "is not a readable zip archive (" + ZipErrorText(code) + ")";
    return std::nullopt;
  }
  return Check(z, nullptr, limits, error);
}

std::optional<PackageArchive> PackageArchive::FromBytes(std::string bytes, const PackageLimits& limits,
                                                        std::string& error) {
  if (bytes.size() > limits.maxArchiveBytes) {
    error = "is " + SizeName(bytes.size()) + ", over the " + SizeName(limits.maxArchiveBytes) + " a package may have";
    return std::nullopt;
  }
  // The string sits on the heap because libzip keeps a pointer to its characters. Moving a
  // PackageArchive then moves only the unique_ptr; a short string held directly would take its
  // characters along to a new address.
  auto kept = std::make_unique<std::string>(std::move(bytes));
  zip_error_t e;
  zip_error_init(&e);
  // The 0 tells libzip not to free the buffer, which stays with kept.
  zip_source_t* source = zip_source_buffer_create(kept->data(), kept->size(), 0, &e);
  zip* z = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &e) : nullptr;
  if (!z) {
    // A failed open leaves the source with the caller, while a successful one takes it over, so it
    // is freed on this path only.
    if (source) zip_source_free(source);
    error = std::string("is not a readable zip archive (") + zip_error_strerror(&e) + ")";
    zip_error_fini(&e);
    return std::nullopt;
  }
  zip_error_fini(&e);
  return Check(z, std::move(kept), limits, error);
}

// Takes over the handle at once, so every early return below also closes it. The first loop judges
// entries one by one, the second compares them with each other, and the manifest is read last,
// when all entries have passed.
std::optional<PackageArchive> PackageArchive::Check(zip* archive, std::unique_ptr<std::string> bytes,
                                                    const PackageLimits& limits, std::string& error) {
  PackageArchive a;
  a.bytes_ = std::move(bytes);
  a.zip_.reset(archive);
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries) {
    error = "has " + std::to_string(count) + " entries, over the " + std::to_string(limits.maxEntries) + " allowed";
    return std::nullopt;
  }
  std::set<std::string> names, files;
  std::uint64_t total = 0;
  std::optional<std::size_t> manifest;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    // The valid bits say which fields libzip filled in. Name and size are required, because every
    // later check rests on them.
    if (zip_stat_index(archive, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) {
      error = "has an entry that cannot be read (" + std::string(zip_strerror(archive)) + ")";
      return std::nullopt;
    }
    std::string name = st.name;
    if (std::string why = CheckEntryName(name); !why.empty()) {
      error = "is refused: " + why;
      return std::nullopt;
    }
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    // The upper 16 bits are a Unix mode only if the entry was made on Unix; for other systems no
    // kind is derived.
    if (zip_file_get_external_attributes(archive, i, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX) {
      // For example attributes 0x81A40000 shift down to 0100644 and mask to 0100000, a regular
      // file; 0xA1FF0000 gives 0120777 and then 0120000, a link.
      const std::uint32_t kind = (attributes >> 16) & kTypeMask;
      if (kind == kLink) {
        error = "is refused: the entry " + Quoted(name) + " is a link";
        return std::nullopt;
      }
      // Kind 0 is let through: the mode then names no file type at all.
      if (kind != 0 && kind != kRegular && kind != kFolder) {
        error = "is refused: the entry " + Quoted(name) + " is not a plain file";
        return std::nullopt;
      }
    }
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
      error = "is refused: the entry " + Quoted(name) + " is encrypted";
      return std::nullopt;
    }
    // The second argument 0 asks about decompression; support for compressing is a separate
    // question in libzip.
    if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0)) {
      error = "is refused: the entry " + Quoted(name) + " uses a compression this game cannot read";
      return std::nullopt;
    }
    Entry entry{name, i, st.size, name.back() == '/'};
    if (entry.folder && entry.size != 0) {
      error = "is refused: the folder entry " + Quoted(name) + " holds data";
      return std::nullopt;
    }
    // This is the size the archive states. StreamEntry later fails an entry whose data turns out
    // longer or shorter.
    if (entry.size > limits.maxEntryBytes) {
      error = "is refused: the entry " + Quoted(name) + " is " + SizeName(entry.size) + ", over the " +
              SizeName(limits.maxEntryBytes) + " a file may have";
      return std::nullopt;
    }
    // Checked after every addition, so the sum passes the limit by at most one entry. With the
    // defaults, eight entries of 32 MiB reach exactly 256 MiB and pass; one more byte is refused.
    total += entry.size;
    if (total > limits.maxTotalBytes) {
      error = "is refused: its files come to over the " + SizeName(limits.maxTotalBytes) + " a package may hold";
      return std::nullopt;
    }
    // Folders and files share one name space once written: "a" and "a/" clash too.
    std::string key = entry.folder ? name.substr(0, name.size() - 1) : name;
    if (!names.insert(key).second) {
      error = "is refused: the entry " + Quoted(name) + " is there twice";
      return std::nullopt;
    }
    if (!entry.folder) files.insert(key);
    // An index is kept, not a pointer, because push_back may move the entries.
    if (!entry.folder && name == PackageManifest::kFileName) manifest = a.entries_.size();
    a.entries_.push_back(std::move(entry));
  }
  // A file may not sit where another entry needs a folder ("scenes/a.json" as a file and as a folder).
  for (const Entry& e : a.entries_) {
    // Tries each parent path of the name: "scenes/a.json/b.png" looks up "scenes" and then
    // "scenes/a.json". A folder's trailing slash ends the loop. This needs the full set of files,
    // as a clashing file may come later in the archive than the entry below it.
    for (std::size_t slash = e.name.find('/'); slash != std::string::npos && slash + 1 < e.name.size();
         slash = e.name.find('/', slash + 1)) {
      if (files.count(e.name.substr(0, slash))) {
        error = "is refused: " + Quoted(e.name.substr(0, slash)) + " is a file where " + Quoted(e.name) + " needs a folder";
        return std::nullopt;
      }
    }
  }
  if (!manifest) {
    error = "has no manifest.json at its root";
    return std::nullopt;
  }
  const Entry& manifestEntry = a.entries_[*manifest];
  // Tested before ReadEntry, so an oversized manifest is never loaded into memory.
  if (manifestEntry.size > PackageManifest::kMaxBytes) {
    error = "is refused: its manifest is over 64 KiB";
    return std::nullopt;
  }
  auto text = a.ReadEntry(manifestEntry, error);
  if (!text) return std::nullopt;
  auto parsed = PackageManifest::Parse(*text, error);
  if (!parsed) return std::nullopt;
  a.manifest_ = std::move(*parsed);
  return a;
}

namespace {

// Streams one entry to `sink` in chunks, insisting on exactly its stated size.
template <typename Sink>
bool StreamEntry(zip* archive, const PackageArchive::Entry& entry, std::string& error, const std::atomic<bool>* cancel,
                 Sink&& sink) {
  // Opening by index, not by name, gets the very entry Check looked at.
  zip_file_t* f = zip_fopen_index(archive, entry.index, 0);
  if (!f) {
    error = "is damaged: the entry " + Quoted(entry.name) + " cannot be opened (" + zip_strerror(archive) + ")";
    return false;
  }
  std::vector<char> buffer(kChunkBytes);
  std::uint64_t read = 0;
  bool ok = true;
  while (ok) {
    // The flag is looked at once per chunk, so a cancelled unpacking stops after at most 64 KiB
    // more of this entry.
    if (cancel && cancel->load()) {
      error = "was given up";
      ok = false;
      break;
    }
    // Reading goes on until 0 comes back, even once the stated size is reached: that last call
    // reveals surplus data, and libzip compares the checksum when it gets to the end, reporting a
    // mismatch as a negative result.
    const zip_int64_t n = zip_fread(f, buffer.data(), buffer.size());
    if (n < 0) {
      error = "is damaged: the entry " + Quoted(entry.name) + " cannot be read (" + zip_file_strerror(f) + ")";
      ok = false;
      break;
    }
    if (n == 0) break;
    read += static_cast<std::uint64_t>(n);
    // Tested before the sink is called, so no byte beyond the stated size is handed on.
    if (read > entry.size) {
      error = "is damaged: the entry " + Quoted(entry.name) + " holds more than its stated size";
      ok = false;
      break;
    }
    // A sink that returns false has to set error itself, since none is set here.
    if (!sink(buffer.data(), static_cast<std::size_t>(n))) {
      ok = false;
      break;
    }
  }
  zip_fclose(f);
  // Only for a stream that ended normally; after a cancel or an error the count is short anyway,
  // and the earlier message must stay.
  if (ok && read != entry.size) {
    error = "is damaged: the entry " + Quoted(entry.name) + " is shorter than its stated size";
    ok = false;
  }
  return ok;
}

}  // namespace

std::optional<std::string> PackageArchive::ReadEntry(const Entry& entry, std::string& error) const {
  std::string out;
  // Uses the default limit, 32 MiB, not the limits the archive was opened with. An entry let in
  // under a larger custom limit can be unpacked but not read this way. The reserve below relies on
  // this bound.
  if (entry.size > PackageLimits{}.maxEntryBytes) {
    error = "is refused: the entry " + Quoted(entry.name) + " is too large to read";
    return std::nullopt;
  }
  out.reserve(static_cast<std::size_t>(entry.size));
  if (!StreamEntry(zip_.get(), entry, error, nullptr, [&](const char* data, std::size_t n) {
        out.append(data, n);
        return true;
      })) {
    return std::nullopt;
  }
  return out;
}

bool PackageArchive::ExtractTo(const std::filesystem::path& folder, std::string& error,
                               const std::atomic<bool>* cancel) const {
  std::error_code ec;
  // Makes only the last folder of the path, so the parent must exist already. It returns false
  // without an error code when the folder is there, which the message tells apart.
  if (!std::filesystem::create_directory(folder, ec)) {
    error = "cannot be unpacked: the folder " + folder.string() + " cannot be made" + (ec ? ": " + ec.message() : " (it exists)");
    return false;
  }
  // Defined only after this call has made the folder itself, so the clean-up cannot delete one
  // that was there before.
  auto fail = [&] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return false;
  };
  for (const Entry& e : entries_) {
    const std::filesystem::path target = folder / (e.folder ? e.name.substr(0, e.name.size() - 1) : e.name);
    // An archive need not list its folders, or may list them after their files, so parents are
    // made for each file. A folder that exists already is no error here.
    std::filesystem::create_directories(e.folder ? target : target.parent_path(), ec);
    if (ec) {
      error = "cannot be unpacked: " + ec.message();
      return fail();
    }
    if (e.folder) continue;
    // A fresh file, never through a link: nothing outside the folder can be reached.
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
      error = "cannot be unpacked: " + Quoted(e.name) + ": " + std::strerror(errno);
      return fail();
    }
    bool written = StreamEntry(zip_.get(), e, error, cancel, [&](const char* data, std::size_t n) {
      while (n > 0) {
        // A write may take fewer bytes than asked, so the loop moves on by what was written until
        // the chunk is gone.
        ssize_t w = ::write(fd, data, n);
        if (w < 0) {
          if (errno == EINTR) continue;
          error = "cannot be unpacked: " + Quoted(e.name) + ": " + std::strerror(errno);
          return false;
        }
        data += w;
        n -= static_cast<std::size_t>(w);
      }
      return true;
    });
    // The descriptor is closed whatever happened before. A failing close can be the first sign of
    // a failed write, so it counts as one, but it does not replace an earlier message.
    if (::close(fd) != 0 && written) {
      error = "cannot be unpacked: " + Quoted(e.name) + ": " + std::strerror(errno);
      written = false;
    }
    if (!written) return fail();
  }
  return true;
}

}  // namespace engine
