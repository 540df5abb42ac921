/*
 * Keeps one flag for whether the exit's last step has run. EndProgram sets it first, then runs the
 * hook that tests installed, or else asks the Qt application to exit.
 */
#include "app/session/program_end.h"

#include <QCoreApplication>

#include <utility>

namespace session {

namespace {

std::function<void()>& EndHook() {
    static std::function<void()> hook;
    return hook;
}

bool ended = false;

}  // namespace

void EndProgram() {
    ended = true;
    if (EndHook()) {
        std::function<void()> end = EndHook();
        end();
        return;
    }
    if (QCoreApplication::instance()) QCoreApplication::exit(0);
}

void SetProgramEndHook(std::function<void()> end) {
    EndHook() = std::move(end);
    ended = false;
}

bool ProgramEnded() { return ended; }

void ResetProgramEnded() { ended = false; }

}  // namespace session
