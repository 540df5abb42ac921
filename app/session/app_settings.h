#pragma once
// The application settings file config/app.zrs: 51 lines, of which the
// reader takes the first 41. The settings themselves live in the state of the
// subsystem that uses them; the line table below says where each line goes,
// its form, its default and the range its use allows.
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace session {

inline constexpr int kAppSettingsLines = 51;
inline constexpr int kAppSettingsReadLines = 41;

enum class SettingForm { String, Int16, Int32, Bool, Double };

using SettingTarget = std::variant<std::monostate, std::string*, std::int16_t*, std::int32_t*, bool*, double*>;

struct AppSettingLine {
    int line;               // 1..51
    SettingForm form;
    const char* name;       // the setting, or "reserved"
    SettingTarget target;   // none for reserved lines, which are written as 0
    bool readIgnored;       // read into a scratch value (line 1, reserved lines)
    bool setByDefaults;     // SetDefaultAppSettings gives it `defaultValue`
    double defaultValue;    // Booleans 1/0; also the value an out-of-range read takes
    double min, max;        // the range a number read from the file must lie in
    // A number inside min..max is stored brought into this range (the gains,
    // whose exact ends a file can only approach).
    double takenMin = -std::numeric_limits<double>::infinity();
    double takenMax = std::numeric_limits<double>::infinity();
};

// The 51 lines in file order; line n is element n - 1.
const std::vector<AppSettingLine>& AppSettingLines();

// config/app.zrs under the program folder.
std::string AppSettingsFile();

// The defaults of the lines marked setByDefaults, a history style inside the
// picker's range, ShowSignedValues off and skin 0.
void SetDefaultAppSettings();

struct AppSettingsReadStatus {
    int number = 0;               // 0 read; else the error number
    int line = 0;                 // the line that failed
    std::string message;
    std::vector<int> replacedLines;  // lines whose value lay outside its range and took the default
    bool ok() const { return number == 0; }
};

// Reads lines 1..41 into their settings in order and stops at the first line
// that is missing or does not convert to its form; the lines before it keep
// what was read. A value outside its range takes its default alone.
AppSettingsReadStatus ReadAppSettings(const std::string& path);

// Writes all 51 lines; the file is replaced only when it was written whole.
// Throws platform::Error.
void WriteAppSettings(const std::string& path);

// Exit: writes the file; a failure shows message 290.
void SaveAppSettings();

}  // namespace session
