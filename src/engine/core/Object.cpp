#include "engine/core/Object.h"

namespace engine {

namespace {
uint64_t g_nextInstanceId = 1;
}  // namespace

// The lifeline outlives the object while Refs hold it, so it has its own pooled block: a new
// object in the destroyed one's memory gets a fresh lifeline and old Refs still read empty.
Object::Object()
    : instanceId_(g_nextInstanceId++),
      lifeline_(std::allocate_shared<Lifeline>(pool::Allocator<Lifeline>{})) {}

Object::~Object() { lifeline_->alive = false; }

}  // namespace engine
