/*
 * Plays keyframe clips on a tree of game objects, driven by a small state machine. The animation
 * system's step calls advance on each enabled animator, which takes at most one transition, moves
 * the clip time, fires the events passed over and then writes the sampled keys. Awake resolves the
 * animated objects and stores their resting values, and must come before OnEnable, which enters
 * the entry state. Events run arbitrary operations that may switch state or disable the object, so
 * the code checks both again after firing them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Blends linearly between the two keys around the time and clamps outside them. Keys (0, 0) and
// (2, 10) at time 0.5 give u = 0.25 and a value of 2.5. The track needs at least one key, since
// front() is read at once.
float sampleNumber(const KeyTrack& t, float time) {
    const auto& ts = t.times;
    if (time <= ts.front()) return t.values.front();
    if (time >= ts.back()) return t.values.back();
    // Finds the first key later than the time. The two returns above keep i between 1 and the last
    // index, so i - 1 is valid. With times 0, 1, 1, 2 and time 1, i is 3, so two keys at one time
    // make a jump to the later one.
    auto it = std::upper_bound(ts.begin(), ts.end(), time);
    size_t i = static_cast<size_t>(it - ts.begin());
    float t0 = ts[i - 1], t1 = ts[i];
    float u = t1 > t0 ? (time - t0) / (t1 - t0) : 1.f;
    return t.values[i - 1] + (t.values[i] - t.values[i - 1]) * u;
}

// Gives the last key at or before the time, for properties that switch rather than blend. Times 0,
// 0.2, 0.5 at time 0.3 give index 1; a time before the first key gives 0.
size_t stepIndex(const KeyTrack& t, float time) {
    auto it = std::upper_bound(t.times.begin(), t.times.end(), time);
    return it == t.times.begin() ? 0 : static_cast<size_t>(it - t.times.begin()) - 1;
}

Color sampleColor(const KeyTrack& t, float time) {
    const auto& ts = t.times;
    if (time <= ts.front()) return t.colors.front();
    if (time >= ts.back()) return t.colors.back();
    // stepIndex gives the key on the left, so one more is the key on the right; the clamps above
    // guarantee that both exist.
    size_t i = stepIndex(t, time) + 1;
    float u = (time - ts[i - 1]) / std::max(1e-6f, ts[i] - ts[i - 1]);
    const Color &a = t.colors[i - 1], &b = t.colors[i];
    return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u,
            a.a + (b.a - a.a) * u};
}

// A SpriteRenderer takes precedence, and an Image is written only when there is none. captureRest
// reads in the same order, so a restored sprite goes back to the component it came from.
void setSprite(GameObject& obj, const SpriteAsset* s) {
    if (auto* r = obj.getComponent<SpriteRenderer>())
        r->sprite.asset = s;
    else if (auto* i = obj.getComponent<Image>())
        i->sprite.asset = s;
}

void setColor(GameObject& obj, Color c) {
    if (auto* r = obj.getComponent<SpriteRenderer>())
        r->color = c;
    else if (auto* i = obj.getComponent<Image>())
        i->color = c;
    else if (auto* t = obj.getComponent<Text>())
        t->color = c;
}

// Handles the properties held as one number. Sprite and Color fall to the default and do nothing,
// because they go through setSprite and setColor.
void applyValue(GameObject& obj, KeyTrack::Property p, float v) {
    auto& tr = obj.transform();
    switch (p) {
        case KeyTrack::Property::PositionX:
            tr.localPosition.x = v;
            break;
        case KeyTrack::Property::PositionY:
            tr.localPosition.y = v;
            break;
        case KeyTrack::Property::Rotation:
            tr.localRotation = v;
            break;
        case KeyTrack::Property::ScaleX:
            tr.localScale.x = v;
            break;
        case KeyTrack::Property::ScaleY:
            tr.localScale.y = v;
            break;
        case KeyTrack::Property::Active:
            obj.setActive(v > 0.5f);
            break;
        default:
            break;
    }
}

}  // namespace

// Null means no controller, no state entered yet, or a state without a clip. Otherwise the pointer
// is into the controller's own clip array; applyKeys and restoreUnkeyed subtract the array's start
// from it to get the clip index.
const AnimationClip* Animator::clip() const {
    if (!controller || state_ < 0) return nullptr;
    int c = controller.controller->states[state_].clip;
    return c >= 0 ? &controller.controller->clips[c] : nullptr;
}

int Animator::parameter(AnimParam name) const {
    if (!controller) return -1;
    const int i = controller.controller->parameterIndex(name.view());
    if (i < 0 && engine().platform().isDevelopmentBuild() &&
        std::find(reportedUnknown_.begin(), reportedUnknown_.end(), name.view()) ==
            reportedUnknown_.end()) {
        reportedUnknown_.push_back(name.str());
        Log::error("animator on \"" + gameObject().name() + "\": controller \"" +
                   controller.controller->name + "\" has no parameter \"" + name.str() + "\"");
    }
    return i;
}

void Animator::setBool(AnimParam name, bool value) {
    const int i = parameter(name);
    // params_ is sized in Awake, so before that even a known name has no slot and the write is
    // dropped.
    if (i >= 0 && static_cast<size_t>(i) < params_.size()) params_[i] = value;
}

// A trigger is stored as an ordinary flag. What makes it one-shot is advance, which clears it when
// a transition that waits for it is taken.
void Animator::setTrigger(AnimParam name) {
    setBool(name, true);
}
void Animator::resetTrigger(AnimParam name) {
    setBool(name, false);
}

bool Animator::getBool(AnimParam name) const {
    const int i = parameter(name);
    return i >= 0 && static_cast<size_t>(i) < params_.size() && params_[i];
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return controller && state_ >= 0 ? controller.controller->states[state_].name : none;
}

// An unknown state is ignored. Naming the current state restarts its clip from 0. Parameters and a
// running hold are left as they are.
void Animator::play(const std::string& state) {
    if (!controller) return;
    int s = controller.controller->stateIndex(state);
    if (s >= 0) enter(s);
}

GameObject* Animator::target(size_t clip, size_t track) const {
    if (clip >= targets_.size() || track >= targets_[clip].size()) return nullptr;
    return targets_[clip][track].get();
}

void Animator::captureRest() {
    rest_.clear();
    targets_.clear();
    if (!controller) return;
    const auto& clips = controller.controller->clips;
    targets_.resize(clips.size());
    for (size_t ci = 0; ci < clips.size(); ++ci)
        for (auto& t : clips[ci].tracks) targets_[ci].emplace_back(gameObject().find(t.path));
    // Runs after all targets are resolved, as it looks them up through target(). Values are read
    // from the live objects, so this must happen before any key is applied, or an animated pose
    // would be stored as the resting one.
    for (size_t ci = 0; ci < clips.size(); ++ci)
        for (size_t ti = 0; ti < clips[ci].tracks.size(); ++ti) {
            const KeyTrack& t = clips[ci].tracks[ti];
            GameObject* target = this->target(ci, ti);
            if (!target) continue;
            // Keeps one entry for each object and property, however many clips key it. Three clips
            // that key x on the same child yield a single resting x.
            bool seen = std::any_of(rest_.begin(), rest_.end(), [&](const Rest& r) {
                return r.target == target && r.property == t.property;
            });
            if (seen) continue;
            Rest r{target, t.property, 0, nullptr, {}};
            auto& tr = target->transform();
            switch (t.property) {
                case KeyTrack::Property::PositionX:
                    r.value = tr.localPosition.x;
                    break;
                case KeyTrack::Property::PositionY:
                    r.value = tr.localPosition.y;
                    break;
                case KeyTrack::Property::Rotation:
                    r.value = tr.localRotation;
                    break;
                case KeyTrack::Property::ScaleX:
                    r.value = tr.localScale.x;
                    break;
                case KeyTrack::Property::ScaleY:
                    r.value = tr.localScale.y;
                    break;
                case KeyTrack::Property::Active:
                    r.value = target->activeSelf() ? 1.f : 0.f;
                    break;
                case KeyTrack::Property::Sprite:
                    if (auto* sr = target->getComponent<SpriteRenderer>())
                        r.sprite = sr->sprite.asset;
                    else if (auto* im = target->getComponent<Image>())
                        r.sprite = im->sprite.asset;
                    break;
                case KeyTrack::Property::Color:
                    if (auto* sr = target->getComponent<SpriteRenderer>())
                        r.color = sr->color;
                    else if (auto* im = target->getComponent<Image>())
                        r.color = im->color;
                    else if (auto* tx = target->getComponent<Text>())
                        r.color = tx->color;
                    break;
            }
            rest_.push_back(r);
        }
}

void Animator::restoreUnkeyed(const AnimationClip* next) {
    // The index is valid only if next points into this controller's clip array. The 0 used for
    // null is not looked up, since the search below is skipped and everything is restored.
    const size_t ci = next ? static_cast<size_t>(next - controller.controller->clips.data()) : 0;
    for (auto& r : rest_) {
        bool keyed = false;
        if (next)
            for (size_t ti = 0; ti < next->tracks.size() && !keyed; ++ti)
                keyed = next->tracks[ti].property == r.property && target(ci, ti) == r.target;
        // A property the next clip keys is left alone, because enter applies that clip's keys at
        // time 0 straight afterwards.
        if (keyed) continue;
        if (r.property == KeyTrack::Property::Sprite)
            setSprite(*r.target, r.sprite);
        else if (r.property == KeyTrack::Property::Color)
            setColor(*r.target, r.color);
        else
            applyValue(*r.target, r.property, r.value);
    }
}

void Animator::Awake() {
    // OnEnable only refills this list without sizing it, so the size has to be set here.
    if (controller) params_.assign(controller.controller->parameters.size(), false);
    captureRest();
}

void Animator::OnEnable() {
    engine().animation().add(*this);
    // A hold does not outlast being disabled; the restarted entry state moves at once.
    holdLeft_ = 0;
    if (!controller) return;
    std::fill(params_.begin(), params_.end(), false);
    state_ = -1;
    enter(controller.controller->entry);
}

void Animator::OnDisable() {
    engine().animation().remove(*this);
}

// Also used to restart the current state, as it resets the time and the finished flag without
// comparing states.
void Animator::enter(int state) {
    state_ = state;
    time_ = 0;
    finished_ = false;
    const AnimationClip* c = clip();
    restoreUnkeyed(c);
    applyKeys(0);
    // Events come last because one may call play and enter another state from inside this call;
    // nothing after it then overwrites the new pose. The start is inclusive so that events at time
    // 0 fire here, while later windows exclude their start and do not repeat them.
    fireEvents(0, 0, true);
}

void Animator::applyKeys(float t) {
    const AnimationClip* c = clip();
    if (!c) return;
    const size_t ci = static_cast<size_t>(c - controller.controller->clips.data());
    for (size_t ti = 0; ti < c->tracks.size(); ++ti) {
        const KeyTrack& track = c->tracks[ti];
        GameObject* target = this->target(ci, ti);
        if (!target) continue;
        switch (track.property) {
            case KeyTrack::Property::Active:
                target->setActive(track.values[stepIndex(track, t)] > 0.5f);
                break;
            case KeyTrack::Property::Sprite:
                setSprite(*target, track.sprites[stepIndex(track, t)]);
                break;
            case KeyTrack::Property::Color:
                setColor(*target, softened(*target, sampleColor(track, t)));
                break;
            default:
                applyValue(*target, track.property, sampleNumber(track, t));
                if (track.spins()) target->transform().spinning = true;
                break;
        }
    }
}

// With strength 0.5, a resting red of 1 and a keyed red of 0.2 give 0.6. Without a stored resting
// colour the keyed one is used unchanged.
Color Animator::softened(const GameObject& target, Color keyed) const {
    const float k = engine().animation().colorKeyStrength();
    if (k >= 1) return keyed;
    for (const Rest& r : rest_)
        if (r.target == &target && r.property == KeyTrack::Property::Color)
            return {r.color.r + (keyed.r - r.color.r) * k, r.color.g + (keyed.g - r.color.g) * k,
                    r.color.b + (keyed.b - r.color.b) * k, keyed.a};
    return keyed;
}

void Animator::callOp(const std::string& op) {
    std::vector<Ref<Component>> targets;
    // Receivers are gathered before any call, since an operation may change the component list
    // while it is being walked. All components offering the operation get it, not just the first.
    for (auto& comp : gameObject().components())
        if (comp->typeInfo() && comp->typeInfo()->findOp(op)) targets.emplace_back(comp.get());
    for (auto& t : targets)
        if (Component* c = t.get()) engine().registry().call(*c, op);
}

void Animator::fireEvents(float from, float to, bool inclusiveFrom) {
    const AnimationClip* c = clip();
    if (!c || c->events.empty()) return;
    int stateAtStart = state_;
    for (auto& e : c->events) {
        // Windows exclude their start so that adjoining steps do not fire an event twice: an event
        // at 0.4 fires in the step from 0.2 to 0.4, not in the one from 0.4 to 0.6.
        bool hit =
            inclusiveFrom ? (e.time >= from && e.time <= to) : (e.time > from && e.time <= to);
        if (!hit) continue;
        callOp(e.op);
        // The event may have switched state or parked the object: the rest of this clip is moot.
        if (state_ != stateAtStart || !isActiveAndEnabled()) return;
    }
}

void Animator::hold(float seconds) {
    if (seconds > holdLeft_) holdLeft_ = seconds;
}

void Animator::advance(float deltaTime) {
    if (holdLeft_ > 0) {
        // Only the time past the hold moves the animation on.
        const float held = std::min(holdLeft_, std::max(0.f, deltaTime));
        holdLeft_ -= held;
        // With 0.05 left to hold and a step of 0.08, the animation moves on by 0.03. While the
        // whole step is held, transitions are not tested either, which is why triggers wait.
        deltaTime -= held;
        if (deltaTime <= 0) return;
    }
    if (!controller) return;
    const AnimatorController& ctl = *controller.controller;
    if (state_ < 0) enter(ctl.entry);

    // The first pass tries transitions from any state (from is -1), the second those from the
    // current state. An any-state transition therefore wins wherever it stands in the list; within
    // a pass the first match wins.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& tr : ctl.transitions) {
            if (pass == 0 && tr.from != -1) continue;
            if (pass == 1 && tr.from != state_) continue;
            // Without this, a flag that stays true would re-enter its state on every step and hold
            // the clip at its start.
            if (tr.from == -1 && tr.to == state_ && !tr.allowSelf) continue;
            // For a looping clip, finished_ turns true at the first wrap and stays so until the
            // next enter.
            if (tr.atEnd && !finished_) continue;
            bool ok = true;
            for (auto& cond : tr.conditions) {
                bool v = params_[ctl.parameterIndex(cond.parameter)];
                if (cond.trigger ? !v : v != cond.value) {
                    ok = false;
                    break;
                }
            }
            if (!ok) continue;
            // Triggers are spent only once the whole transition is taken, and before enter, so one
            // set again by an event at time 0 of the new state is kept.
            for (auto& cond : tr.conditions)
                if (cond.trigger) params_[ctl.parameterIndex(cond.parameter)] = false;
            enter(tr.to);
            if (!isActiveAndEnabled()) return;
            // Ends the outer loop as well, limiting a step to one transition.
            pass = 2;
            break;
        }
    }

    const AnimationClip* c = clip();
    if (!c) return;
    float step = deltaTime * speed * ctl.states[state_].speed;
    // A speed of zero or below freezes the pose, though transitions above are still tested.
    if (step <= 0) return;
    float prev = time_;
    float next = prev + step;
    int stateBefore = state_;
    if (next >= c->length) {
        if (c->loop) {
            // With length 1, time 0.9 and a step of 0.3, events after 0.9 up to 1 fire first, then
            // time becomes 0.2 and events from 0 to 0.2 fire. A step spanning several loops still
            // fires just these two windows.
            fireEvents(prev, c->length, false);
            if (state_ != stateBefore || !isActiveAndEnabled()) return;
            next = std::fmod(next, c->length);
            finished_ = true;
            time_ = next;
            fireEvents(0, next, true);
        } else {
            time_ = c->length;
            // Later steps arrive here again while the clip rests at its end; the flag keeps its
            // last events from firing each time.
            if (!finished_) fireEvents(prev, c->length, false);
            finished_ = true;
        }
    } else {
        time_ = next;
        fireEvents(prev, next, false);
    }
    // After a switch, enter has already posed the object for its new state; a disabled object gets
    // no more keys.
    if (state_ != stateBefore || !isActiveAndEnabled()) return;
    applyKeys(time_);
}

// During play a missing child or operation is skipped silently, so mismatches between controller
// and object are reported here. An event needs just one component that offers its operation.
void Animator::check(Animator& a, LoadContext& ctx, const std::string& where) {
    if (!a.controller) {
        ctx.error(where, "Animator needs a \"controller\"");
        return;
    }
    for (auto& c : a.controller.controller->clips) {
        for (auto& t : c.tracks)
            if (!a.gameObject().find(t.path))
                ctx.error(where, "controller \"" + a.controller.controller->name + "\" clip \"" +
                                     c.name + "\" keys \"" + t.path +
                                     "\", which this object lacks");
        for (auto& e : c.events) {
            bool found = false;
            for (auto& comp : a.gameObject().components())
                if (comp->typeInfo() && comp->typeInfo()->findOp(e.op)) found = true;
            if (!found)
                ctx.error(where, "controller \"" + a.controller.controller->name + "\" clip \"" +
                                     c.name + "\" calls \"" + e.op +
                                     "\", which no component of this object offers");
        }
    }
}

void AnimationSystem::add(Animator& a) {
    // A second registration would advance the animator twice in a step.
    if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end())
        animators_.push_back(&a);
}

void AnimationSystem::remove(Animator& a) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), &a), animators_.end());
}

void AnimationSystem::step(float deltaTime) {
    // Events may park objects (removing animators) or spawn new ones: walk a copy by reference.
    std::vector<Ref<Animator>> all(animators_.begin(), animators_.end());
    // The active test is repeated for each animator because an earlier one's events may have
    // disabled it. Animators added during the walk are first advanced in the next step.
    for (auto& r : all)
        if (Animator* a = r.get(); a && a->isActiveAndEnabled()) a->advance(deltaTime);
}

}  // namespace engine
