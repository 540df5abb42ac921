// The language pack on any bytes: texts read stay within one value's limit,
// and a refusal carries a known number and names its line.
#include <string>

#include "app/session/language_pack.h"
#include "fuzz_input.h"
#include "platform/errors.h"
#include "platform/valuefile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static session::LanguageTable table;
    const std::string& path = fuzz::WriteInput(data, size);
    try {
        session::ReadLanguagePack(path, table);
    } catch (const platform::Error& e) {
        if (!fuzz::KnownReadError(e.number())) fuzz::Fail("unexpected error " + std::to_string(e.number()));
        if (std::string_view(e.what()).find(", line ") == std::string_view::npos)
            fuzz::Fail(std::string("no line named: ") + e.what());
    }
    for (int l = 0; l < session::kLanguageCount; ++l)
        for (int n = 0; n < session::kLanguageTexts; ++n)
            fuzz::Check(table(l, n).size() <= platform::kMaxValueBytes, "text past the limit");
    return 0;
}
