#include "app/session/session_document.h"

#include <algorithm>

std::string DocumentSafeText(std::string text) {
    std::replace(text.begin(), text.end(), '"', '\'');
    return text;
}
