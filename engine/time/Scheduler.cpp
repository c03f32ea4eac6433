/*
 * Runs delayed named calls and step sequences against one clock, now_, which moves only in tick.
 * Starting a sequence runs its leading steps at once and keeps it only if a step has to wait; each
 * tick then fires the due calls before it advances the sequences. Stopping a sequence just moves
 * its next index to the end, and the sweep that closes tick removes it, so running_ does not
 * shrink while tick walks it.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/scene/Component.h"

namespace engine {

Sequence& Sequence::wait(float seconds) {
    steps_.push_back({Step::Kind::Wait, seconds, {}, {}});
    return *this;
}

Sequence& Sequence::then(std::function<void()> action) {
    steps_.push_back({Step::Kind::Act, 0, std::move(action), {}});
    return *this;
}

Sequence& Sequence::waitUntil(std::function<bool()> condition) {
    steps_.push_back({Step::Kind::Until, 0, {}, std::move(condition)});
    return *this;
}

bool Scheduler::invoke(Component& target, const std::string& op, float delay) {
    if (!registry_.findOp(target, op)) return false;
    // A negative delay counts as zero. Even then the operation does not run here but in a later
    // pass of tick.
    calls_.push_back({Ref<Component>(&target), op, now_ + std::max(0.f, delay)});
    return true;
}

void Scheduler::cancelInvoke(Component& target, const std::string& op) {
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [&](const Call& c) {
                                    return c.target.get() == &target && (op.empty() || c.op == op);
                                }),
                 calls_.end());
}

bool Scheduler::isInvoking(const Component& target, const std::string& op) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.target.get() == &target && c.op == op; });
}

int Scheduler::start(Component& owner, Sequence sequence) {
    auto r = std::make_unique<Running>();
    r->id = nextId_++;
    r->owner = Ref<Component>(&owner);
    r->steps = std::move(sequence.steps_);
    int id = r->id;
    // A sequence that finishes at once is never stored, so the id returned for it matches nothing
    // in stop.
    if (advance(*r)) running_.push_back(std::move(r));
    return id;
}

void Scheduler::stop(int id) {
    for (auto& r : running_)
        if (r && r->id == id) r->next = r->steps.size();
}

void Scheduler::stopAll(const Component& owner) {
    for (auto& r : running_)
        if (r && r->owner.get() == &owner) r->next = r->steps.size();
}

bool Scheduler::advance(Running& r) {
    while (r.next < r.steps.size()) {
        Component* owner = r.owner.get();
        // An inactive owner ends the sequence for good rather than pausing it: tick treats false
        // as finished and drops it.
        if (!owner || !owner->isActiveAndEnabled()) return false;
        auto& step = r.steps[r.next];
        switch (step.kind) {
            case Sequence::Step::Kind::Wait:
                // Zero marks a wait that has not begun. Reached at now_ 2.0 with 0.5 seconds, it
                // sets 2.5 and returns true until the clock gets there; the reset to 0 lets the
                // next wait step set its own end. The small tolerance absorbs rounding in the
                // summed deltas.
                if (r.waitUntil == 0) r.waitUntil = now_ + step.seconds;
                if (now_ + 1e-9 < r.waitUntil) return true;
                r.waitUntil = 0;
                break;
            case Sequence::Step::Kind::Until:
                if (!step.condition()) return true;
                break;
            case Sequence::Step::Kind::Act:
                step.action();
                break;
        }
        // An action that stops its own sequence has already set next to the size, so this goes one
        // past it; the loop ends because it tests with < rather than for equality.
        ++r.next;
    }
    return false;
}

void Scheduler::tick(float deltaTime) {
    now_ += deltaTime;
    // Calls due now, in due order; calls added meanwhile wait for the next frame.
    std::vector<Call> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->due <= now_ + 1e-9) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    // Stable, so calls with the same due time run in the order they were scheduled.
    std::stable_sort(due.begin(), due.end(),
                     [](const Call& a, const Call& b) { return a.due < b.due; });
    for (auto& c : due)
        if (Component* t = c.target.get()) registry_.call(*t, c.op);

    // The count is taken first so that sequences started by a step wait for the next tick. Those
    // may reallocate running_, hence the index; the Running objects themselves stay put behind
    // their pointers.
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        Running* r = running_[i].get();
        if (!advance(*r)) r->next = r->steps.size();
    }
    running_.erase(std::remove_if(running_.begin(), running_.end(),
                                  [](const std::unique_ptr<Running>& r) {
                                      return r->next >= r->steps.size();
                                  }),
                   running_.end());
}

}  // namespace engine
