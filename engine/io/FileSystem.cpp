/*
 * Wraps file access so that ordinary failures come back as values: false, an empty result or
 * nullopt, with a message in *error where the caller passes one. The std::filesystem calls that
 * touch the disk take an error_code, since the overloads without it throw. replaceFile() builds on
 * writeText(), rename() and remove(), and the path helpers at the end work on names and the
 * environment.
 */
#include "engine/io/FileSystem.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine::fs {

namespace stdfs = std::filesystem;

std::optional<std::string> readText(const std::string& path, std::string* error, size_t maxBytes) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Tested first because on Linux fopen() can open a folder for reading, and only the read
    // itself would then fail.
    if (isDirectory(path)) return fail(path + " is a folder, not a file");
    // One read of the whole file into a string of its size: no stream buffer copies.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fail("cannot open " + path);
    // Closes the file itself, so a caller must return its result at once and not close f again.
    auto tooLarge = [&] {
        std::fclose(f);
        return fail(path + " is larger than " + std::to_string(maxBytes >> 10) + " KiB");
    };
    std::string text;
    long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    // Refused before the resize, so an oversized file costs no memory.
    if (size > 0 && static_cast<size_t>(size) > maxBytes) return tooLarge();
    if (size > 0 && std::fseek(f, 0, SEEK_SET) == 0) {
        text.resize(static_cast<size_t>(size));
        // The second resize trims the string to what was really read, in case the file shrank
        // after it was measured.
        text.resize(std::fread(text.data(), 1, text.size(), f));
    }
    // A file that does not say its size (a pipe, /proc, a device such as /dev/zero) is read to
    // its end, or until it is too large.
    char chunk[4096];
    // This also runs after a sized read and picks up bytes added meanwhile. The limit is checked
    // after each chunk, so text exceeds maxBytes by at most 4096 bytes.
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) {
        text.append(chunk, n);
        if (text.size() > maxBytes) return tooLarge();
    }
    // Must be asked before fclose(), after which f is no longer valid.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return fail("cannot read " + path);
    return text;
}

// Opening truncates, so the old content is lost even when the write then fails. Use replaceFile()
// where it must survive.
bool writeText(const std::string& path, const std::string& text, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    // Written only once it is out of the stream's buffer: a full disk refuses it there.
    if (out) out.close();
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool replaceFile(const std::string& path, const std::string& bytes, std::string* error) {
    // A name of this thread's own, so two writers of one file never share a temporary.
    static std::atomic<unsigned> serial{0};
    // The temporary lies beside the target, so the rename stays within one folder, and readers
    // find either the old content or the new. For process 4242 writing a.txt the names run
    // a.txt.tmp-4242-0, a.txt.tmp-4242-1 and so on.
    const std::string temp =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    if (!writeText(temp, bytes, error)) {
        remove(temp);
        return false;
    }
    if (!rename(temp, path, error)) {
        remove(temp);
        return false;
    }
    return true;
}

bool appendText(const std::string& path, const std::string& text, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    // No check is needed between the steps: a failed stream ignores further writes and stays
    // failed, so the test after close() covers opening, writing and flushing.
    out << text;
    out.close();
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool remove(const std::string& path) {
    std::error_code ec;
    stdfs::remove(path, ec);
    // A missing file sets no error, so removing it counts as success.
    return !ec;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return stdfs::exists(path, ec);
}

bool isDirectory(const std::string& path) {
    std::error_code ec;
    return stdfs::is_directory(path, ec);
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return stdfs::is_regular_file(path, ec);
}

bool makeDirectories(const std::string& path, std::string* error) {
    std::error_code ec;
    stdfs::create_directories(path, ec);
    // An error matters only if the folder is still not there, so one that another process made in
    // the meantime is accepted.
    if (ec && !isDirectory(path)) {
        if (error) *error = "cannot create " + path + ": " + ec.message();
        return false;
    }
    return true;
}

bool rename(const std::string& from, const std::string& to, std::string* error) {
    std::error_code ec;
    stdfs::rename(from, to, ec);
    if (ec) {
        if (error) *error = "cannot move " + from + " to " + to + ": " + ec.message();
        return false;
    }
    return true;
}

std::vector<std::string> listFiles(const std::string& dir, const std::string& suffix) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!stdfs::is_directory(dir, ec)) return out;
    const stdfs::path base(dir);
    for (auto it = stdfs::recursive_directory_iterator(dir, ec);
         !ec && it != stdfs::recursive_directory_iterator(); it.increment(ec)) {
        // Kept apart from ec, so one entry whose type cannot be read is skipped without ending the
        // walk. An error in ec does end it, and the files found so far are returned.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        // Every entry lies below dir by construction: a purely textual relative path is exact and
        // needs none of the system calls that resolving links would.
        auto rel = it->path().lexically_relative(base).generic_string();
        // The length test comes first because the unsigned subtraction would wrap for a name
        // shorter than the suffix. An empty suffix matches every file.
        if (rel.size() >= suffix.size() &&
            rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(rel);
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::string join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    // An absolute b replaces a: "/data" and "/tmp/x" give "/tmp/x".
    return (stdfs::path(a) / b).generic_string();
}

bool isWithin(const std::string& path, const std::string& dir) {
    std::error_code ec;
    const stdfs::path p = stdfs::weakly_canonical(stdfs::absolute(path, ec), ec);
    if (ec) return false;
    const stdfs::path d = stdfs::weakly_canonical(stdfs::absolute(dir, ec), ec);
    if (ec) return false;
    auto pi = p.begin();
    for (auto di = d.begin(); di != d.end(); ++di, ++pi) {
        if (di->empty()) continue;  // the trailing "" of "dir/"
        // Compares whole components, so "/data2/x" is not within "/data", as a plain prefix test
        // would claim.
        if (pi == p.end() || *pi != *di) return false;
    }
    return true;
}

std::string readStart(const std::string& path, size_t n) {
    if (!isRegularFile(path)) return {};
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    // Trims to what was read: asking for 16 bytes of a 10-byte file gives 10, and a file that
    // cannot be opened gives none.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

std::string defaultDataDir(const std::string& app) {
    // A variable that is set but empty counts as unset. With only HOME=/home/user, "game" gives
    // /home/user/.local/share/game; with neither, "game-data" in the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return join(xdg, app);
    if (const char* home = std::getenv("HOME"); home && *home)
        return join(join(home, ".local/share"), app);
    return app + "-data";
}

}  // namespace engine::fs
