#include "engine/Engine.h"

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/EngineTypes.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/AudioBackend.h"
#include "engine/backend/VideoBackend.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiator.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Workers.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/pool/PoolManager.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/services/Platform.h"
#include "engine/services/Services.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
Engine* currentEngine = nullptr;
// In-line background work per frame: a good part of a 60 Hz frame, yet never a missed one.
constexpr double kInlineWorkMsPerFrame = 6.0;
// A background load waits this long at most for its scene's art.
constexpr double kMaxArtWaitSeconds = 1.0;
// Engines made so far in this process: each one's serial.
std::atomic<std::uint64_t> enginesMade{0};
}  // namespace

Engine& Engine::current() {
    assert(currentEngine && "no engine is running");
    return *currentEngine;
}

bool Engine::hasCurrent() {
    return currentEngine != nullptr;
}

Engine::Engine(EngineConfig config, std::unique_ptr<VideoBackend> video,
               std::unique_ptr<AudioBackend> audio, std::unique_ptr<PrefStore> prefs,
               std::unique_ptr<Random> random)
    : serial_(++enginesMade),
      config_(std::move(config)),
      workers_(std::make_unique<Workers>(config_.workerThreads < 0 ? Workers::defaultThreads()
                                                                   : config_.workerThreads)),
      video_(std::move(video)),
      audioBackend_(std::move(audio)),
      prefs_(std::move(prefs)),
      random_(std::move(random)),
      registry_(std::make_unique<Registry>()),
      lifecycle_(std::make_unique<Lifecycle>(*registry_)),
      scheduler_(std::make_unique<Scheduler>(*registry_)),
      physics_(std::make_unique<Physics>()),
      animation_(std::make_unique<AnimationSystem>()),
      ui_(std::make_unique<UISystem>(*this)),
      input_(std::make_unique<Input>()),
      pools_(std::make_unique<PoolManager>(*this)),
      content_(std::make_unique<Content>()) {
    previous_ = currentEngine;
    currentEngine = this;
    audio_ = std::make_unique<AudioSystem>(*audioBackend_, *workers_);
    prefs_->useWorkers(workers_.get());
    renderer_ = std::make_unique<Renderer>(*this, *video_);
    platform_ = std::make_unique<Platform>(*video_, config_.applicationId, config_.development);
    services_ = std::make_unique<Services>(*prefs_);
    renderer_->addOverlay([this](Renderer& r) { services_->draw(r); });
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    active_ = std::make_unique<Scene>("Untitled", -1);
    registerEngineTypes(*registry_);
}

Engine::~Engine() {
    // Tear down like a scene unload so every OnDisable sees a whole world.
    for (Scene* s : {active_.get(), persistent_.get()}) {
        if (!s) continue;
        for (auto& r : s->roots_)
            if (r->live() && r->activeInHierarchy()) {
                // Switched off first: OnDisable only reaches objects that are off.
                r->active_ = false;
                lifecycle_->deactivateTree(*r);
            }
    }
    active_.reset();
    persistent_.reset();
    // Work still queued is dropped and work running finished before what it reads goes.
    prefs_->useWorkers(nullptr);
    workers_.reset();
    if (currentEngine == this) currentEngine = previous_;
}

void Engine::attachVideo(std::unique_ptr<VideoBackend> video) {
    renderer_->useBackend(*video);
    video_ = std::move(video);
    platform_ = std::make_unique<Platform>(*video_, platform_->applicationId(),
                                           platform_->isDevelopmentBuild());
}

void Engine::attachPrefs(std::unique_ptr<PrefStore> prefs) {
    // The services keep the store they credit purchases to: they go first, fresh ones follow.
    services_.reset();
    prefs_->useWorkers(nullptr);
    prefs_ = std::move(prefs);
    prefs_->useWorkers(workers_.get());
    services_ = std::make_unique<Services>(*prefs_);
}

void Engine::setRandom(std::unique_ptr<Random> r) {
    random_ = std::move(r);
}

void Engine::setPlatformIdentity(const std::string& applicationId, bool development) {
    platform_ = std::make_unique<Platform>(*video_, applicationId, development);
}

void Engine::checkScene(const std::string& name, std::vector<ContentError>& errors) {
    const auto* file = content_->scene(name);
    if (!file) return;
    Scene scratch(name, -1);
    Instantiator::buildScene(*this, *file, "scenes/" + name + ".json", scratch, errors);
    std::vector<const GameObject*> roots;
    for (auto& r : scratch.roots()) roots.push_back(r.get());
    screenSprites_[name] = Renderer::spritesOf(roots);
}

std::vector<ContentError> Engine::loadContentFirstScene(const std::string& dir,
                                                        const std::vector<uint8_t>* pack) {
    std::vector<ContentError> errors;
    if (pack)
        content_->loadPacked(*this, dir, *pack, errors);
    else
        content_->load(*this, dir, errors);
    if (!errors.empty()) return errors;
    renderer_->configure(*content_, errors);
    // Build the scene, without bringing it to life, to check it (and to know its art).
    if (!content_->sceneOrder().empty()) checkScene(content_->sceneOrder().front(), errors);
    return errors;
}

void Engine::checkRest(std::vector<ContentError>& errors) {
    const auto& order = content_->sceneOrder();
    for (size_t i = 1; i < order.size(); ++i) checkScene(order[i], errors);
    for (auto& name : content_->templateNames()) Instantiator::buildTemplate(*this, name, errors);
}

std::vector<ContentError> Engine::loadContent(const std::string& dir,
                                              const std::vector<uint8_t>* pack) {
    auto errors = loadContentFirstScene(dir, pack);
    // Every other scene and template once too, to check the content whole.
    if (errors.empty()) checkRest(errors);
    // Checked whole: kept compact from now on, each tree decoded again only to build from it.
    content_->letGoOfTrees();
    giveBackFreedMemory();
    return errors;
}

Task<std::vector<ContentError>> Engine::checkRestOfContent() {
    auto errors = std::make_shared<std::vector<ContentError>>();
    // The content's trees stay while the check builds from them.
    checksRunning_.fetch_add(1, std::memory_order_acq_rel);
    if (workers_->threaded())
        return workers_->run([this, errors] {
            checkRest(*errors);
            checksRunning_.fetch_sub(1, std::memory_order_acq_rel);
            return *errors;
        });
    // In-line: a job a scene and one for each few templates, so that none holds up a frame for
    // long. The queue runs them in turn, the last one after all the others.
    const auto& order = content_->sceneOrder();
    for (size_t i = 1; i < order.size(); ++i)
        (void)workers_->submit([this, errors, name = order[i]] { checkScene(name, *errors); });
    constexpr size_t kTemplatesAJob = 8;
    const auto names = content_->templateNames();
    for (size_t i = 0; i < names.size(); i += kTemplatesAJob) {
        const auto end = std::min(names.size(), i + kTemplatesAJob);
        std::vector<std::string> some(names.begin() + static_cast<std::ptrdiff_t>(i),
                                      names.begin() + static_cast<std::ptrdiff_t>(end));
        (void)workers_->submit([this, errors, some] {
            for (auto& name : some) Instantiator::buildTemplate(*this, name, *errors);
        });
    }
    return workers_->run([this, errors] {
        checksRunning_.fetch_sub(1, std::memory_order_acq_rel);
        return *errors;
    });
}

bool Engine::start() {
    if (content_->sceneOrder().empty()) {
        Log::error("no scenes to start with");
        return false;
    }
    std::vector<const AudioClip*> clips;
    for (auto& [n, c] : content_->clips()) clips.push_back(&c);
    audio_->upload(clips);
    switchScene(content_->sceneOrder().front());
    return true;
}

void Engine::handleEvent(const InputEvent& given) {
    using T = InputEvent::Type;
    // The phone's back gesture (and the browser's history back) is the game's back key.
    InputEvent e = given;
    if ((e.type == T::KeyDown || e.type == T::KeyUp) && e.key == kSystemBackKey)
        e.key = ui_->backKey;
    // Nothing is on screen to press while the window stands upright; letting go still counts.
    if ((e.type == T::KeyDown || e.type == T::PointerDown || e.type == T::GamepadButtonDown) &&
        renderer_->portrait())
        return;
    // A service's screen sees the pointer first; while one covers the game, the game gets no
    // keys or pointers at all.
    const bool covered = services_->coversGame();
    if (e.type == T::PointerDown || e.type == T::PointerUp) {
        Vec2 at = renderer_->pixelsToCanvas(e.position);
        Rect screen = renderer_->screenInCanvas();
        bool taken = e.type == T::PointerDown ? services_->pointerDown(at, screen)
                                              : services_->pointerUp(at, screen);
        if (taken || covered) return;
    }
    if (covered && (e.type == T::KeyDown || e.type == T::KeyUp || e.type == T::GamepadButtonDown ||
                    e.type == T::GamepadButtonUp || e.type == T::GamepadAxis)) {
        // A pad or a keyboard alone must get past an ad or a purchase sheet: A, Return or Space
        // accept, B or the back key decline; either closes an ad that may be closed.
        const bool pad = e.type == T::GamepadButtonDown;
        const bool down = pad || e.type == T::KeyDown;
        const bool accept =
            pad ? e.key == "A" : e.key == "Return" || e.key == "Keypad Enter" || e.key == "Space";
        const bool decline = pad ? e.key == "B" : e.key == ui_->backKey;
        if (down && accept && !services_->pressButton("store.buy"))
            services_->pressButton("ads.close");
        if (down && decline && !services_->pressButton("store.cancel"))
            services_->pressButton("ads.close");
        return;
    }
    switch (e.type) {
        case T::KeyDown:
            input_->setLastDevice(Input::Device::Keyboard);
            input_->keyDown(e.key);
            ui_->keyDown(e.key);
            break;
        case T::KeyUp:
            input_->keyUp(e.key);
            ui_->keyUp(e.key);
            break;
        case T::PointerDown:
            input_->setLastDevice(e.pointerId == 0 ? Input::Device::Mouse : Input::Device::Touch);
            ui_->pointerDown(e.pointerId, renderer_->pixelsToCanvas(e.position));
            break;
        case T::PointerUp:
            ui_->pointerUp(e.pointerId, renderer_->pixelsToCanvas(e.position));
            break;
        case T::PointerMove:
            ui_->pointerMove(e.pointerId, renderer_->pixelsToCanvas(e.position));
            break;
        case T::GamepadButtonDown:
        case T::GamepadButtonUp:
        case T::GamepadAxis:
        case T::GamepadAdded:
        case T::GamepadRemoved:
            for (auto& c : input_->gamepadEvent(e)) {
                if (c.down) {
                    // Before the device switch: a first touch only shows the focus.
                    ui_->padDown(c.button);
                    input_->setLastDevice(Input::Device::Gamepad);
                } else {
                    ui_->padUp(c.button);
                }
            }
            break;
        case T::Quit:
            quit_ = true;
            break;
        case T::FocusLost:
            setAppPaused(true);
            break;
        case T::FocusGained:
            setAppPaused(false);
            break;
    }
}

void Engine::queueEvent(const InputEvent& e) {
    queued_.push_back(e);
}

void Engine::setAppPaused(bool paused) {
    if (appPaused_ == paused) return;
    appPaused_ = paused;
    pauseSound();
    if (paused) {
        // The letting go of keys and pad buttons held now will not come while away.
        input_->releaseAll();
        ui_->releaseHeld();
        input_->gamepadMapper().clear();
    }
    Log::info(paused ? "paused (in background)" : "resumed");
}

void Engine::pauseSound() {
    audio_->setPaused(appPaused_ || coveredByService_);
}

void Engine::step(float dt) {
    currentEngine = this;
    // No system may see a time that is not a number or runs backwards: such a frame is still
    // a frame (input, drawing), but no time passes in it.
    if (!std::isfinite(dt) || dt < 0) {
        if (!warnedBadStep_)
            Log::error("a frame step of " + std::to_string(dt) + " s was taken as 0");
        warnedBadStep_ = true;
        dt = 0;
    }
    if (!std::isfinite(time_.timeScale) || time_.timeScale < 0) {
        Log::error("time scale " + std::to_string(time_.timeScale) + " was set back to 1");
        time_.timeScale = 1;
    }
    input_->beginFrame();
    std::vector<InputEvent> events;
    video_->pollEvents(events);
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
    ui_->layout();  // the window may have changed shape: touches land where things are drawn
    for (auto& e : events) {
        if (eventObserver_) eventObserver_(e);
        handleEvent(e);
    }

    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    ++time_.frameCount;
    if (!appPaused_) services_->tick(dt);
    if (services_->coversGame() != coveredByService_) {
        coveredByService_ = !coveredByService_;
        pauseSound();
        if (coveredByService_) {
            input_->releaseAll();
            ui_->releaseHeld();
            input_->gamepadMapper().clear();
        }
    }
    if (appPaused_ || coveredByService_ || renderer_->portrait()) {
        time_.deltaTime = 0;
        if (config_.render) renderer_->render();
        return;
    }
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;

    lifecycle_->runStarts();
    lifecycle_->runUpdates();
    scheduler_->tick(time_.deltaTime);
    animation_->step(time_.deltaTime);
    physics_->step();
    lifecycle_->runLateUpdates();
    if (config_.render) renderer_->render();

    flushDestroyed();
    advanceLoads();
    if (!pendingScene_.empty()) {
        std::string next = std::move(pendingScene_);
        pendingScene_.clear();
        switchScene(next);
    }
    lifecycle_->compact();
    audio_->update();
    // Without worker threads, background work gets a slice of time between frames; none before
    // the first frame is seen (a browser shows a frame only once its callback returns).
    if (!workers_->threaded() && time_.frameCount > 1) workers_->pump(kInlineWorkMsPerFrame);
}

int Engine::sceneIndex(std::string_view name) const {
    auto& order = content_->sceneOrder();
    auto it = std::find(order.begin(), order.end(), name);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

bool Engine::loadScene(SceneName name) {
    if (sceneIndex(name.view()) < 0) {
        Log::error("cannot load scene \"" + name.str() + "\": no such scene");
        return false;
    }
    pendingScene_ = name.str();
    return true;
}

bool Engine::loadScene(int buildIndex) {
    auto& order = content_->sceneOrder();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(order.size())) {
        Log::error("cannot load scene #" + std::to_string(buildIndex) + ": no such scene");
        return false;
    }
    pendingScene_ = order[buildIndex];
    return true;
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(SceneName name) {
    if (sceneIndex(name.view()) < 0) {
        Log::error("cannot load scene \"" + name.str() + "\": no such scene");
        return nullptr;
    }
    auto load = std::make_shared<AsyncLoad>();
    load->scene_ = name.str();
    load->startedAt_ = time_.unscaledTime;
    loads_.push_back(load);
    prepareScene(name);
    return load;
}

void Engine::prepareScene(SceneName name, bool showsNow) {
    // Large art is made ahead only for a screen still to come and shown when it opens; a screen
    // that shows now takes a quick preview of it, and a panel shown later makes it then.
    if (const ScreenSprites* screen = screenSprites(name.str()))
        screen->forEachIn(video_->outputSize(), [&](const SpriteToPrepare& s, Vec2 pixels) {
            video_->prepareSprite(*s.sprite, pixels, !showsNow && !s.hidden);
        });
}

void Engine::cancelLoad(const AsyncLoad& load) {
    loads_.erase(std::remove_if(loads_.begin(), loads_.end(),
                                [&](const auto& l) { return l.get() == &load; }),
                 loads_.end());
}

const ScreenSprites* Engine::screenSprites(const std::string& scene) const {
    auto it = screenSprites_.find(scene);
    return it == screenSprites_.end() ? nullptr : &it->second;
}

void Engine::advanceLoads() {
    for (auto it = loads_.begin(); it != loads_.end();) {
        AsyncLoad& l = **it;
        // Content is already in memory; loading takes a couple of frames so callers see progress,
        // and waits for the scene's art, so its first frame does not make it.
        ++l.framesLoading_;
        l.progress_ = std::min(0.9f, 0.45f * l.framesLoading_);
        const bool artWaits =
            !video_->spritesPrepared() && time_.unscaledTime - l.startedAt_ < kMaxArtWaitSeconds;
        if (artWaits) l.progress_ = std::min(l.progress_, 0.85f);
        if (l.progress_ >= 0.9f && l.allowSceneActivation && pendingScene_.empty()) {
            pendingScene_ = l.scene_;
            l.progress_ = 1;
            l.done_ = true;
            it = loads_.erase(it);
        } else {
            ++it;
        }
    }
}

void Engine::giveBackFreedMemory() {
    // Not under AddressSanitizer, whose allocator is not the C library's.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    // What the last scene (or the check of the content) freed stays with the C library, spread
    // over the heaps of the threads that used it, unless it is handed back; off the frame.
    workers_->submit([] { malloc_trim(0); });
#endif
}

void Engine::switchScene(const std::string& name) {
    // A natural moment to put the saves on disk (the sync runs off the frame), and to see whether
    // a save that could not be written can be now.
    prefs_->retryWriting();
    prefs_->saveInBackground();
    // Unload: everything not marked to survive goes, with OnDisable and OnDestroy.
    if (active_) {
        for (auto& r : active_->roots_) destroyNow(*r);
        active_.reset();
    }
    renderer_->effects().clear();  // a hit-stop or a floating number never crosses scenes
    // The last scene's content trees go (unless a check still builds from them); this one's are
    // decoded as it is built, and stay for the templates its pools make.
    if (checksRunning_.load(std::memory_order_acquire) == 0) content_->letGoOfTrees();
    giveBackFreedMemory();
    active_ = std::make_unique<Scene>(name, sceneIndex(name));
    std::vector<ContentError> errors;
    if (const auto* file = content_->scene(name))
        Instantiator::buildScene(*this, *file, "scenes/" + name + ".json", *active_, errors);
    for (auto& e : errors) Log::error(e.text());
    std::vector<GameObject*> roots;
    for (auto& r : active_->roots_) roots.push_back(r.get());
    Log::info("scene " + name);
    // Its new art is made side by side on the workers, its hidden panels' art for later.
    prepareScene(SceneName(name), true);
    lifecycle_->makeLive(roots);
    ui_->invalidateLayout();  // its camera may have another aspect
}

void Engine::dontDestroyOnLoad(GameObject& obj) {
    GameObject& root = obj.root();
    if (root.scene_ == persistent_.get()) return;
    if (root.scene_ == active_.get()) {
        if (auto owned = active_->release(root)) persistent_->adopt(std::move(owned));
    }
}

GameObject& Engine::createObject(const std::string& name) {
    auto obj = std::make_unique<GameObject>(*this, name);
    obj->live_ = true;
    return active_->adopt(std::move(obj));
}

GameObject& Engine::adoptIntoActiveScene(std::unique_ptr<GameObject> root) {
    return active_->adopt(std::move(root));
}

GameObject* Engine::instantiate(const std::string& templateName, Vec3 position) {
    std::vector<ContentError> errors;
    auto built = Instantiator::buildTemplate(*this, templateName, errors);
    for (auto& e : errors) Log::error(e.text());
    if (!built) return nullptr;
    built->transform().localPosition = position;
    GameObject& obj = adoptIntoActiveScene(std::move(built));
    lifecycle_->makeLive(obj);
    return &obj;
}

void Engine::destroy(GameObject& obj) {
    if (obj.pendingDestroy_) return;
    obj.pendingDestroy_ = true;
    doomed_.emplace_back(&obj);
}

void Engine::destroyNow(GameObject& obj) {
    if (obj.live() && obj.activeInHierarchy()) {
        obj.active_ = false;
        if (obj.parent_ == nullptr || obj.parent_->activeInHierarchy())
            lifecycle_->deactivateTree(obj);
    }
    std::vector<GameObject*> stack{&obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->pendingDestroy_ = true;
        for (auto& c : o->components_)
            if (c->awoken_) c->OnDestroy();
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
}

void Engine::flushDestroyed() {
    auto doomed = std::move(doomed_);
    doomed_.clear();
    for (auto& ref : doomed) {
        GameObject* obj = ref.get();
        if (!obj) continue;
        destroyNow(*obj);
        if (GameObject* parent = obj->parent_) {
            auto& ch = parent->children_;
            ch.erase(std::remove_if(ch.begin(), ch.end(), [&](auto& p) { return p.get() == obj; }),
                     ch.end());
        } else if (Scene* s = obj->scene_) {
            s->release(*obj).reset();
        }
    }
}

GameObject* Engine::findWithTag(Tag tag) const {
    if (platform_->isDevelopmentBuild()) reportUnknownTag(*this, tag);
    GameObject* found = nullptr;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (found || !o.activeSelf()) return;
        if (o.tag() == tag.view()) {
            found = &o;
            return;
        }
        for (auto& c : o.children()) walk(*c);
    };
    forEachRoot(walk);
    return found;
}

GameObject* Engine::find(const std::string& path) const {
    if (active_)
        if (GameObject* o = active_->find(path)) return o;
    return persistent_->find(path);
}

void Engine::forEachRoot(const std::function<void(GameObject&)>& fn) const {
    if (active_) {
        const size_t n = active_->roots_.size();
        for (size_t i = 0; i < n && i < active_->roots_.size(); ++i) fn(*active_->roots_[i]);
    }
    const size_t m = persistent_->roots_.size();
    for (size_t i = 0; i < m && i < persistent_->roots_.size(); ++i) fn(*persistent_->roots_[i]);
}

}  // namespace engine
