#pragma once
// Until the message box window exists, ShowMessage records each call here and
// answers OK, so that the callers' paths can be followed in tests.
#include <vector>

namespace session {

struct RecordedMessage {
    int textNumber;
    int buttons;
};

// Every ShowMessage call since the last clear, oldest first.
std::vector<RecordedMessage>& RecordedMessages();

}  // namespace session
