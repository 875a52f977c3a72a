#include "engine/core/Object.h"

namespace engine {

namespace {
uint64_t g_nextInstanceId = 1;
}  // namespace

Object::Object() : instanceId_(g_nextInstanceId++), lifeline_(std::make_shared<Lifeline>()) {}

Object::~Object() { lifeline_->alive = false; }

}  // namespace engine
