#pragma once
// The application settings file config/app.zrs: one value a line, read and
// written here over a table of its lines that the caller passes in. The
// settings themselves live in the state of the subsystem that uses them, so
// the table that points at them is kept above every such subsystem
// (app/commands/settings_table.h); each line says where its value goes, its
// form, its default and the range its use allows.
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace session {

enum class SettingForm { String, Int16, Int32, Bool, Double };

using SettingTarget = std::variant<std::monostate, std::string*, std::int16_t*, std::int32_t*, bool*, double*>;

struct AppSettingLine {
    int line;               // 1-based, the table's lines in file order
    SettingForm form;
    const char* name;       // the setting, or "reserved"
    SettingTarget target;   // none for reserved lines, which are written as 0
    bool readIgnored;       // read into a scratch value (line 1, reserved lines)
    bool setByDefaults;     // SetSettingDefaults gives it `defaultValue`
    double defaultValue;    // Booleans 1/0; also the value an out-of-range read takes
    double min, max;        // the range a number read from the file must lie in
    // A number inside min..max is stored brought into this range (the gains,
    // whose exact ends a file can only approach).
    double takenMin = -std::numeric_limits<double>::infinity();
    double takenMax = std::numeric_limits<double>::infinity();
};

// config/app.zrs under the program folder.
std::string AppSettingsFile();

// Gives every line marked setByDefaults its default.
void SetSettingDefaults(const std::vector<AppSettingLine>& lines);

struct AppSettingsReadStatus {
    int number = 0;               // 0 read; else the error number
    int line = 0;                 // the line that failed
    std::string message;
    std::vector<int> replacedLines;  // lines whose value lay outside its range and took the default
    bool ok() const { return number == 0; }
};

// Reads the lines numbered up to readLines into their settings in order and
// stops at the first line that is missing or does not convert to its form;
// the lines before it keep what was read. A value outside its range takes
// its default alone.
AppSettingsReadStatus ReadSettingsFile(const std::string& path, const std::vector<AppSettingLine>& lines,
                                       int readLines);

// Writes every line; the file is replaced only when it was written whole.
// Throws platform::Error.
void WriteSettingsFile(const std::string& path, const std::vector<AppSettingLine>& lines);

// Exit: writes AppSettingsFile(); a failure shows message 290.
void SaveSettingsFile(const std::vector<AppSettingLine>& lines);

}  // namespace session
