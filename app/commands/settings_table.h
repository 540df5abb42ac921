#pragma once
// The lines of the settings file config/app.zrs, bound to the settings where
// they live: the session's, the analysis', the feedback's, the evaluation's
// and the shell's state. The file's reader and writer are the session's
// (app/session/app_settings.h); this is the one table they are given.
#include <string>
#include <vector>

#include "app/session/app_settings.h"

namespace commands {

// 51 lines, of which the reader takes the first 41.
inline constexpr int kAppSettingsLines = 51;
inline constexpr int kAppSettingsReadLines = 41;

// The 51 lines in file order; line n is element n - 1.
const std::vector<session::AppSettingLine>& AppSettingLines();

// The defaults of the lines marked setByDefaults, a history style inside the
// picker's range, ShowSignedValues off and skin 0.
void SetDefaultAppSettings();

// Reads lines 1..41 of `path` into their settings (session::ReadSettingsFile).
session::AppSettingsReadStatus ReadAppSettings(const std::string& path);

// Writes all 51 lines. Throws platform::Error.
void WriteAppSettings(const std::string& path);

// Exit: writes the settings file; a failure shows message 290.
void SaveAppSettings();

}  // namespace commands
