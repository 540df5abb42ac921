#include "app/session/session_document.h"

#include <algorithm>

namespace session {

std::string DocumentSafeText(std::string text) {
    std::replace(text.begin(), text.end(), '"', '\'');
    return text;
}

}  // namespace session
