#pragma once
// The settings applied to the program's windows. The settings file's line
// table is beside this (settings_table.h), its reader and writer are the
// session's (app/session/app_settings.h).

namespace commands {

// Start-up: reads the file; when that fails, the defaults and message 256.
// Then ApplyAppSettingsToUI.
void LoadAppSettings();

// Pushes the settings into the windows: the scheme and left/right captions,
// the reward sound in its stored state (device opened and test chord, or
// the sound off), the skin choice, the five display sliders' values from
// their knobs (clamped into their tracks), the spectrogram threshold and the
// View drop-down's ticks when that menu is loaded.
void ApplyAppSettingsToUI();

}  // namespace commands
