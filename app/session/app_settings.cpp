/*
 * Reads, writes and defaults the settings file from a caller-supplied table of lines, each
 * pointing at its setting through a variant of typed pointers. ReadSettingsFile walks the table in
 * order through one ValueReader, range-checks the numbers it reads and turns a thrown
 * platform::Error into a status. WriteSettingsFile writes each entry according to its pointer type
 * and commits at the end. SaveSettingsFile reports any failure except cancellation.
 */
#include "app/session/app_settings.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include "app/session/hooks.h"
#include "app/session/message_box.h"
#include "app/session/reasons.h"
#include "app/session/text_numbers.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/valuefile.h"

namespace session {

namespace {

using F = SettingForm;

// Stores a number (Booleans as 1/0) into a setting of any form but text.
void storeValue(const SettingTarget& target, double value) {
    // Text pointers and empty targets are left alone, because no branch matches them.
    std::visit(
        [&](auto&& p) {
            using P = std::decay_t<decltype(p)>;
            // A Boolean target takes any nonzero value as true; an integer target truncates toward
            // zero through static_cast, so 3.7 stores 3.
            if constexpr (std::is_same_v<P, bool*>) *p = value != 0;
            else if constexpr (std::is_same_v<P, std::int16_t*> || std::is_same_v<P, std::int32_t*> ||
                               std::is_same_v<P, double*>)
                *p = static_cast<std::remove_pointer_t<P>>(value);
        },
        target);
}

void assignDefault(const AppSettingLine& e) { storeValue(e.target, e.defaultValue); }

}  // namespace

std::string AppSettingsFile() { return platform::JoinPath(platform::ConfigFolder(), "app.zrs"); }

void SetSettingDefaults(const std::vector<AppSettingLine>& lines) {
    for (const auto& e : lines)
        if (e.setByDefaults) assignDefault(e);
}

AppSettingsReadStatus ReadSettingsFile(const std::string& path, const std::vector<AppSettingLine>& lines,
                                       int readLines) {
    AppSettingsReadStatus st;
    const AppSettingLine* current = nullptr;
    std::unique_ptr<platform::ValueReader> r;
    try {
        r = std::make_unique<platform::ValueReader>(path);
        for (const auto& e : lines) {
            // Lines are taken in table order, so the first line numbered past readLines ends the
            // read.
            if (e.line > readLines) break;
            current = &e;
            double value = 0;
            switch (e.form) {
            case F::String: {
                // A text read and ignored (the tag on line 1) is never
                // examined, whatever form it has.
                std::string s = e.readIgnored ? r->readAny() : r->readString();
                if (!e.readIgnored) *std::get<std::string*>(e.target) = std::move(s);
                continue;
            }
            case F::Int16: value = r->readInt16(); break;
            case F::Int32: value = r->readInt32(); break;
            case F::Bool: value = r->readBool() ? 1 : 0; break;
            case F::Double: value = r->readDouble(); break;
            }
            if (e.readIgnored) continue;
            // The negated test also sends NaN to the default, because every comparison with NaN is
            // false.
            if (!(value >= e.min && value <= e.max)) {
                assignDefault(e);
                st.replacedLines.push_back(e.line);
                continue;
            }
            // An in-range value is then clamped to takenMin..takenMax; with min 0, max 10 and
            // takenMax 9.99, a read of 10 is stored as 9.99.
            storeValue(e.target, std::clamp(value, e.takenMin, e.takenMax));
        }
    } catch (const platform::Error& ex) {
        st.number = ex.number();
        st.line = r ? r->line() : 0;
        st.message = ReasonText(ex);
        if (current && r) st.message += std::string(" (") + current->name + ")";
    }
    return st;
}

void WriteSettingsFile(const std::string& path, const std::vector<AppSettingLine>& lines) {
    platform::ValueWriter w(path);
    for (const auto& e : lines) {
        std::visit(
            [&](auto&& p) {
                using P = std::decay_t<decltype(p)>;
                // Reserved lines without a target are written as 0, which keeps every later value
                // on its own line number.
                if constexpr (std::is_same_v<P, std::monostate>) w.writeInt(0);
                else if constexpr (std::is_same_v<P, std::string*>) w.writeString(*p);
                else if constexpr (std::is_same_v<P, bool*>) w.writeBool(*p);
                else if constexpr (std::is_same_v<P, double*>) w.writeDouble(*p);
                else w.writeInt(*p);
            },
            e.target);
    }
    w.commit();
}

void SaveSettingsFile(const std::vector<AppSettingLine>& lines) {
    try {
        WriteSettingsFile(AppSettingsFile(), lines);
    } catch (const platform::Error& e) {
        // A cancelled write is silent; any other failure shows the not-saved message with the
        // reason and the file, and sets the error status.
        if (e.number() != platform::ErrCancelled) {
            ShowMessageDetail(session::kMsgSettingsNotSaved, ReasonShown(ReasonText(e), AppSettingsFile()), MsgOk);
            TellStatus(kTxtStatusError);
        }
    }
}

}  // namespace session
