/*
 * Caches one drawn picture per art kind and skin in a fixed table of optional slots, which Art
 * fills on demand through Draw. Each slot keeps a copy of the skin colour table it was drawn from,
 * and Art redraws the slot once Look.SkinTable differs from that copy. Until SkinTableReady holds,
 * Art returns one shared empty picture and caches nothing. Kinds up to InputTitle get a slot per
 * skin; the others share slot 0.
 */
#include "app/look/art.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <optional>

#include "app/look/artwork.h"
#include "app/look/skin_table.h"
#include "app/look/state.h"

namespace look {

namespace {

// Logo is the last enumerator, so this counts 13 kinds, and with 5 skins the cache holds 65 slots.
constexpr int kKinds = static_cast<int>(ArtKind::Logo) + 1;
constexpr int kSkins = 5;

bool PerSkin(ArtKind kind) { return kind <= ArtKind::InputTitle; }

// Renders each kind at its design size; a histogram group's number is its distance from
// HistogramBarGroup0.
QImage Draw(ArtKind kind, int skin) {
    switch (kind) {
        case ArtKind::SampleButtons:
            return SampleButtonsStrip(skin, kSampleButtonPx, kSampleButtonPx);
        case ArtKind::ReplayButtons:
            return ReplayButtonsStrip(skin, kReplayButtonWPx, kReplayButtonHPx);
        case ArtKind::PanelButtons:
            return PanelButtonsStrip(skin, kPanelButtonPx, kPanelButtonPx);
        case ArtKind::ModuleBackground:
            return ModuleBackground(skin, kModuleArtPx, kModuleArtPx);
        case ArtKind::InputTitle:
            return InputTitle(skin, kTitleStripWidthPx, kPanelTitlePx);
        case ArtKind::NoteButtons:
            return NoteStrip(kSuiteButtonPx, kSuiteButtonPx);
        case ArtKind::PlayButton:
            return PlayStrip(kSuiteButtonPx, kSuiteButtonPx);
        case ArtKind::SmallClose:
            return SmallCloseStrip(12, 18);
        case ArtKind::ApplyButton:
            return ApplyStrip(24, 24);
        case ArtKind::HistogramBarGroup0:
        case ArtKind::HistogramBarGroup1:
        case ArtKind::HistogramBarGroup2:
            return HistogramBar(static_cast<int>(kind) - static_cast<int>(ArtKind::HistogramBarGroup0), 64, 16);
        case ArtKind::Logo:
            return Logo(96);
    }
    // Only a value outside the enumerators reaches this line, and it gets an empty image.
    return {};
}

struct Drawn {
    platform::PictureSurface picture;
    // The colours it was drawn from: tests and the start-up store new ones.
    decltype(LookState::SkinTable) colours{};
};

std::array<std::optional<Drawn>, kKinds * kSkins>& Cache() {
    static std::array<std::optional<Drawn>, kKinds * kSkins> cache;
    return cache;
}

// The index is kind × 5 + skin. The skin is clamped to 0..4, or forced to 0 for a shared kind, so
// Logo (12) always lands in slot 60.
std::optional<Drawn>& Slot(ArtKind kind, int skin) {
    const int s = PerSkin(kind) ? std::clamp(skin, 0, kSkins - 1) : 0;
    return Cache()[static_cast<std::size_t>(static_cast<int>(kind) * kSkins + s)];
}

bool Current(const std::optional<Drawn>& d) { return d && d->colours == Look.SkinTable; }

}  // namespace

const platform::PictureSurface& Art(ArtKind kind, int skin) {
    static const platform::PictureSurface none;
    if (!SkinTableReady()) return none;
    std::optional<Drawn>& d = Slot(kind, skin);
    if (!Current(d)) {
        // Emplacing replaces the stale entry. The colours are copied before drawing, so the slot
        // records the table it was drawn from.
        d.emplace();
        d->colours = Look.SkinTable;
        d->picture.SetPicture(Draw(kind, PerSkin(kind) ? std::clamp(skin, 0, kSkins - 1) : 0));
    }
    return d->picture;
}

// Draws nothing, so an empty or stale slot answers false.
bool ArtDrawn(ArtKind kind, int skin) { return Current(Slot(kind, skin)); }

void ClearArt() {
    for (std::optional<Drawn>& d : Cache()) d.reset();
}

}  // namespace look
