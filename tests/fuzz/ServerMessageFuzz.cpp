// libFuzzer target for the reader of the server's message records: any text read into any reply
// record the game reads. Reading must never crash, and a message that is refused must say why.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "online/messages/GenericSocketResponse.h"
#include "online/messages/GetLeaderBoardDetail.h"
#include "online/messages/GetProfileDetail.h"
#include "online/messages/LoginData.h"
#include "online/messages/MessageReader.h"
#include "online/messages/OrvanCommonLoginData.h"
#include "online/messages/ServerResponse.h"
#include "online/messages/UpdatedLeaderBoardData.h"
#include "online/messages/UserInfoResponce.h"
#include "online/messages/UserUpdate.h"

namespace {

// Reads the text into a new R, so no field carries over from an earlier input. The content of the
// record is not examined; what is checked is that a false result comes with a reason.
template <class R>
void Read(std::string_view text) {
    R record;
    std::string problem;
    // The reason is looked at after a refusal alone, so a successful read may leave it empty.
    if (!game::ReadMessage(text, record, &problem) && problem.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no selector byte, and size - 1 would wrap around.
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Nine remainders, nine record types: a first byte of 12 gives 3 and reads LoginData. A new
    // case needs a larger divisor, which also remaps saved inputs.
    switch (data[0] % 9) {
        case 0:
            Read<game::GenericSocketResponse>(text);
            break;
        case 1:
            Read<game::GetLeaderBoardDetail>(text);
            break;
        case 2:
            Read<game::GetProfileDetail>(text);
            break;
        case 3:
            Read<game::LoginData>(text);
            break;
        case 4:
            Read<game::OrvanCommonLoginData>(text);
            break;
        case 5:
            Read<game::UpdatedLeaderBoardData>(text);
            break;
        case 6:
            Read<game::UserInfoResponce>(text);
            break;
        case 7:
            Read<game::UserUpdate>(text);
            break;
        default:
            // Remainder 8 reads LoginData wrapped in a ServerResponse, the same record that case 3
            // reads bare.
            Read<game::ServerResponse<game::LoginData>>(text);
            break;
    }
    return 0;
}
