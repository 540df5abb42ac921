// The bridge library against the fake driver, one situation per process.
#include "bridge/sigbridge.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "driver_probe.h"
#include "fake_encoding.h"

namespace {

// Takes a text result apart, checks its block layout and releases it.
std::string Take(char* text) {
    // A null result is reported as a failure and read as empty, so every text export, even with no
    // driver, must still return an allocated block.
    EXPECT_NE(text, nullptr);
    if (!text) return {};
    // The length comes from the library, not from strlen; the two checks after it require the text
    // to end in two zero bytes, the terminator and one more byte past it.
    const uint32_t length = SigBridgeTextLength(text);
    EXPECT_EQ(std::strlen(text), length);
    EXPECT_EQ(text[length + 1], '\0');
    std::string bytes(text, length);
    // The bytes are copied out first, because the block is released through the library's own
    // call.
    SigBridgeFreeText(text);
    return bytes;
}

// Every export but Init gives its empty answer and calls nothing.
void ExpectEmptyAnswers() {
    // Exports returning integers give SIGBRIDGE_NO_DRIVER, those returning doubles give 0.0, and
    // text exports give empty blocks.
    EXPECT_EQ(CloseC2(0), SIGBRIDGE_NO_DRIVER);
    EXPECT_EQ(Take(Error_Msg(5)), "");
    EXPECT_EQ(Max_Value(1, 2), 0.0);
    EXPECT_EQ(Min_Value(1, 2), 0.0);
    EXPECT_EQ(Read_Buff(1, 2, 3, 4), SIGBRIDGE_NO_DRIVER);
    EXPECT_EQ(Set_File_Nm(u"abc", 1), SIGBRIDGE_NO_DRIVER);
    EXPECT_EQ(Take(Sig_Name(1, 2)), "");
    EXPECT_EQ(Sig_Rate(1, 2), 0.0);
    EXPECT_EQ(Tot_Channels(1), SIGBRIDGE_NO_DRIVER);
}

struct Args {
    int32_t a, b, c, d;
};
// Extreme and reversed rows show that each argument reaches the driver whole and in its own
// position: a swap, truncation or sign change would alter the fake's result.
const Args ArgTable[] = {
    {1, 2, 3, 4},
    {4, 3, 2, 1},
    {INT32_MIN, INT32_MAX, -1, 0},
    {-7, 65536, INT32_MAX, INT32_MIN},
};

TEST(FullDriver, ForwardsEveryArgumentInOrderAndEveryResultUnchanged) {
    REQUIRE_SCENARIO("full");
    // Init must come first to load the driver. Its result is compared with what the fake's
    // Initialize computes for the same arguments.
    ASSERT_EQ(Init(11, 22), FakeInitialize(11, 22));
    for (const Args& x : ArgTable) {
        SCOPED_TRACE(testing::Message() << x.a << ", " << x.b << ", " << x.c << ", " << x.d);
        EXPECT_EQ(Init(x.a, x.b), FakeInitialize(x.a, x.b));
        EXPECT_EQ(Read_Buff(x.a, x.b, x.c, x.d), FakeReadBuffer(x.a, x.b, x.c, x.d));
        EXPECT_EQ(Tot_Channels(x.a), FakeTotalChannels(x.a));
        EXPECT_EQ(Max_Value(x.a, x.b), FakeMaximumValue(x.a, x.b));
        EXPECT_EQ(Min_Value(x.a, x.b), FakeMinimumValue(x.a, x.b));
        EXPECT_EQ(Sig_Rate(x.a, x.b), FakeSignalRate(x.a, x.b));
        EXPECT_EQ(CloseC2(x.c), FakeClose(x.c));
        // The probe reads the argument the fake last received, so forwarding is checked directly,
        // not only through the returned value.
        EXPECT_EQ(probe::Ask<int32_t>("Fake_Last_Close_Arg"), x.c);
        // Texts are compared only for codes above FAKE_TEXT_HIGH, where the fake builds them from
        // the arguments. The codes at and below it are covered by the next test.
        if (x.a > FAKE_TEXT_HIGH) {
            EXPECT_EQ(Take(Error_Msg(x.a)), "error " + std::to_string(x.a));
            EXPECT_EQ(Take(Sig_Name(x.a, x.b)),
                      "signal " + std::to_string(x.a) + " of " + std::to_string(x.b));
        }
    }
}

TEST(FullDriver, TextsKeepTheDriverBytesAndANullTextIsEmpty) {
    REQUIRE_SCENARIO("full");
    ASSERT_NE(Init(1, 2), SIGBRIDGE_NO_DRIVER);
    EXPECT_EQ(Take(Error_Msg(FAKE_TEXT_HIGH)), FAKE_HIGH_BYTES);
    EXPECT_EQ(Take(Sig_Name(FAKE_TEXT_HIGH, 0)), FAKE_HIGH_BYTES);
    EXPECT_EQ(Take(Error_Msg(FAKE_TEXT_EMPTY)), "");
    EXPECT_EQ(Take(Sig_Name(FAKE_TEXT_EMPTY, 0)), "");
    // A null text from the driver still comes back as an empty block that Take can release.
    EXPECT_EQ(Take(Error_Msg(FAKE_TEXT_NULL)), "");
    EXPECT_EQ(Take(Sig_Name(FAKE_TEXT_NULL, 0)), "");
}

TEST(FullDriver, ALaterInitKeepsTheDriverAndCallsInitializeAgain) {
    REQUIRE_SCENARIO("full");
    ASSERT_NE(Init(1, 2), SIGBRIDGE_NO_DRIVER);
    // The call count is taken after the first Init. Two more Inits must add exactly two, so the
    // same mapped driver is used again.
    const int32_t calls = probe::Ask<int32_t>("Fake_Initialize_Calls");
    EXPECT_EQ(Init(5, 6), FakeInitialize(5, 6));
    EXPECT_EQ(Init(7, 8), FakeInitialize(7, 8));
    // A reload would have started the driver's count afresh.
    EXPECT_EQ(probe::Ask<int32_t>("Fake_Initialize_Calls"), calls + 2);
    EXPECT_TRUE(probe::DriverMapped());
}

TEST(FullDriver, FileNamesReachTheDriverWholeInUtf8) {
    REQUIRE_SCENARIO("full");
    ASSERT_NE(Init(1, 2), SIGBRIDGE_NO_DRIVER);
    std::u16string longName;
    std::string longBytes;
    for (int i = 0; i < 4000; ++i) {
        longName += char16_t(u'a' + i % 26);
        longBytes += char('a' + i % 26);
    }
    // é takes two bytes in UTF-8, so the expected bytes grow by one, to 4001.
    longName.back() = u'\u00E9';  // a two-byte character right at the end
    longBytes.replace(longBytes.size() - 1, 1, "\xC3\xA9");
    struct Case {
        std::u16string name;
        std::string bytes;
    };
    // Short after long and longer after long check the buffer's reuse and growth.
    const std::vector<Case> cases = {
        {u"abc", "abc"},
        {longName, longBytes},
        {u"abc", "abc"},
        {u"", ""},
        {longName + longName, longBytes + longBytes},
        {u"/home/\u00C4rger/\u20AC \U0001F600.zri", "/home/\xC3\x84rger/\xE2\x82\xAC \xF0\x9F\x98\x80.zri"},
        {std::u16string(u"a") + char16_t(0xD800) + u"b" + char16_t(0xDC00),
         "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 40));
        // The fake's result depends on the byte length it receives, so a truncated name would give
        // a different result.
        EXPECT_EQ(Set_File_Nm(c.name.c_str(), 3), FakeSetFileName(int32_t(c.bytes.size()), 3));
        EXPECT_EQ(std::string(probe::Ask<const char*>("Fake_Last_File_Name")), c.bytes);
    }
    // A null name reaches the driver as an empty name of length 0.
    EXPECT_EQ(Set_File_Nm(nullptr, 4), FakeSetFileName(0, 4));
}

TEST(NoDriver, EveryCallGivesItsEmptyAnswer) {
    REQUIRE_SCENARIO("none");
    ExpectEmptyAnswers();
    // Init is called twice to show that a failed load is not kept as success; the empty answers
    // are checked both before and after.
    EXPECT_EQ(Init(1, 2), SIGBRIDGE_NO_DRIVER);
    EXPECT_EQ(Init(1, 2), SIGBRIDGE_NO_DRIVER);
    EXPECT_FALSE(probe::DriverMapped());
    ExpectEmptyAnswers();
}

TEST(MissingEntryPoint, InitFailsLeavesNothingLoadedAndRetriesLater) {
    REQUIRE_SCENARIO("missing");
    SCOPED_TRACE("driver without " + probe::Env("BRIDGE_MISSING"));
    ASSERT_NO_FATAL_FAILURE(probe::Stage(probe::Env("BRIDGE_VARIANT")));
    EXPECT_EQ(Init(1, 2), SIGBRIDGE_NO_DRIVER);
    EXPECT_FALSE(probe::DriverMapped());
    // The addresses of the rejected driver must be gone with it.
    ExpectEmptyAnswers();
    EXPECT_EQ(Init(1, 2), SIGBRIDGE_NO_DRIVER);
    EXPECT_FALSE(probe::DriverMapped());

    // Once the full driver is staged, the same process loads it. An Initialize count of 1 shows
    // that nothing of the rejected driver was kept.
    ASSERT_NO_FATAL_FAILURE(probe::Stage(probe::Env("BRIDGE_FULL")));
    EXPECT_EQ(Init(3, 4), FakeInitialize(3, 4));
    EXPECT_TRUE(probe::DriverMapped());
    EXPECT_EQ(probe::Ask<int32_t>("Fake_Initialize_Calls"), 1);
    EXPECT_EQ(Tot_Channels(2), FakeTotalChannels(2));
}

}  // namespace
