#include "engine/core/Object.h"

namespace engine {

namespace {
uint64_t nextObjectId = 1;
}

Object::Object() : id_(nextObjectId++), token_(std::make_shared<const Object*>(this)) {}

Object::~Object() = default;

}  // namespace engine
