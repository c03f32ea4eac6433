#include "app/OutputPaths.h"

#include <cstring>
#include <filesystem>

#include "engine/io/FileSystem.h"

namespace app {

namespace {
// How a preference database and its journal start.
constexpr char kSqliteMagic[] = "SQLite format 3";
constexpr unsigned char kWalMagic[] = {0x37, 0x7f, 0x06, 0x82};
}  // namespace

std::string outputProblem(const std::string& path, const std::string& dataDir) {
    if (!dataDir.empty() && engine::fs::isWithin(path, dataDir))
        return path + " is inside the save folder " + dataDir + "; write it elsewhere";
    const std::string name = std::filesystem::path(path).filename().string();
    const std::string start = engine::fs::readStart(path, sizeof kSqliteMagic);
    const bool database = start.size() == sizeof kSqliteMagic &&
                          std::memcmp(start.data(), kSqliteMagic, sizeof kSqliteMagic) == 0;
    const bool journal = start.size() >= sizeof kWalMagic &&
                         std::memcmp(start.data(), kWalMagic, sizeof kWalMagic - 1) == 0 &&
                         (static_cast<unsigned char>(start[3]) == 0x82 ||
                          static_cast<unsigned char>(start[3]) == 0x83);
    if (database || journal || name.rfind("prefs.sqlite3", 0) == 0)
        return path + " is a saved game; write it elsewhere";
    return {};
}

}  // namespace app
