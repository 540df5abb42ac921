#include "app/session/language_pack.h"

#include "app/session/builtin_texts.h"
#include "app/session/message_box.h"
#include "app/session/hooks.h"
#include "app/session/reasons.h"
#include "app/session/state.h"
#include "app/session/text_numbers.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/valuefile.h"

namespace session {

std::string LanguagePackPath() { return platform::JoinPath(platform::ConfigFolder(), kLanguagePackFileName); }

void ReadLanguagePack(const std::string& path, LanguageTable& table) {
    platform::ValueReader in(path);
    // The header lines are dropped unexamined, whatever form they have.
    for (int i = 0; i < kLanguagePackHeaderLines; ++i) in.readAny();
    for (int language = 0; language < kLanguageCount; ++language)
        for (int n = 0; n < kLanguageTexts; ++n) table.set(language, n, in.readString());
}

void ForceLanguagePackFixedTexts(LanguageTable& table) {
    for (int language = 0; language < kLanguageCount; ++language) {
        table.set(language, 0, LanguageTitleLine(language));
        for (const auto& section : kLanguageSections) table.set(language, section.first, section.marker);
    }
}

std::string StorableLangText(std::string text) {
    for (char& c : text) {
        if (c == '"') c = '\'';
        else if (c == '\r' || c == '\n') c = ' ';
    }
    return text;
}

void WriteLanguagePack(const std::string& path, LanguageTable& table) {
    ForceLanguagePackFixedTexts(table);
    for (int language = 0; language < kLanguageCount; ++language)
        for (int n = 0; n < kLanguageTexts; ++n) {
            const std::string& text = table(language, n);
            if (text.find_first_of("\"\r\n") != std::string::npos) table.set(language, n, StorableLangText(text));
        }

    platform::ValueWriter out(path);
    for (int i = 0; i < kLanguagePackHeaderLines; ++i) out.writeString(kLanguagePackHeader);
    for (int language = 0; language < kLanguageCount; ++language)
        for (int n = 0; n < kLanguageTexts; ++n) out.writeString(table(language, n));
    out.commit();
}

std::string DecodeLangText(const LanguageTable& table, int language, int textNumber) {
    return platform::DecodeCodePage(table(language, textNumber), LanguageCharset(language));
}

namespace {
// The pack routines trap every failure of their file: the user gets the
// numbered message with the reason below it and the error status, and the
// program goes on.
void ReportPackFailure(int messageNumber, const platform::Error& e) {
    ShowMessageDetail(messageNumber, ReasonShown(ReasonText(e), session::LanguagePackPath()), session::MsgOk);
    session::TellStatus(session::kTxtStatusError);
}
}  // namespace

bool LoadLanguagePack() {
    try {
        session::ReadLanguagePack(session::LanguagePackPath(), Session.LangText);
        return true;
    } catch (const platform::Error& e) {
        ReportPackFailure(session::kMsgLanguagePackUnreadable, e);
    }
    return false;
}

bool SaveLanguagePack() {
    try {
        session::WriteLanguagePack(session::LanguagePackPath(), Session.LangText);
        return true;
    } catch (const platform::Error& e) {
        ReportPackFailure(session::kMsgLanguagePackNotSaved, e);
    }
    return false;
}

std::string LangTextUtf8(int language, int textNumber) {
    std::string text = session::DecodeLangText(Session.LangText, language, textNumber);
    if (!text.empty()) return text;
    // A text the pack did not give (a free language slot, or a pack cut short
    // or unreadable): the English one, from the pack or else built in.
    if (language != 0) text = session::DecodeLangText(Session.LangText, 0, textNumber);
    if (!text.empty()) return text;
    return std::string(session::BuiltInEnglishText(textNumber));
}

std::string Txt(int textNumber) { return LangTextUtf8(Session.LanguageIndex, textNumber); }

}  // namespace session
