#pragma once
// The demo session shipped in Sessions/demo.zrd: five minutes of two-channel
// signal that reads like a neurofeedback recording, with the per-second
// vectors an acquisition would deliver beside it and a filled-in session
// document. Made from a fixed seed, so the same program makes the same bytes.
#include <string>

namespace demo {

inline constexpr int kDemoSeconds = 300;

// Fills the session (samples, vectors, length, date and time) and the
// document, analyses it as a load does, scores it as a save does and writes
// it with the program's own writer. Leaves the program state it used as the
// save leaves it. Throws platform::Error when the file cannot be written.
void WriteDemoSession(const std::string& path);

}  // namespace demo
