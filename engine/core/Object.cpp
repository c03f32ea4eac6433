#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
// Objects are made on the frame loop, and by the content check on a worker at start-up.
std::atomic<uint64_t> nextObjectId{1};
}  // namespace

Object::Object()
    : id_(nextObjectId.fetch_add(1, std::memory_order_relaxed)),
      token_(std::make_shared<const Object*>(this)) {}

Object::~Object() = default;

}  // namespace engine
