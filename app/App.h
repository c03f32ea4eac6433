#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/content/ContentError.h"

namespace engine {
class AudioBackend;
class Engine;
class PrefStore;
}  // namespace engine

namespace app {

/// Builds the engine for a command line and runs the frame loop. Returns the process status:
/// 0 fine, 1 cannot start (no display, bad options), 2 broken content, 3 a script expectation
/// failed. With leaveToExit the saves are committed and closed, and everything else (the sound
/// device, the GL context, the scenes) is left for the process exit to reclaim: the caller exits at
/// once.
int run(const Options& options, bool leaveToExit = false);

/// Creates an engine with the game registered and its content loaded, for tests, tools and the
/// app. Headless uses the null backends; an empty data folder means an in-memory store. The saves
/// are opened and the content read and checked on workers while the window opens. Returns
/// nullptr with the problems written to error.
struct EngineSetup {
    std::string contentDir;
    std::string dataDir;  ///< empty: in-memory preferences
    bool headless = true;
    bool render = true;
    uint64_t seed = 1;
    Options options;  ///< window size, renderer, worker threads, flags; setting overrides
    /// Only the first scene is checked before the engine is made; the caller runs
    /// Engine::checkRestOfContent (the browser: its first frame comes before the whole check).
    bool checkFirstSceneOnly = false;
    /// A pack of the content folder (engine::Content::pack) to take the content from instead of
    /// the folder's files, where there is one (the browser's build ships it).
    std::string contentPack;
    /// Wraps the opened preference store (tests that stop a process at a chosen write).
    std::function<std::unique_ptr<engine::PrefStore>(std::unique_ptr<engine::PrefStore>)> wrapPrefs;
    /// Headless: the sound device instead of the silent one (tools that record a run's sound).
    std::function<std::unique_ptr<engine::AudioBackend>()> headlessAudio;
};
std::unique_ptr<engine::Engine> makeEngine(const EngineSetup& setup, std::string& error);

/// What makeEngine says of broken content: the folder, the number of problems and each one.
std::string contentProblems(const std::string& dir,
                            const std::vector<engine::ContentError>& problems);

/// The content folder next to the executable or in the source tree.
std::string defaultContentDir();

}  // namespace app
