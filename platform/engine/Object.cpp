/*
 * Gives each object an id and a shared token, emptied on destruction so handles read null.
 */
#include "platform/engine/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int> nextObjectId{1};
}

Object::Object() : id_(nextObjectId++), token_(std::make_shared<ObjectToken>()) { token_->object = this; }

Object::~Object() { token_->object = nullptr; }

}  // namespace engine
