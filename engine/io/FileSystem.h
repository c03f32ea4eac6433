#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Every file the engine touches goes through here, so a browser or phone build can swap it.
namespace fs {

/// Files larger than this are refused by readText unless the caller allows more.
constexpr size_t kMaxReadBytes = size_t{64} << 20;

/// The whole file. A folder, a missing file or one larger than maxBytes (such as /dev/zero) is
/// an error.
[[nodiscard]] std::optional<std::string> readText(const std::string& path,
                                                  std::string* error = nullptr,
                                                  size_t maxBytes = kMaxReadBytes);
bool writeText(const std::string& path, const std::string& text, std::string* error = nullptr);
/// Writes beside the file and renames it into place: readers (and a run killed halfway) see the
/// old file or the whole new one, never a part. Safe from several threads at once.
bool replaceFile(const std::string& path, const std::string& bytes, std::string* error = nullptr);
/// Removes a file; false when it could not be removed (a missing file counts as removed).
bool remove(const std::string& path);
/// Adds to the end of the file (made when missing) and flushes.
bool appendText(const std::string& path, const std::string& text, std::string* error = nullptr);
[[nodiscard]] bool exists(const std::string& path);
[[nodiscard]] bool isDirectory(const std::string& path);
/// A plain file (not a folder, a device, a pipe or a link to one).
[[nodiscard]] bool isRegularFile(const std::string& path);
/// Creates the folder and its parents.
bool makeDirectories(const std::string& path, std::string* error = nullptr);
/// Renames a file; used to move a damaged save aside.
bool rename(const std::string& from, const std::string& to, std::string* error = nullptr);
/// Files below dir (recursively) whose names end in suffix, as paths relative to dir, sorted.
[[nodiscard]] std::vector<std::string> listFiles(const std::string& dir, const std::string& suffix);
[[nodiscard]] std::string join(const std::string& a, const std::string& b);
/// Whether path is dir or lies below it, once both are absolute with their links followed (as
/// far as they exist): "data/../data/x" and a link into dir count as inside.
[[nodiscard]] bool isWithin(const std::string& path, const std::string& dir);
/// Up to n bytes from the start of a regular file; empty for anything else.
[[nodiscard]] std::string readStart(const std::string& path, size_t n);

/// $XDG_DATA_HOME/<app>, else ~/.local/share/<app>, else ./<app>-data.
[[nodiscard]] std::string defaultDataDir(const std::string& app);

}  // namespace fs
}  // namespace engine
