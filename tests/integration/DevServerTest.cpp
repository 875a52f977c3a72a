/*
 * Keeps one server in a static pointer for the whole suite; each test's set-up then fails fatally
 * when that server isn't running or can't be reset.
 */
#include "integration/DevServerTest.h"

namespace integration {

DevServer* DevServerTest::server_ = nullptr;

void DevServerTest::SetUpTestSuite() {
    if (!server_) server_ = new DevServer();
}

void DevServerTest::TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
}

void DevServerTest::SetUp() {
    ASSERT_TRUE(server_ && server_->Running())
        << "development back end: " << (server_ ? server_->StartError() : "not started");
    ASSERT_TRUE(server_->Reset()) << "the development back end did not reset";
}

}  // namespace integration
