// Layout files on any bytes: a layout read holds only geometry and options a
// window can take (nothing larger than the desktop, no canvas below its
// minimum or off every screen once applied), and a refusal carries a known
// number.
#include <cmath>
#include <string>

#include "app/shell/layout.h"
#include "fuzz_input.h"
#include "platform/errors.h"
#include "platform/numbers.h"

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
    // No display here: the desktop is the one screen assumed without one.
    const shell::TwipsRect desktop = shell::VirtualDesktop();
    for (int m : {0, 1, 2, 3, 4, 10}) {
        const shell::LayoutRecord& r = t[static_cast<std::size_t>(m)];
        fuzz::Check(std::isfinite(r.Left) && std::isfinite(r.Top) && std::isfinite(r.Width) && std::isfinite(r.Height),
                    "geometry not finite");
        fuzz::Check(r.Width >= 0 && r.Height >= 0, "negative size");
        fuzz::Check(r.HV == 1 || r.HV == 2, "option out of range");
        fuzz::Check(r.State >= 0 && r.State <= (m == 10 ? 2 : 3), "state out of range");
        fuzz::Check(r.Width <= desktop.Width && r.Height <= desktop.Height, "larger than the desktop");
    }
    fuzz::Check(t[10].Width >= shell::kMinCanvasWidthPx * platform::TwipsPerPixelX() && t[10].Height >= shell::kMinCanvasHeightPx * platform::TwipsPerPixelY(),
                "canvas below its minimum");
    // What a start-up with this file as the previous layout puts on the
    // screen: a canvas a screen shows, panels no larger than the desktop.
    shell::ApplyLayout(t, false);
    shell::PanelHost& host = shell::Panels();
    const shell::TwipsRectF c = host.Canvas();
    const shell::LayoutRecord placed{static_cast<float>(c.Left), static_cast<float>(c.Top),
                                     static_cast<float>(c.Width), static_cast<float>(c.Height)};
    fuzz::Check(shell::CanvasOnAnyScreen(placed, host.Screens()), "canvas applied off every screen");
    fuzz::Check(c.Width <= desktop.Width && c.Height <= desktop.Height, "canvas applied larger than the desktop");
    for (int m = 0; m < 5; ++m) {
        const shell::TwipsRectF p = host.Panel(m);
        fuzz::Check(p.Width <= desktop.Width && p.Height <= desktop.Height, "panel applied larger than the desktop");
    }
    return 0;
}
