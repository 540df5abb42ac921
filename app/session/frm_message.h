#pragma once
// The message window frmMessage: a title strip, the message text and the
// row of answer labels Yes, No, OK, Cancel, Help (values 1, 2, 4, 8, 16).
// Every message box call has a window of its own, laid out to its text.
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/timer.h"

namespace platform {
class NestedWait;
}

class FrmMessage : public platform::Form {
    Q_OBJECT
public:
    FrmMessage();

    platform::Label labTop;
    platform::Label labMessage;
    platform::ControlArray<platform::Label> labA;
    platform::Timer timClearPopUps;

    // Lays the window out for the text and the answer mask (bits 0..4).
    void LayOut(const QString& text, int buttons);
    // Width of the answer row in twips: the shown labels plus one gap of
    // 16 px between neighbours.
    int AnswerRowWidth() const { return rowWidth_; }

    // The answer of this window's call: -1 until a label is released.
    int MessageAnswer = -1;
    // The call's wait, ended by the answer or by the window's unload.
    // The answer is also written to *answer, which outlives the window.
    void AttachWait(platform::NestedWait* wait, int* answer, int buttons);
    void DetachWait() {
        wait_ = nullptr;
        answerOut_ = nullptr;
    }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_MouseMove(int button, int shift, double x, double y) override;

private:
    void labA_MouseMove(int index);
    void labA_MouseDown(int index);
    void labA_MouseUp(int index);
    void Answer(int value);

    int rowWidth_ = 0;
    int buttons_ = 0;
    platform::NestedWait* wait_ = nullptr;
    int* answerOut_ = nullptr;
};

namespace session {

// The message windows now waiting for an answer, oldest first.
std::vector<FrmMessage*> OpenMessageWindows();
// Unloads every waiting message window; each waiting call returns its
// closed-window answer.
void UnloadMessageWindows();

}  // namespace session
