// The settings file on any bytes: every line read holds a value inside its
// range, and a refusal carries a known number and names its line.
#include <string>
#include <variant>

#include "app/commands/settings_table.h"
#include "fuzz_input.h"

namespace {

// Reads the setting through whichever pointer alternative the variant holds and widens it to
// double, so one range check serves every numeric form. A bool counts as 1 or 0, and any other
// alternative yields 0.
double ValueOf(const session::SettingTarget& t) {
    if (auto p = std::get_if<std::int16_t*>(&t)) return **p;
    if (auto p = std::get_if<std::int32_t*>(&t)) return **p;
    if (auto p = std::get_if<bool*>(&t)) return **p ? 1 : 0;
    if (auto p = std::get_if<double*>(&t)) return **p;
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzz::WriteInput(data, size);
    commands::SetDefaultAppSettings();
    const session::AppSettingsReadStatus st = commands::ReadAppSettings(path);
    // With no refusal, every table line up to kAppSettingsReadLines is checked.
    int readUpTo = commands::kAppSettingsReadLines;
    if (!st.ok()) {
        if (!fuzz::KnownReadError(st.number)) fuzz::Fail("unexpected error " + std::to_string(st.number));
        if (!fuzz::NamesLine(st.message, st.line))
            fuzz::Fail("message does not name line " + std::to_string(st.line) + ": " + st.message);
        readUpTo = st.line - 1;
    }
    for (const auto& e : commands::AppSettingLines()) {
        // Stops at the first entry past readUpTo. Any entry after it is skipped, whatever its
        // line.
        if (e.line > readUpTo) break;
        if (e.readIgnored || e.form == session::SettingForm::String) continue;
        const double v = ValueOf(e.target);
        // The negated form also fails a NaN, because NaN compares false on both sides.
        if (!(v >= e.min && v <= e.max)) fuzz::Fail(std::string("setting out of range: ") + e.name);
    }
    return 0;
}
