#include "engine/io/FileSystem.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::fs {

namespace stdfs = std::filesystem;

std::optional<std::string> readText(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool writeText(const std::string& path, const std::string& text, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    out << text;
    return static_cast<bool>(out);
}

bool exists(const std::string& path) {
    std::error_code ec;
    return stdfs::exists(path, ec);
}

bool isDirectory(const std::string& path) {
    std::error_code ec;
    return stdfs::is_directory(path, ec);
}

bool makeDirectories(const std::string& path, std::string* error) {
    std::error_code ec;
    stdfs::create_directories(path, ec);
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
    for (auto it = stdfs::recursive_directory_iterator(dir, ec);
         !ec && it != stdfs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        auto rel = stdfs::relative(it->path(), dir, ec).generic_string();
        if (rel.size() >= suffix.size() &&
            rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    return (stdfs::path(a) / b).generic_string();
}

std::string defaultDataDir(const std::string& app) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return join(xdg, app);
    if (const char* home = std::getenv("HOME"); home && *home)
        return join(join(home, ".local/share"), app);
    return app + "-data";
}

}  // namespace engine::fs
