#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

/// A fresh folder under /tmp, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lf-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string file(const std::string& rel) const { return path_ + "/" + rel; }
    /// Writes a file below the folder, making its parent folders.
    void write(const std::string& rel, const std::string& text) const {
        auto p = std::filesystem::path(path_) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

private:
    std::string path_;
};

/// One folder for the whole test process, removed when the process ends: for copies of the
/// content that several tests share.
inline const TempDir& processTempDir() {
    static const TempDir dir;
    return dir;
}

/// A new, empty folder under /tmp whose name starts with prefix, unique even among processes that
/// share a pid (every wasm process under node is pid 42). For folders that live the whole run.
inline std::filesystem::path makeUniqueDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

/// A minimal content folder: settings naming the given scenes, nothing else.
inline void writeSettings(const TempDir& dir, const std::string& scenesJsonArray,
                          const std::string& extra = "") {
    dir.write("settings.json", "{\"scenes\": " + scenesJsonArray +
                                   ", \"sortingLayers\": [\"Default\", \"Front\"]" + extra + "}");
}

}  // namespace testsupport
