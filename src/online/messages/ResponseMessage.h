#pragma once

namespace game {

/// Empty common base of most server reply records (not of ServerResponse, OrvanLoginEntry,
/// GenericSocketResponse or UpdatedLeaderBoardData). Records carry data only; MessageReader fills
/// them.
struct ResponseMessage {};

}  // namespace game
