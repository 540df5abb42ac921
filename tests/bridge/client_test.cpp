// The program's side of the bridge: bound by name at the first call, in a
// process that does not link the bridge.
#include "app/shell/sigbridge_client.h"

#include "driver_probe.h"
#include "fake_encoding.h"
#include "platform/errors.h"

namespace {

int ErrorNumberOf(void (*call)()) {
    try {
        call();
    } catch (const platform::Error& e) {
        return e.number();
    }
    return 0;
}

TEST(BridgeClient, AMissingBridgeFailsEachCallWithFileNotFound) {
    REQUIRE_SCENARIO("client-none");
    EXPECT_NO_THROW(shell::BridgeCloseDriver());
    EXPECT_EQ(ErrorNumberOf([] { bridge::CloseC2(0); }), platform::ErrFileNotFound);
    EXPECT_EQ(ErrorNumberOf([] { bridge::Init(1, 2); }), platform::ErrFileNotFound);
    EXPECT_NO_THROW(shell::BridgeCloseDriver());
}

TEST(BridgeClient, CallsReachTheDriverThroughTheBridge) {
    REQUIRE_SCENARIO("client-full");
    // The end-of-session close comes before any Init: it reaches the bridge,
    // which has no driver to call.
    EXPECT_NO_THROW(shell::BridgeCloseDriver());
    EXPECT_FALSE(probe::DriverMapped());

    ASSERT_EQ(bridge::Init(1, 2), FakeInitialize(1, 2));
    EXPECT_EQ(bridge::Read_Buff(1, 2, 3, 4), FakeReadBuffer(1, 2, 3, 4));
    EXPECT_EQ(bridge::Tot_Channels(9), FakeTotalChannels(9));
    EXPECT_EQ(bridge::Max_Value(3, 5), FakeMaximumValue(3, 5));
    EXPECT_EQ(bridge::Min_Value(3, 5), FakeMinimumValue(3, 5));
    EXPECT_EQ(bridge::Sig_Rate(3, 5), FakeSignalRate(3, 5));
    EXPECT_EQ(bridge::Error_Msg(FAKE_TEXT_HIGH), FAKE_HIGH_BYTES);
    EXPECT_EQ(bridge::Sig_Name(7, 2), "signal 7 of 2");
    EXPECT_EQ(bridge::CloseC2(5), FakeClose(5));

    shell::BridgeCloseDriver();
    EXPECT_EQ(probe::Ask<int32_t>("Fake_Close_Calls"), 2);
    EXPECT_EQ(probe::Ask<int32_t>("Fake_Last_Close_Arg"), 0);
}

}  // namespace
