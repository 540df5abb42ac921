#pragma once
// The reasons of failed reads and writes in the user's language. The value
// reader, the file system and the atomic writer hand out a reason as a code
// with its parts (platform::Reason); the sentences of the chosen language
// say it here, with the file name, the line, the text found and the
// system's own error text as they are.
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "app/session/sentences.h"
#include "platform/errors.h"

namespace session {

// The words of the sentence table in `language`.
platform::ReasonWording ReasonWordingIn(const SentenceTable& table, int language);
// The reason in `language`, or in the current one.
std::string ReasonIn(const SentenceTable& table, const platform::Reason& reason, int language);
std::string ReasonText(const platform::Reason& reason);
// An error's reason in the current language; what() for an error that
// carries no reason code (its text is already the program's own).
std::string ReasonText(const std::exception& e);

// The sentence in the current language with its {parts} filled in.
std::string SentenceWith(Sentence sentence,
                         std::initializer_list<std::pair<std::string_view, std::string_view>> parts);

}  // namespace session
