// The device identifier is read once per process. Read it here, from a folder made for the
// purpose, so that no test of the online services writes into the user's real data folder.

#include <gtest/gtest.h>

#include "engine/store/DataFolder.h"
#include "engine/store/TempDir.h"
#include "online/ServerVariables.h"

namespace {

class DeviceIdentifierEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        engine::testing::TempDir dir;
        engine::DataFolder::SetRoot(dir.Path());
        (void)game::ServerVariables::deviceIdentifier();
        engine::DataFolder::SetRoot({});
    }
};

const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new DeviceIdentifierEnvironment);

}  // namespace
