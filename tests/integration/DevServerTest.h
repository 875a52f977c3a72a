#pragma once
// Base of test suites that share one development back end: it starts before the suite's first
// test (if it cannot, every test of the suite fails and says why) and is reset before each
// test, so tests see no users, scripts or sockets of earlier ones.
//
//     class LoginFlowTest : public integration::DevServerTest {};
//     TEST_F(LoginFlowTest, SignsIn) { auto id = Server().SignIn("device-1"); ... }

#include <gtest/gtest.h>

#include "integration/DevServer.h"

namespace integration {

class DevServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static DevServer& Server() { return *server_; }

private:
    static DevServer* server_;
};

}  // namespace integration
