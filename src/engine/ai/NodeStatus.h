#pragma once

namespace engine {

/// What a behaviour-graph node reports from a tick.
enum class NodeStatus {
    /// Not finished: tick it again next time.
    Running,
    Success,
    Failure,
};

const char* NodeStatusName(NodeStatus status);

}  // namespace engine
