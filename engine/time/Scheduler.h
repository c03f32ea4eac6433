#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class Registry;

/// A list of steps run one after another in game time: wait, act, or poll a condition each frame.
/// It belongs to a component and stops when that component's object is deactivated or destroyed.
class Sequence {
public:
    Sequence& wait(float seconds);
    Sequence& then(std::function<void()> action);
    /// Waits until the condition holds (checked once per frame, the first time at once).
    Sequence& waitUntil(std::function<bool()> condition);

private:
    friend class Scheduler;
    struct Step {
        enum class Kind { Wait, Act, Until } kind;
        float seconds = 0;
        std::function<void()> action;
        std::function<bool()> condition;
    };
    std::vector<Step> steps_;
};

/// Delayed calls by operation name and timed sequences, all counted in scaled game time.
class Scheduler {
public:
    explicit Scheduler(Registry& registry) : registry_(registry) {}

    /// Calls the named operation of `target` after `delay` seconds of game time. Returns false
    /// (and schedules nothing) when the target's type has no such operation.
    bool invoke(Component& target, const std::string& op, float delay);
    /// Drops pending named calls of target (all, or only those of op).
    void cancelInvoke(Component& target, const std::string& op = {});
    [[nodiscard]] bool isInvoking(const Component& target, const std::string& op) const;

    /// Starts a sequence owned by `owner`; its first steps run now if they need no wait.
    int start(Component& owner, Sequence sequence);
    void stop(int id);
    void stopAll(const Component& owner);

    /// Advances by one frame's scaled delta.
    void tick(float deltaTime);

    [[nodiscard]] size_t pendingCount() const { return calls_.size() + running_.size(); }

private:
    struct Call {
        Ref<Component> target;
        std::string op;
        double due;
    };
    struct Running {
        int id;
        Ref<Component> owner;
        std::vector<Sequence::Step> steps;
        size_t next = 0;
        double waitUntil = 0;
    };
    /// Runs steps until one has to wait; returns false when finished.
    bool advance(Running& r);

    Registry& registry_;
    double now_ = 0;
    int nextId_ = 1;
    std::vector<Call> calls_;
    std::vector<std::unique_ptr<Running>> running_;
};

}  // namespace engine
