#pragma once
// The program's message box: shows text `textNumber` of the current language
// with the buttons whose bits are set in `buttons` and returns the value of
// the pressed one.
#include <cstdint>
#include <string>

namespace session {

enum MessageButton : int {
    MsgYes = 1,
    MsgNo = 2,
    MsgOk = 4,
    MsgCancel = 8,
    MsgHelp = 16,
};

}  // namespace session

int ShowMessage(int textNumber, int buttons);
