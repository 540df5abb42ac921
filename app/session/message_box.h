#pragma once
// The program's message box: shows text `textNumber` of the current language
// (or a ready text) with the buttons whose bits are set in `buttons` and
// returns the value of the pressed one. Each call has its own window and waits
// for its own answer in a nested event loop.
#include <functional>
#include <string>
#include <vector>

namespace session {

enum MessageButton : int {
    MsgYes = 1,
    MsgNo = 2,
    MsgOk = 4,
    MsgCancel = 8,
    MsgHelp = 16,
};

struct RecordedMessage {
    int textNumber;   // 0 for a ready text given to ShowMessageText
    int buttons;
    std::string text; // the text as it would be shown
};

// Every ShowMessage / ShowMessageText call since the last clear, oldest first.
std::vector<RecordedMessage>& RecordedMessages();

// While set, ShowMessage and ShowMessageText show no window: they record the
// call and return what the answerer returns. An empty function removes it.
using MessageAnswerer = std::function<int(int textNumber, const std::string& text, int buttons)>;
void SetMessageAnswerer(MessageAnswerer answerer);

// The answer of a box closed without pressing any button: Cancel when it was
// offered, else No, else OK.
int ClosedMessageAnswer(int buttons);

// Returns the pressed button's value, or -1 when `buttons` offers none.
int ShowMessage(int textNumber, int buttons);
int ShowMessageText(const std::string& text, int buttons);
// Text `textNumber` with `detail` on a line of its own below it (the reason
// a file was refused, for instance); recorded under textNumber.
int ShowMessageDetail(int textNumber, const std::string& detail, int buttons);

// The reader's reason as a box shows it: the file named by its name (what the
// user picked) instead of its full path, with the line and what was found.
std::string ReasonShown(const std::string& reason, const std::string& path);
// A recording that could not be read: message 285 with the reason below it,
// and the status text 467. Every reader of recordings reports this way.
void ReportLoadFailure(const std::string& reason, const std::string& path);

}  // namespace session
