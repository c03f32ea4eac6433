#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/core/Math.h"
#include "engine/core/Names.h"
#include "engine/core/Ref.h"
#include "engine/render/ScreenSprites.h"
#include "engine/scene/AsyncLoad.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

// The engine's parts: each has its own header, included by those who use it.
class AnimationSystem;
class AudioBackend;
class AudioSystem;
class Content;
class Input;
struct InputEvent;
class Lifecycle;
class Physics;
class Platform;
class PoolManager;
class PrefStore;
class Random;
class Registry;
class Renderer;
class Scene;
class Scheduler;
class Services;
class UISystem;
class VideoBackend;
class Workers;
template <class T>
class Task;

struct EngineConfig {
    std::string applicationId = "com.example.app";
    bool development = false;
    /// Skip drawing (benchmarks of pure simulation).
    bool render = true;
    /// Threads for work off the frame loop: -1 as many as the machine can spare, 0 in-line
    /// (pumped between frames, as on a build without threads).
    int workerThreads = -1;
};

/// The platform in one object: scenes, lifecycle, time, physics, animation, rendering, UI,
/// audio, input, preferences, pools and services. step() runs exactly one frame:
///   1 input, 2 Start, 3 Update, 4 delayed calls and sequences, 5 animation, 6 trigger contacts,
///   7 LateUpdate, 8 render, 9 destruction, scene change and background loads.
/// The services tick right after input, on real time; while one of their screens covers the
/// game (an ad, a purchase sheet) steps 2 to 7 and 9 wait, as they do for an app in the background.
class Engine {
public:
    Engine(EngineConfig config, std::unique_ptr<VideoBackend> video,
           std::unique_ptr<AudioBackend> audio, std::unique_ptr<PrefStore> prefs,
           std::unique_ptr<Random> random);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine running now (one per process at a time).
    static Engine& current();
    static bool hasCurrent();
    /// Which engine of this process this is (1, 2, ... in the order made): unlike its address,
    /// never handed to a later engine.
    [[nodiscard]] std::uint64_t serial() const { return serial_; }

    /// Reads content and checks every scene and template by building it. Returns the problems.
    /// With a pack (Content::pack of the same folder) the content is taken from it instead of
    /// from the folder's files.
    /// Touches nothing but the content and the type registry, so it may run on a worker while
    /// the caller opens the window.
    [[nodiscard]] std::vector<ContentError> loadContent(const std::string& dir,
                                                        const std::vector<uint8_t>* pack = nullptr);
    /// The same, but of the scenes only the first is built to check it: the rest of the check
    /// is left for checkRestOfContent, so a start without worker threads can show the first
    /// scene before the whole check has run.
    [[nodiscard]] std::vector<ContentError> loadContentFirstScene(
        const std::string& dir, const std::vector<uint8_t>* pack = nullptr);
    /// After loadContentFirstScene: builds the other scenes and every template, once each, to
    /// check them, as small jobs on the workers. The task gives their problems.
    [[nodiscard]] Task<std::vector<ContentError>> checkRestOfContent();
    /// Backends that were being opened while the content loaded; only before start() (the
    /// services start afresh on the new store).
    void attachVideo(std::unique_ptr<VideoBackend> video);
    void attachPrefs(std::unique_ptr<PrefStore> prefs);
    /// Loads the first scene of the build order and starts making the sounds.
    bool start();
    /// Runs one frame of dt seconds (real time; game time is dt times the time scale).
    void step(float dt);

    // Scenes.
    /// A name from content (a scene link's field) is passed as SceneName(text).
    bool loadScene(SceneName name);
    bool loadScene(int buildIndex);
    /// nullptr for an unknown scene. The scene's art is made on the workers meanwhile: the load
    /// waits for it (a second at most) before it reports 0.9.
    std::shared_ptr<AsyncLoad> loadSceneAsync(SceneName name);
    /// Drops a background load that has not taken over yet; it will never activate.
    void cancelLoad(const AsyncLoad& load);
    /// Starts making what the scene draws, off the frame loop, so that loading it later finds its
    /// art made (a menu that knows where a click leads calls it at the click). showsNow: the
    /// scene is opening at once, so only art that is quick to make is worth starting.
    void prepareScene(SceneName name, bool showsNow = false);
    /// What a scene draws when it opens (known once the content is loaded); nullptr when unknown.
    [[nodiscard]] const ScreenSprites* screenSprites(const std::string& scene) const;
    [[nodiscard]] Scene* activeScene() const { return active_.get(); }
    [[nodiscard]] Scene& persistentScene() const { return *persistent_; }
    /// Moves the object's whole tree to the scene that survives loads.
    void dontDestroyOnLoad(GameObject& obj);

    /// A new live root object in the active scene.
    GameObject& createObject(const std::string& name);
    GameObject& adoptIntoActiveScene(std::unique_ptr<GameObject> root);
    /// Builds a template into the active scene, live. nullptr when it has errors (logged).
    GameObject* instantiate(const std::string& templateName, Vec3 position);
    /// Destroyed at the end of the frame (OnDisable, OnDestroy, then freed).
    void destroy(GameObject& obj);

    template <class T>
    [[nodiscard]] T* findObjectOfType() const {
        T* found = nullptr;
        forEachRoot([&](GameObject& r) {
            if (!found) found = r.getComponentInChildren<T>(false);
        });
        return found;
    }
    [[nodiscard]] GameObject* findWithTag(Tag tag) const;
    /// Finds an object by path in the active scene, then in the persistent one.
    [[nodiscard]] GameObject* find(const std::string& path) const;
    /// Active scene's roots first, then the persistent ones.
    void forEachRoot(const std::function<void(GameObject&)>& fn) const;

    // Events from outside (the window, a script).
    /// The key an Android phone's back gesture sends (SDL's name for it); the engine takes it
    /// as the UI's back key, Escape.
    static constexpr const char* kSystemBackKey = "AC Back";
    void handleEvent(const InputEvent& e);
    /// Delivered during the next frame's input step, as if the window had sent it.
    void queueEvent(const InputEvent& e);
    /// Sees every event a frame handles, in order, just before it is handled (input recording).
    void setEventObserver(std::function<void(const InputEvent&)> observer) {
        eventObserver_ = std::move(observer);
    }
    void requestQuit() { quit_ = true; }
    [[nodiscard]] bool quitRequested() const { return quit_; }
    /// App in the background: game time and sound stop until it returns.
    void setAppPaused(bool paused);
    [[nodiscard]] bool appPaused() const { return appPaused_; }

    [[nodiscard]] Time& time() { return time_; }
    [[nodiscard]] const Time& time() const { return time_; }
    [[nodiscard]] Registry& registry() { return *registry_; }
    [[nodiscard]] Lifecycle& lifecycle() { return *lifecycle_; }
    [[nodiscard]] Scheduler& scheduler() { return *scheduler_; }
    [[nodiscard]] Physics& physics() { return *physics_; }
    [[nodiscard]] AnimationSystem& animation() { return *animation_; }
    [[nodiscard]] Renderer& renderer() { return *renderer_; }
    [[nodiscard]] UISystem& ui() { return *ui_; }
    [[nodiscard]] Input& input() { return *input_; }
    [[nodiscard]] AudioSystem& audio() { return *audio_; }
    [[nodiscard]] PoolManager& pools() { return *pools_; }
    [[nodiscard]] PrefStore& prefs() { return *prefs_; }
    [[nodiscard]] Random& random() { return *random_; }
    /// Where work leaves the frame loop (start-up, sounds, rasters).
    [[nodiscard]] Workers& workers() { return *workers_; }
    void setRandom(std::unique_ptr<Random> r);
    [[nodiscard]] Platform& platform() { return *platform_; }
    [[nodiscard]] const Platform& platform() const { return *platform_; }
    /// The ad and purchase services and their settings.
    [[nodiscard]] Services& services() { return *services_; }
    /// The identity read from content settings.
    void setPlatformIdentity(const std::string& applicationId, bool development);
    [[nodiscard]] Content& content() { return *content_; }
    [[nodiscard]] const Content& content() const { return *content_; }
    [[nodiscard]] VideoBackend& video() { return *video_; }
    [[nodiscard]] AudioBackend& audioBackend() { return *audioBackend_; }
    [[nodiscard]] const EngineConfig& config() const { return config_; }

private:
    void flushDestroyed();
    void destroyNow(GameObject& obj);
    void switchScene(const std::string& name);
    /// Hands memory freed in bulk back to the system (a scene gone, the content checked).
    void giveBackFreedMemory();
    void advanceLoads();
    void pauseSound();
    [[nodiscard]] int sceneIndex(std::string_view name) const;

    std::uint64_t serial_;
    EngineConfig config_;
    // Made first and stopped first: jobs may read anything below until they are done.
    std::unique_ptr<Workers> workers_;
    std::unique_ptr<VideoBackend> video_;
    std::unique_ptr<AudioBackend> audioBackend_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Registry> registry_;
    std::unique_ptr<Lifecycle> lifecycle_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<UISystem> ui_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<PoolManager> pools_;
    std::unique_ptr<Content> content_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Services> services_;
    Time time_;

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<Ref<GameObject>> doomed_;
    std::vector<InputEvent> queued_;
    std::function<void(const InputEvent&)> eventObserver_;
    std::string pendingScene_;
    std::vector<std::shared_ptr<AsyncLoad>> loads_;
    std::map<std::string, ScreenSprites> screenSprites_;
    void checkScene(const std::string& name, std::vector<ContentError>& errors);
    void checkRest(std::vector<ContentError>& errors);
    std::atomic<int> checksRunning_{0};  // content checks on the workers (checkRestOfContent)
    bool quit_ = false;
    bool appPaused_ = false;
    bool coveredByService_ = false;
    bool warnedBadStep_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
