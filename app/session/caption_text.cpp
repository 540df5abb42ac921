/*
 * Caption texts that fall back to language 0, and print job names built from them.
 */
#include "app/session/caption_text.h"

#include "app/session/language_pack.h"
#include "app/session/state.h"

namespace session {

QString CaptionText(int textNumber) {
    std::string text = Txt(textNumber);
    // Only an empty text in a language other than 0 falls back; language 0 returns its empty text
    // unchanged.
    if (text.empty() && Session.LanguageIndex != 0) text = LangTextUtf8(0, textNumber);
    return QString::fromStdString(text);
}

QString PrintJobName(int titleText, const QString& of) {
    QString name = QString::fromStdString(Session.ProductName) + QLatin1Char(' ') + CaptionText(titleText);
    if (!of.isEmpty()) name += QStringLiteral(" - ") + of;
    return name;
}

}  // namespace session
