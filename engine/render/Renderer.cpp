/*
 * Draws a whole frame through the video backend: the bars around the view, the world, the screen
 * effects, the canvases, the focus ring, then the overlays. A window taller than wide gets only a
 * notice instead. Everything is placed from viewport(), the largest centred rectangle of the
 * camera's aspect that fits the output; render() fixes it for the length of a frame so that all
 * the steps agree. World places go through pixels per world unit, canvas places through
 * canvasToPixels, and both turn y over, since pixels count downwards. drawUi must run before
 * drawFocus, which reads the ranks it leaves in uiRank_.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/backend/VideoBackend.h"
#include "engine/content/Content.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"

namespace engine {

namespace {
// The view's shape when there is no main camera or its aspect is not positive.
constexpr float kAspect = 5.f / 3.f;

// Looks at the object itself first, then at each parent up to the root.
bool underCanvas(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->parent())
        if (o->getComponent<Canvas>()) return true;
    return false;
}
}  // namespace

// Takes the full width first and falls back to the full height when that would be too tall. With
// aspect 5:3, an output of 1920x1080 would need 1152 rows, so the view becomes 1800x1080, centred,
// with 60 pixels left over on each side.
Rect Renderer::viewport() const {
    // Within a frame the stored value answers, so no step sees another view if the camera or the
    // output size changes half way.
    if (drawing_) return frameViewport_;
    Vec2 out = backend_->outputSize();
    Camera* cam = Camera::main(engine_);
    float aspect = cam && cam->aspect > 0 ? cam->aspect : kAspect;
    float w = out.x, h = out.x / aspect;
    if (h > out.y) {
        h = out.y;
        w = out.y * aspect;
    }
    return {{out.x * 0.5f, out.y * 0.5f}, {w, h}};
}

// Pixels per canvas unit. Only the view's height sets it, so the canvas always fits the view
// vertically, whatever its aspect.
float Renderer::canvasScale() const {
    return viewport().size.y / Canvas::kHeight;
}

// The canvas area the whole output shows, bars included, and never less than the nominal canvas.
// For a view of 1800x1080 in 1920x1080, the width is 1920/1080 of kHeight, if that exceeds kWidth.
Vec2 Renderer::visibleCanvas() const {
    const Vec2 out = backend_->outputSize();
    const float s = viewport().size.y / Canvas::kHeight;
    // An output without height would otherwise divide by zero below.
    if (s <= 0) return {Canvas::kWidth, Canvas::kHeight};
    return {std::max(Canvas::kWidth, out.x / s), std::max(Canvas::kHeight, out.y / s)};
}

// Reads the screen's settings into a fresh Screen and swaps it in at the end, so a setting that is
// gone returns to its default instead of keeping its earlier value.
void Renderer::configure(const Content& content, std::vector<ContentError>& errors) {
    Screen screen;
    auto sprite = [&](const char* key) -> const SpriteAsset* {
        const std::string name = content.setting(key);
        // An unset name is allowed and means no picture. Only a name that matches no sprite is
        // reported, and the remaining settings are still read.
        if (name.empty()) return nullptr;
        const SpriteAsset* s = content.sprite(name);
        if (!s)
            errors.push_back(
                {"settings.json", std::string("/") + key, "no sprite named \"" + name + "\""});
        return s;
    };
    screen.backdrop = sprite("letterbox");
    screen.portraitIcon = sprite("portraitIcon");
    screen.portraitMessage = content.setting("portraitMessage", screen.portraitMessage);
    screen_ = std::move(screen);
}

// A square output does not count as portrait, so the game is drawn in it.
bool Renderer::portrait() const {
    const Vec2 out = backend_->outputSize();
    return out.y > out.x;
}

// Canvas places count from the middle of the view with y up, so y is subtracted here. Canvas (0,
// 0) lands on the view's centre pixel.
Vec2 Renderer::canvasToPixels(Vec2 c) const {
    Rect vp = viewport();
    float s = vp.size.y / Canvas::kHeight;
    return {vp.center.x + c.x * s, vp.center.y - c.y * s};
}

// The exact inverse of canvasToPixels; a change to either must be made in both.
Vec2 Renderer::pixelsToCanvas(Vec2 px) const {
    Rect vp = viewport();
    float s = vp.size.y / Canvas::kHeight;
    return {(px.x - vp.center.x) / s, (vp.center.y - px.y) / s};
}

// The rectangle is in canvas units: its centre is converted as a place, its size only scaled, as a
// size has no origin and no direction.
void Renderer::drawCanvasRect(const Rect& r, Color c) {
    float s = canvasScale();
    backend_->fillRect({canvasToPixels(r.center), r.size * s}, c);
}

void Renderer::drawCanvasSprite(const SpriteAsset& sp, const Rect& r, Color tint) {
    float s = canvasScale();
    SpriteDraw d;
    d.dst = {canvasToPixels(r.center), r.size * s};
    d.tint = tint;
    backend_->drawSprite(sp, d);
}

// Converts two opposite corners of the output. The first is the top left, which has the larger y
// in canvas units, so the differences need abs to become a size.
Rect Renderer::screenInCanvas() const {
    Vec2 out = backend_->outputSize();
    Vec2 a = pixelsToCanvas({0, 0});
    Vec2 b = pixelsToCanvas(out);
    return {{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

void Renderer::drawCanvasText(const std::string& text, const Rect& r, float fontSize, Color c,
                              bool outline, TextAlign align) {
    float s = canvasScale();
    TextDraw d;
    d.align = align;
    d.box = {canvasToPixels(r.center), r.size * s};
    d.pixelSize = fontSize * s;
    d.color = c;
    d.outline = outline;
    backend_->drawText(text, d);
}

// Overlays are drawn in the order they were added. The handle is the number stored with the entry,
// and the counter only goes up, so a removed overlay's handle is not given out again.
int Renderer::addOverlay(std::function<void(Renderer&)> draw) {
    overlays_.emplace_back(nextOverlay_, std::move(draw));
    return nextOverlay_++;
}

// A handle that is not in the list removes nothing.
void Renderer::removeOverlay(int handle) {
    overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(),
                                   [&](auto& o) { return o.first == handle; }),
                    overlays_.end());
}

// 0 stands for an object the last drawUi did not reach; real ranks start at 1, and a higher one
// was drawn later, so it lies on top.
long Renderer::uiDrawRank(const GameObject& obj) const {
    auto it = uiRank_.find(&obj);
    return it == uiRank_.end() ? 0 : it->second;
}

// Lists the sprites under these roots with their sizes as fractions of the view's height, without
// drawing anything. Roots with a Canvas are measured in canvas units, the others in world units
// through the first camera found among them.
ScreenSprites Renderer::spritesOf(const std::vector<const GameObject*>& roots) {
    ScreenSprites out;
    const Camera* cam = nullptr;
    for (const GameObject* r : roots)
        if (!cam && !r->getComponent<Canvas>()) cam = r->getComponentInChildren<Camera>();
    if (cam && cam->aspect > 0) out.aspect = cam->aspect;
    // World units from the bottom to the top of the view. The fallback of 10 equals twice Camera's
    // default orthographicSize of 5.
    const float unitsPerView = cam ? 2 * cam->orthographicSize : 10.f;
    bool hidden = false;
    // Drops missing sprites and empty sizes. A sprite 2 units high in a view of 10 is listed with
    // height 0.2. The hidden flag is read by reference, so it must be set for the current object
    // before each call.
    auto add = [&](const SpriteAsset* sprite, Vec2 units, float perView) {
        if (!sprite || units.x <= 0 || units.y <= 0) return;
        out.sprites.push_back({sprite, units * (1.f / perView), hidden});
    };
    std::vector<const SpriteAsset*> alternates;
    // Each entry carries an object and whether a parent above it is hidden.
    std::vector<std::pair<const GameObject*, bool>> stack;
    for (const GameObject* root : roots) {
        const bool ui = root->getComponent<Canvas>() != nullptr;
        stack.assign(1, {root, false});
        while (!stack.empty()) {
            const GameObject* o = stack.back().first;
            // An inactive object hides everything below it, yet the walk goes on: hidden sprites
            // are listed and marked, not left out.
            hidden = stack.back().second || !o->activeSelf();
            stack.pop_back();
            const Vec3 s = o->transform().lossyScale();
            const Vec2 scale{std::abs(s.x), std::abs(s.y)};
            if (ui) {
                if (auto* img = o->getComponent<Image>(); img && img->enabled())
                    add(img->sprite.asset, {img->size.x * scale.x, img->size.y * scale.y},
                        Canvas::kHeight);
                if (auto* sl = o->getComponent<Slider>(); sl && sl->enabled())
                    add(sl->fillSprite.asset, {sl->size.x * scale.x, sl->size.y * scale.y},
                        Canvas::kHeight);
            } else if (auto* r = o->getComponent<SpriteRenderer>(); r && r->enabled()) {
                alternates.clear();
                if (r->sprite) alternates.push_back(r->sprite.asset);
                // Other components of the object can add sprites they may switch to, so these are
                // listed beside the one shown now.
                for (auto& c : o->components()) c->spritesItMayShow(alternates);
                for (const SpriteAsset* sprite : alternates) {
                    const Vec2 size =
                        (r->size.x > 0 && r->size.y > 0) ? r->size : sprite->worldSize();
                    add(sprite, {size.x * scale.x, size.y * scale.y}, unitsPerView);
                }
            }
            // Children in their order, so the list reads like the scene.
            const auto& children = o->children();
            // Pushed last to first, because the stack hands back the last one pushed first.
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.emplace_back(it->get(), hidden);
        }
    }
    return out;
}

// Draws one frame from beginFrame to endFrame. Later steps cover earlier ones, so the order of the
// calls is the order of the layers.
void Renderer::render() {
    drawCount_ = 0;
    effects_.advance(engine_.time().unscaledDeltaTime);
    Camera* cam = Camera::main(engine_);
    backend_->beginFrame({0, 0, 0, 1});
    // Must come before drawing_ is set: from then on viewport() returns this very field, which
    // would still hold the previous frame's view.
    frameViewport_ = viewport();
    drawing_ = true;
    Rect vp = frameViewport_;
    const Color background = cam ? cam->background : Color::rgba8(20, 20, 34);
    if (portrait()) {
        drawPortrait();
    } else {
        drawBars(vp, background);
        backend_->fillRect(vp, background);
        // Keeps sprites that reach over the view's edge, or are shaken over it, off the bars. It
        // is reset before the UI, which may use the area beside the view.
        backend_->setClip(vp);
        drawWorld();
        backend_->setClip({});
        drawUi();
        drawFocus();
        // Loops over a copy, so an overlay may add or remove overlays while it draws. Such a
        // change shows from the next frame.
        auto overlays = overlays_;
        for (auto& [h, draw] : overlays) draw(*this);
    }
    drawing_ = false;
    backend_->endFrame();
    // A default time_point means not yet set, so only the first finished frame is recorded.
    if (firstPresent_ == std::chrono::steady_clock::time_point{})
        firstPresent_ = std::chrono::steady_clock::now();
}

namespace {
// Scales the brightness and forces alpha to 1, so the bars are opaque even if the background is
// not.
Color shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, 1};
}
}  // namespace

// Fills what the view leaves free of the output, with the backdrop sprite or, without one, a
// darker shade of the camera's background.
void Renderer::drawBars(const Rect& view, Color background) {
    const Vec2 out = backend_->outputSize();
    // The backdrop is drawn once per bar, its right-hand side towards the view (mirrored on
    // the right), so nothing under the view is drawn twice.
    struct Bar {
        Rect r;
        bool mirrored;
    };
    std::vector<Bar> bars;
    // A strip thinner than one pixel is not worth a bar. Testing the left side is enough, as the
    // view is centred: in 1920x1080 with a view 1800 wide, the bars span 0 to 60 and 1860 to 1920.
    if (view.left() >= 1) {
        bars.push_back({{{view.left() * 0.5f, out.y * 0.5f}, {view.left(), out.y}}, false});
        const float w = out.x - view.right();
        bars.push_back({{{view.right() + w * 0.5f, out.y * 0.5f}, {w, out.y}}, true});
    }
    if (view.bottom() >= 1) {  // y down: bottom() is the view's top edge on screen
        bars.push_back({{{out.x * 0.5f, view.bottom() * 0.5f}, {out.x, view.bottom()}}, false});
        const float h = out.y - view.top();
        bars.push_back({{{out.x * 0.5f, view.top() + h * 0.5f}, {out.x, h}}, true});
    }
    for (const Bar& bar : bars) {
        if (!screen_.backdrop) {
            backend_->fillRect(bar.r, shade(background, 0.55f));
            continue;
        }
        SpriteDraw d;
        d.dst = bar.r;
        d.flipX = bar.mirrored;
        backend_->drawSprite(*screen_.backdrop, d);
    }
    drawCount_ += static_cast<int>(bars.size());
}

void Renderer::drawPortrait() {
    const Vec2 out = backend_->outputSize();
    if (screen_.backdrop) {
        // Two halves, each with its edge towards the screen's side: a frame around the notice.
        for (bool right : {false, true}) {
            SpriteDraw d;
            d.dst = {{out.x * (right ? 0.75f : 0.25f), out.y * 0.5f}, {out.x * 0.5f, out.y}};
            d.flipX = !right;
            backend_->drawSprite(*screen_.backdrop, d);
        }
    } else {
        backend_->fillRect({{out.x * 0.5f, out.y * 0.5f}, out}, Color::rgba8(16, 18, 32));
    }
    // Sizes follow the shorter side, so icon and text fit the width of a tall window.
    const float unit = std::min(out.x, out.y);
    if (screen_.portraitIcon) {
        SpriteDraw d;
        const float h = unit * 0.4f;
        const Vec2 n = screen_.portraitIcon->nativeSize;
        // Keeps the picture's own proportions; one without a native height is drawn square.
        const float w = n.y > 0 ? h * n.x / n.y : h;
        d.dst = {{out.x * 0.5f, out.y * 0.42f}, {w, h}};
        backend_->drawSprite(*screen_.portraitIcon, d);
    }
    TextDraw t;
    // Leaves a gap below the icon. In 1000x2000 the icon spans y 640 to 1040 and the text box 1110
    // to 1410.
    t.box = {{out.x * 0.5f, out.y * 0.42f + unit * 0.42f}, {out.x * 0.92f, unit * 0.3f}};
    t.pixelSize = unit * 0.065f;
    t.color = Color::rgba8(240, 236, 220);
    t.outline = true;
    backend_->drawText(screen_.portraitMessage, t);
    drawCount_ += 3;
}

// Draws a pulsing ring of four bars around the focused button, in canvas units.
void Renderer::drawFocus() {
    UISystem& ui = engine_.ui();
    if (!ui.focusVisible()) return;
    Button* f = ui.focused();
    // A button that was not drawn this frame, for example under an inactive parent, gets no ring.
    if (!f || uiDrawRank(f->gameObject()) == 0) return;
    // Ring the picture when there is one: the touch area may be larger than what is drawn.
    Rect r = UISystem::bounds(*f);
    if (const Image* img = f->gameObject().getComponent<Image>()) {
        const Vec3 s = f->transform().lossyScale();
        r.size = {std::abs(img->size.x * s.x), std::abs(img->size.y * s.y)};
    }
    const float gap = 7, w = 5;
    // Swings between 0.5 and 1 about once a second.
    const float pulse =
        0.75f + 0.25f * std::sin(static_cast<float>(engine_.time().unscaledTime) * 6.f);
    const Color c{1.f, 0.84f, 0.35f, pulse};
    // The ring's outer size: a 100x40 picture gives 124x64, with 7 units free between the picture
    // and the 5 unit bars.
    const float outW = r.size.x + 2 * (gap + w), outH = r.size.y + 2 * (gap + w);
    const Vec2 m = r.center;
    drawCanvasRect({{m.x, m.y + (outH - w) * 0.5f}, {outW, w}}, c);
    drawCanvasRect({{m.x, m.y - (outH - w) * 0.5f}, {outW, w}}, c);
    // The side bars stop short of the top and bottom ones. The ring is translucent, so corners
    // painted twice would stand out.
    drawCanvasRect({{m.x - (outW - w) * 0.5f, m.y}, {w, outH - 2 * w}}, c);
    drawCanvasRect({{m.x + (outW - w) * 0.5f, m.y}, {w, outH - 2 * w}}, c);
    drawCount_ += 4;
}

// Gathers the visible sprites, sorts them, works out every placement, and only then draws, with
// the effects on top.
void Renderer::drawWorld() {
    Camera* cam = Camera::main(engine_);
    if (!cam) return;
    Rect vp = viewport();
    // Pixels per world unit: a view 1080 pixels high with orthographicSize 5 gives 108.
    float ppu = vp.size.y / (2 * cam->orthographicSize);
    Vec3 cp = cam->transform().position();

    struct Item {
        SpriteRenderer* r;
        int layer, order;
        // The place in the order of collection. It settles ties in layer and order, which
        // std::sort alone could swap from frame to frame and so make overlapping sprites flicker.
        size_t seq;
    };
    std::vector<Item> items;
    std::vector<SpriteRenderer*> found;
    engine_.forEachRoot([&](GameObject& root) {
        if (root.getComponent<Canvas>()) return;
        found.clear();
        root.getComponentsInChildren<SpriteRenderer>(found);
        for (SpriteRenderer* r : found)
            if (r->enabled() && r->sprite && !underCanvas(r->gameObject()))
                items.push_back({r, r->layerIndex(), r->order, items.size()});
    });
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
    // Everything is drawn where it stands, shaken and flashed as the screen effects say.
    const Vec2 shake = effects_.shakeOffset();
    const Vec2 shakePx{shake.x * ppu, -shake.y * ppu};
    // Holds this frame's placements without the shake, which is added to a copy of each when it is
    // drawn.
    frameWorld_.clear();
    {
        const bool flash = effects_.anyFlash();
        for (auto& it : items) {
            SpriteRenderer& r = *it.r;
            const Transform& t = r.transform();
            const Vec3 p = t.position();
            Vec3 s = t.lossyScale();
            Vec2 size = (r.size.x > 0 && r.size.y > 0) ? r.size : r.sprite.asset->worldSize();
            SpriteDraw d;
            // With the view centred on (960, 540) and 108 pixels per unit, a sprite 2 units right
            // of the camera and 1 above it is centred on (1176, 432).
            d.dst = {{vp.center.x + (p.x - cp.x) * ppu, vp.center.y - (p.y - cp.y) * ppu},
                     {std::abs(size.x * s.x) * ppu, std::abs(size.y * s.y) * ppu}};
            if (!d.dst.overlaps(vp)) continue;
            // A negative scale mirrors the picture; the size above took its absolute value.
            d.flipX = s.x < 0;
            d.flipY = s.y < 0;
            float rot = t.rotation();
            d.rotationDeg = -rot;  // world turns counter-clockwise, the screen clockwise
            d.tint = flash ? r.color * effects_.flashTint(r.gameObject()) : r.color;
            // A sprite counts as spinning when it or any parent is marked so; the walk stops at
            // the first one found.
            for (const GameObject* o = &r.gameObject(); o && !d.spinning; o = o->parent())
                d.spinning = o->transform().spinning;
            frameWorld_.push_back({r.sprite.asset, d});
            // The backend hears of every world sprite and its size on screen before the first of
            // them is drawn.
            backend_->aboutToDraw(*r.sprite.asset, d.dst.size);
        }
    }
    for (const WorldDraw& w : frameWorld_) {
        SpriteDraw d = w.draw;
        d.dst.center = d.dst.center + shakePx;
        backend_->drawSprite(*w.sprite, d);
        ++drawCount_;
    }
    drawEffects({cp.x, cp.y}, ppu, shakePx);
}

// Draws bursts, then texts, over the world sprites and with the same shake, so that they stay in
// place relative to them.
void Renderer::drawEffects(Vec2 camera, float ppu, Vec2 shakePx) {
    const Rect vp = viewport();
    auto toPixels = [&](Vec3 w) {
        return Vec2{vp.center.x + (w.x - camera.x) * ppu, vp.center.y - (w.y - camera.y) * ppu} +
               shakePx;
    };
    for (const auto& b : effects_.bursts()) {
        // The share of its life that has passed. Size moves evenly from fromSize to toSize while
        // alpha falls evenly to 0: half way from 1 to 3 units, it is 2 units wide at half its
        // alpha.
        const float k = b.age / b.seconds;
        const float size = (b.fromSize + (b.toSize - b.fromSize) * k) * ppu;
        SpriteDraw d;
        d.dst = {toPixels(b.at), {size, size}};
        d.tint = b.tint;
        d.tint.a *= 1 - k;
        backend_->drawSprite(*b.sprite.asset, d);
        ++drawCount_;
    }
    for (const auto& t : effects_.texts()) {
        const float k = t.age / t.style.seconds;
        // Up quickly, then hanging; a pop settles within the first fifth of its life.
        const float rise = t.style.rise * (1 - (1 - k) * (1 - k));
        // Starts at the style's pop and shrinks to 1 by k = 0.2; a pop of 1.5 stands at 1.25 when
        // k is 0.1.
        const float pop = 1 + (t.style.pop - 1) * std::max(0.f, 1 - k * 5);
        const float px = t.style.size * ppu * pop;
        TextDraw d;
        d.box = {toPixels(t.start + Vec3{0, rise, 0}),
                 {px * static_cast<float>(t.text.size()) + px * 2, px * 1.6f}};
        d.pixelSize = px;
        d.color = t.style.color;
        // Full strength for the first 60 percent, then an even fade to nothing; at k = 0.8 half is
        // left.
        d.color.a *= k < 0.6f ? 1.f : 1 - (k - 0.6f) / 0.4f;
        d.outline = true;
        backend_->drawText(t.text, d);
        ++drawCount_;
    }
}

// Draws the active canvases from the lowest sortOrder to the highest and ranks their objects anew.
// The stable sort keeps canvases of equal sortOrder in scene order.
void Renderer::drawUi() {
    uiRank_.clear();
    std::vector<Canvas*> canvases;
    engine_.forEachRoot([&](GameObject& root) { root.getComponentsInChildren<Canvas>(canvases); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    // One counter runs through all the canvases, so ranks compare across them. It starts at 1
    // because uiDrawRank uses 0 for objects not drawn.
    long rank = 1;
    for (Canvas* c : canvases)
        if (c->isActiveAndEnabled()) drawUiTree(c->gameObject(), rank, 0, Color{});
}

// Draws an object, then its children over it. tint is passed by value, so a change reaches the
// object's own subtree but not its siblings.
void Renderer::drawUiTree(GameObject& obj, long& rank, long base, Color tint) {
    if (!obj.activeSelf()) return;
    uiRank_[&obj] = base + rank++;
    const Button* off = obj.getComponent<Button>();
    // From here on, off is set only for an enabled button that cannot be pressed.
    if (off && (!off->enabled() || off->interactable)) off = nullptr;
    // Carried down to the children, so a label on the button dims with it. The disabled sprite, by
    // contrast, replaces only images on the button's own object.
    if (off) tint = tint * off->disabledColor;
    float cs = canvasScale();
    const Transform& t = obj.transform();
    Vec3 p = t.position();
    Vec3 s = t.lossyScale();
    Vec2 center = canvasToPixels({p.x, p.y});
    for (auto& comp : obj.components()) {
        // Skips this component alone; the object's other components and its children are still
        // drawn.
        if (!comp->enabled()) continue;
        if (auto* img = dynamic_cast<Image*>(comp.get())) {
            Rect dst{center, {std::abs(img->size.x * s.x) * cs, std::abs(img->size.y * s.y) * cs}};
            float f = clampf(img->fillAmount, 0, 1);
            SpriteDraw d;
            d.tint = img->color * tint;
            d.flipX = s.x < 0;
            // Shrinks the rectangle towards the left edge: 200 pixels wide around x = 500 with f =
            // 0.25 becomes 50 wide around 425, so the edge stays at 400.
            if (img->fillMethod == "horizontal") {
                d.u1 = f;
                dst.center.x -= dst.size.x * (1 - f) * 0.5f;
                dst.size.x *= f;
            } else if (img->fillMethod == "vertical") {
                // Keeps the bottom part: y counts downwards, so adding to the centre holds the
                // lower edge in place while the height shrinks.
                d.v0 = 1 - f;
                dst.center.y += dst.size.y * (1 - f) * 0.5f;
                dst.size.y *= f;
            }
            // Also ends here when fillAmount is 0, so an empty gauge neither draws nor counts.
            if (dst.size.x <= 0 || dst.size.y <= 0) continue;
            d.dst = dst;
            const SpriteRef& sprite =
                off && off->disabledSprite ? off->disabledSprite : img->sprite;
            if (sprite)
                backend_->drawSprite(*sprite.asset, d);
            else
                backend_->fillRect(dst, img->color * tint);
            ++drawCount_;
        } else if (auto* sl = dynamic_cast<Slider*>(comp.get())) {
            Rect back{center, {sl->size.x * std::abs(s.x) * cs, sl->size.y * std::abs(s.y) * cs}};
            backend_->fillRect(back, sl->backColor * tint);
            float f = sl->normalized();
            if (f > 0) {
                Rect fill = back;
                fill.size.x *= f;
                // Grows from the left edge of the track as the value rises.
                fill.center.x = back.left() + fill.size.x * 0.5f;
                if (sl->fillSprite) {
                    SpriteDraw d;
                    d.dst = back;  // the whole picture; the fraction crops it
                    d.u1 = f;
                    d.tint = sl->fillColor * tint;
                    backend_->drawSprite(*sl->fillSprite.asset, d);
                } else {
                    backend_->fillRect(fill, sl->fillColor * tint);
                }
            }
            if (sl->handleSprite) {
                SpriteDraw d;
                // The handle is centred on the end of the fill, so at either end of the range half
                // of it stands out beyond the track.
                d.dst = {
                    {back.left() + back.size.x * f, back.center.y},
                    {sl->handleSize.x * std::abs(s.x) * cs, sl->handleSize.y * std::abs(s.y) * cs}};
                d.tint = tint;
                backend_->drawSprite(*sl->handleSprite.asset, d);
            }
            ++drawCount_;
        } else if (auto* tx = dynamic_cast<Text*>(comp.get())) {
            if (tx->text.empty()) continue;
            TextDraw d;
            d.box = {center, {tx->size.x * std::abs(s.x) * cs, tx->size.y * std::abs(s.y) * cs}};
            // Letters follow the vertical scale only; a horizontal scale widens the box without
            // stretching them.
            d.pixelSize = tx->fontSize * std::abs(s.y) * cs;
            d.color = tx->color * tint;
            d.outline = tx->outline;
            d.bold = tx->bold;
            // Any value other than left or right is centred.
            d.align = tx->align == "left"    ? TextAlign::Left
                      : tx->align == "right" ? TextAlign::Right
                                             : TextAlign::Center;
            backend_->drawText(tx->text, d);
            ++drawCount_;
        }
    }
    for (auto& ch : obj.children()) drawUiTree(*ch, rank, base, tint);
}

}  // namespace engine
