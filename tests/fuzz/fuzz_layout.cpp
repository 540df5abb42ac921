// Layout files on any bytes: a layout read holds only geometry and options a
// window can take, and a refusal carries a known number.
#include <cmath>
#include <string>

#include "app/shell/layout_entry.h"
#include "fuzz_input.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzz::WriteInput(data, size);
    shell::LayoutTable t;
    try {
        t = shell::ReadLayoutFile(path);
    } catch (const platform::Error& e) {
        if (!fuzz::KnownReadError(e.number())) fuzz::Fail("unexpected error " + std::to_string(e.number()));
        if (e.number() != platform::ErrInvalidValue)
            if (std::string_view(e.what()).find(", line ") == std::string_view::npos)
                fuzz::Fail(std::string("no line named: ") + e.what());
        return 0;
    }
    for (int m : {0, 1, 2, 3, 4, 10}) {
        const shell::LayoutRecord& r = t[static_cast<std::size_t>(m)];
        fuzz::Check(std::isfinite(r.Left) && std::isfinite(r.Top) && std::isfinite(r.Width) && std::isfinite(r.Height),
                    "geometry not finite");
        fuzz::Check(r.Width >= 0 && r.Height >= 0, "negative size");
        fuzz::Check(r.HV == 1 || r.HV == 2, "option out of range");
        fuzz::Check(r.State >= 0 && r.State <= (m == 10 ? 2 : 3), "state out of range");
    }
    return 0;
}
