#include "engine/services/LocalAdService.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class AdKind { Banner, Interstitial, Video };
// tick turns Loading into Loaded or Failed, and present turns a full-screen ad into Used.
// startLoad accepts Idle, Failed and Used, so a failed or shown ad can be loaded again.
enum class AdPhase { Idle, Loading, Loaded, Failed, Used };

struct LocalAdService::Ad {
    AdKind kind = AdKind::Banner;
    std::string unitId;
    AdPhase phase = AdPhase::Idle;
    // Time spent in the current load, in the unit of tick's dt; startLoad sets it back to zero.
    float loadingFor = 0;
    // Kept apart from phase, so show may come before the load has finished; the banner appears
    // once both agree.
    bool bannerShown = false;
};

namespace {

const char* kindName(AdKind k) {
    switch (k) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Video:
            return "rewarded video";
    }
    // Reached only by a value outside the enum; without it the function could end with no return
    // value.
    return "ad";
}

constexpr Color kInk = Color::rgba8(24, 24, 32);
constexpr Color kPaper = Color::rgba8(246, 246, 242);
constexpr Color kMuted = Color::rgba8(112, 112, 124);
constexpr Color kBadge = Color::rgba8(245, 197, 66);
constexpr Color kWhite = Color::rgba8(255, 255, 255);

// Draws the border as a full box and the fill on top, smaller by width on each side: a 320 x 50
// box with width 2 gets a 316 x 46 fill.
void frame(Renderer& r, const Rect& box, Color border, Color fill, float width = 2) {
    r.drawCanvasRect(box, border);
    r.drawCanvasRect({box.center, {box.size.x - 2 * width, box.size.y - 2 * width}}, fill);
}

}  // namespace

class LocalAdService::Banner final : public BannerAd {
public:
    Banner(LocalAdService& service, std::shared_ptr<Ad> ad)
        : service_(service), ad_(std::move(ad)) {}
    void load() override { service_.startLoad(*ad_); }
    void show() override { ad_->bannerShown = true; }
    bool isLoaded() const override { return ad_->phase == AdPhase::Loaded; }

private:
    LocalAdService& service_;
    std::shared_ptr<Ad> ad_;
};

class LocalAdService::Interstitial final : public InterstitialAd {
public:
    Interstitial(LocalAdService& service, std::shared_ptr<Ad> ad)
        : service_(service), ad_(std::move(ad)) {}
    void load() override { service_.startLoad(*ad_); }
    bool isLoaded() const override { return ad_->phase == AdPhase::Loaded; }
    void show() override {
        // present takes a share of the record, so the ad stays up even if this handle is dropped
        // while it shows.
        if (isLoaded()) service_.present(ad_);
    }

private:
    LocalAdService& service_;
    std::shared_ptr<Ad> ad_;
};

class LocalAdService::Video final : public RewardedVideoAd {
public:
    Video(LocalAdService& service, std::shared_ptr<Ad> ad)
        : service_(service), ad_(std::move(ad)) {}
    void onRewarded(RewardedHandler handler) override {
        // Handlers add up: a later one does not replace an earlier one, and each is called in the
        // order of registration.
        service_.onRewarded_.push_back(std::move(handler));
    }
    void onClosed(ClosedHandler handler) override {
        service_.onClosed_.push_back(std::move(handler));
    }
    void load(const std::string& unitId) override {
        ad_->unitId = unitId;
        service_.startLoad(*ad_);
    }
    bool isLoaded() const override { return ad_->phase == AdPhase::Loaded; }
    void show() override {
        if (isLoaded()) service_.present(ad_);
    }

private:
    LocalAdService& service_;
    std::shared_ptr<Ad> ad_;
};

// The single rewarded video exists from the start. video_ holds its record, so the entry in ads_
// does not expire while the service lives.
LocalAdService::LocalAdService(LocalAdConfig config) : config_(std::move(config)) {
    auto ad = std::make_shared<Ad>();
    ad->kind = AdKind::Video;
    ads_.push_back(ad);
    video_ = std::make_unique<Video>(*this, ad);
}

LocalAdService::~LocalAdService() = default;

void LocalAdService::initialize(const std::string& applicationId) {
    // Only silences the warning in startLoad; a load requested earlier still goes ahead.
    initialized_ = true;
    Log::info("ads: local ad service started for " + applicationId);
}

// Size and position are ignored, because bannerRect has one fixed place and size.
std::unique_ptr<BannerAd> LocalAdService::makeBanner(const std::string& unitId, AdSize,
                                                     AdPosition) {
    auto ad = std::make_shared<Ad>();
    ad->kind = AdKind::Banner;
    ad->unitId = unitId;
    ads_.push_back(ad);
    return std::make_unique<Banner>(*this, ad);
}

std::unique_ptr<InterstitialAd> LocalAdService::makeInterstitial(const std::string& unitId) {
    auto ad = std::make_shared<Ad>();
    ad->kind = AdKind::Interstitial;
    ad->unitId = unitId;
    ads_.push_back(ad);
    return std::make_unique<Interstitial>(*this, ad);
}

RewardedVideoAd& LocalAdService::rewardedVideo() {
    return *video_;
}

void LocalAdService::startLoad(Ad& ad) {
    // Asking again while loading does not restart the clock, and a loaded ad stays ready.
    if (ad.phase == AdPhase::Loading || ad.phase == AdPhase::Loaded) return;
    if (!initialized_)
        Log::warning(
            fmt::format("ads: {} requested before the service was started", kindName(ad.kind)));
    ad.phase = AdPhase::Loading;
    ad.loadingFor = 0;
}

// Callers check that the ad is loaded. An ad turned away because another is up keeps its Loaded
// phase and can be shown later.
void LocalAdService::present(const std::shared_ptr<Ad>& ad) {
    if (showing_) return;  // one full-screen ad at a time
    ad->phase = AdPhase::Used;
    showing_ = ad;
    shownFor_ = 0;
    // Cleared for each showing, so a video that is loaded and shown again can pay its reward
    // again.
    rewarded_ = false;
    Log::info(fmt::format("ads: showing {} {}", kindName(ad->kind), ad->unitId));
}

void LocalAdService::tick(float dt) {
    // Records whose handles are gone are dropped first, so the list does not grow with each banner
    // or interstitial made.
    ads_.erase(std::remove_if(ads_.begin(), ads_.end(), [](auto& w) { return w.expired(); }),
               ads_.end());
    for (auto& weak : ads_) {
        auto ad = weak.lock();
        if (!ad || ad->phase != AdPhase::Loading) continue;
        ad->loadingFor += dt;
        // With loadSeconds 1 and a dt of 0.25, the load is settled on the fourth tick.
        if (ad->loadingFor < config_.loadSeconds) continue;
        const bool fails = (ad->kind == AdKind::Banner && config_.failBanner) ||
                           (ad->kind == AdKind::Interstitial && config_.failInterstitial) ||
                           (ad->kind == AdKind::Video && config_.failVideo);
        // A failed ad stays Failed until load is called again; there is no retry here.
        ad->phase = fails ? AdPhase::Failed : AdPhase::Loaded;
        if (fails)
            Log::info(
                fmt::format("ads: {} {} failed to load: no fill", kindName(ad->kind), ad->unitId));
    }
    // Loads above go on while an ad is on screen; only the rest depends on one being up.
    if (!showing_) return;
    shownFor_ += dt;
    if (showing_->kind == AdKind::Video && !rewarded_ && shownFor_ >= config_.videoSeconds) {
        // Set before the handlers run, and tested above, so later ticks of the same showing give
        // no second reward.
        rewarded_ = true;
        // Iterates over a copy, because a handler may register another one and make the original
        // vector move its storage.
        auto handlers = onRewarded_;
        for (auto& h : handlers) h(config_.reward);
    }
}

LocalAdService::Screen LocalAdService::screen() const {
    if (!showing_) return Screen::None;
    return showing_->kind == AdKind::Video ? Screen::Video : Screen::Interstitial;
}

bool LocalAdService::coversGame() const {
    return showing_ != nullptr;
}

bool LocalAdService::closeAllowed() const {
    if (!showing_) return false;
    // A video may be closed at any time, at the cost of the reward if it is too early; an
    // interstitial only after its waiting time.
    return showing_->kind == AdKind::Video || shownFor_ >= config_.interstitialCloseSeconds;
}

float LocalAdService::videoSecondsLeft() const {
    if (screen() != Screen::Video) return 0;
    // Held at zero, since shownFor_ keeps counting after the video's length has passed.
    return std::max(0.f, config_.videoSeconds - shownFor_);
}

bool LocalAdService::bannerShowing() const {
    for (auto& weak : ads_)
        if (auto ad = weak.lock();
            ad && ad->kind == AdKind::Banner && ad->bannerShown && ad->phase == AdPhase::Loaded)
            return true;
    return false;
}

void LocalAdService::close() {
    if (!closeAllowed()) return;
    // Read before showing_ is reset, as the record may be freed by that.
    const bool video = showing_->kind == AdKind::Video;
    Log::info(fmt::format("ads: {} closed", kindName(showing_->kind)));
    // Cleared before the handlers run, so a handler can show another ad at once; present would
    // refuse while this one was still set.
    showing_.reset();
    if (!video) return;
    // Runs for every closed video, rewarded or not. The list is copied for the same reason as in
    // tick.
    auto handlers = onClosed_;
    for (auto& h : handlers) h();
}

bool LocalAdService::pressButton(const std::string& name) {
    // Returns false while closing is not yet allowed, so the caller can tell that nothing
    // happened.
    if (name != "ads.close" || !closeAllowed()) return false;
    close();
    return true;
}

Rect LocalAdService::bannerRect(const Rect& screen) {
    return {{screen.right() - kBannerSize.x * 0.5f, screen.top() - kBannerSize.y * 0.5f},
            kBannerSize};
}

Rect LocalAdService::closeRect(const Rect& screen) {
    return {{screen.right() - 56, screen.top() - 56}, {80, 80}};
}

bool LocalAdService::pointerDown(Vec2 canvas, const Rect& screen) {
    // A press anywhere under a full-screen ad is reported as taken; closing waits for the release.
    if (showing_) return true;
    if (bannerShowing() && bannerRect(screen).contains(canvas)) {
        Log::info("ads: banner tapped");
        return true;
    }
    return false;
}

bool LocalAdService::pointerUp(Vec2 canvas, const Rect& screen) {
    if (!showing_) return bannerShowing() && bannerRect(screen).contains(canvas);
    // close checks the waiting time itself, so an early tap does nothing but is still reported as
    // taken.
    if (closeRect(screen).contains(canvas)) close();
    return true;
}

void LocalAdService::draw(Renderer& r) {
    const Rect whole = r.screenInCanvas();
    // The banner is drawn first, so that a full-screen ad covers it.
    if (bannerShowing()) drawBanner(r, whole);
    if (screen() == Screen::Interstitial) drawInterstitial(r, whole);
    if (screen() == Screen::Video) drawVideo(r, whole);
}

void LocalAdService::drawBanner(Renderer& r, const Rect& screen) const {
    const Rect box = bannerRect(screen);
    frame(r, box, Color::rgba8(190, 190, 196), kPaper);
    const float x = box.left();
    const float y = box.center.y;
    r.drawCanvasRect({{x + 28, y + 12}, {36, 22}}, kBadge);
    r.drawCanvasText("Ad", {{x + 28, y + 12}, {36, 22}}, 15, kInk, false);
    r.drawCanvasText("Test banner", {{x + 160, y + 12}, {220, 28}}, 22, kInk, false);
    r.drawCanvasText("local ad service", {{x + 160, y - 16}, {220, 22}}, 15, kMuted, false);
    const Rect go{{box.right() - 36, y}, {56, 56}};
    r.drawCanvasRect(go, Color::rgba8(40, 120, 220));
    r.drawCanvasText(">", go, 32, kWhite, false);
}

void LocalAdService::drawClose(Renderer& r, const Rect& screen) const {
    const Rect box = closeRect(screen);
    const Rect face{box.center, {68, 68}};
    if (closeAllowed()) {
        frame(r, face, kWhite, Color::rgba8(40, 40, 48), 3);
        r.drawCanvasText("\u2715", face, 36, kWhite, false);
    } else {
        const int left = static_cast<int>(std::ceil(config_.interstitialCloseSeconds - shownFor_));
        frame(r, face, kMuted, Color::rgba8(40, 40, 48), 3);
        r.drawCanvasText(std::to_string(left), face, 32, kMuted, false);
    }
}

void LocalAdService::drawInterstitial(Renderer& r, const Rect& screen) const {
    r.drawCanvasRect(screen, Color::rgba8(18, 16, 40));
    // The card and its texts sit at fixed canvas coordinates around (0, 0); only the backdrop and
    // the close button follow the screen.
    const Rect card{{0, 0}, {620, 380}};
    frame(r, card, kBadge, Color::rgba8(44, 37, 102), 4);
    r.drawCanvasRect({{-260, 160}, {60, 28}}, kBadge);
    r.drawCanvasText("Ad", {{-260, 160}, {60, 28}}, 18, kInk, false);
    r.drawCanvasText("Test interstitial", {{0, 70}, {560, 60}}, 44, kWhite, true);
    r.drawCanvasText("A full-screen ad from the local ad service.", {{0, 10}, {560, 30}}, 20,
                     Color::rgba8(220, 216, 240), false);
    // Needs showing_ to be set; draw calls this only when screen() says so.
    r.drawCanvasText(showing_->unitId, {{0, -30}, {560, 24}}, 15, Color::rgba8(170, 164, 210),
                     false);
    r.drawCanvasRect({{0, -110}, {300, 64}}, Color::rgba8(40, 194, 174));
    r.drawCanvasText("LEARN MORE", {{0, -110}, {300, 64}}, 26, kWhite, true);
    drawClose(r, screen);
}

void LocalAdService::drawVideo(Renderer& r, const Rect& screen) const {
    r.drawCanvasRect(screen, Color::rgba8(6, 6, 10));
    const Rect film{{0, 10}, {720, 405}};
    r.drawCanvasRect(film, Color::rgba8(22, 44, 78));
    // A slow sweep of light, so the video visibly plays.
    const float t = std::fmod(shownFor_ / 2.f, 1.f);
    // One sweep takes 2 seconds. The offset of 60 is half the strip's width, so the strip stays
    // inside the film: at 3 seconds t is 0.5 and its centre is at -360 + 60 + 300 = 0.
    r.drawCanvasRect(
        {{film.left() + 60 + t * (film.size.x - 120), film.center.y}, {120, film.size.y}},
        Color::rgba8(40, 78, 128));
    r.drawCanvasRect({{-315, 190}, {60, 28}}, kBadge);
    r.drawCanvasText("Ad", {{-315, 190}, {60, 28}}, 18, kInk, false);
    r.drawCanvasText("Rewarded video", {{0, 40}, {600, 60}}, 44, kWhite, true);
    const float left = videoSecondsLeft();
    // The text switches on rewarded_, not on the time left, so it promises the reward only once
    // tick has given it.
    const std::string line = rewarded_
                                 ? "Reward earned! Close the video to collect it."
                                 : fmt::format("Reward in {} s", static_cast<int>(std::ceil(left)));
    r.drawCanvasText(line, {{0, -20}, {640, 36}}, 26,
                     rewarded_ ? kBadge : Color::rgba8(220, 230, 245), false);
    if (!rewarded_)
        r.drawCanvasText("Closing early gives no reward.", {{0, -60}, {640, 26}}, 18,
                         Color::rgba8(150, 160, 180), false);
    // A video of zero length counts as finished, which also avoids dividing by zero.
    const float progress =
        config_.videoSeconds > 0 ? std::clamp(shownFor_ / config_.videoSeconds, 0.f, 1.f) : 1.f;
    const Rect bar{{0, film.bottom() - 8}, {film.size.x, 10}};
    r.drawCanvasRect(bar, Color::rgba8(60, 60, 70));
    // Half the filled width is added to the left edge, so the bar grows to the right: at progress
    // 0.5 it is 360 wide, centred at -180, and ends in the middle.
    r.drawCanvasRect(
        {{bar.left() + bar.size.x * progress * 0.5f, bar.center.y}, {bar.size.x * progress, 10}},
        kBadge);
    // Drawn last, so the close button lies on top of everything else.
    drawClose(r, screen);
}

}  // namespace engine
