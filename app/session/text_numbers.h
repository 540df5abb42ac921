#pragma once
// The numbers of the language pack's texts (0..500 of every language) that
// the program shows as messages, on the status line or as captions, each
// under one name, so that a text that several windows show is one text, and
// a renumbered pack is renumbered here only. Texts read as ranges of a table
// (menu items, setting captions, module titles) are numbered where the table
// is filled.

namespace session {

// ---- messages (ShowMessage, ShowMessageDetail) ----
inline constexpr int kMsgSettingsUnreadable = 256;
inline constexpr int kMsgLayoutUnreadable = 257;
inline constexpr int kMsgPreviewUnreadable = 258;
inline constexpr int kMsgLayoutNotSaved = 259;
inline constexpr int kMsgDeviceNotAvailable = 260;
inline constexpr int kMsgSoundNotSwitchedOn = 261;
// Asked before a load, a sampling session or the exit would discard it.
inline constexpr int kMsgSessionNotSaved = 263;
// A function this program does not offer (the view menu's H/V option, the
// spectrogram's selection).
inline constexpr int kMsgNotAvailable = 268;
inline constexpr int kMsgContinueSampling = 271;
inline constexpr int kMsgClearDocument = 280;
inline constexpr int kMsgUnlockDocument = 281;
inline constexpr int kMsgPrintFailed = 283;
// A session too short to save, or without a quick scan to show or print.
inline constexpr int kMsgNotEnoughData = 284;
inline constexpr int kMsgLoadFailed = 285;
inline constexpr int kMsgSaveFailed = 286;
inline constexpr int kMsgLanguagePackUnreadable = 288;
inline constexpr int kMsgLanguagePackNotSaved = 289;
inline constexpr int kMsgSettingsNotSaved = 290;
inline constexpr int kMsgLockOnlyLoaded = 291;

// ---- status line (SetStatusText) ----
inline constexpr int kTxtReplaying = 463;
inline constexpr int kTxtReplayStopped = 464;
inline constexpr int kTxtStatusError = 467;
inline constexpr int kTxtSaving = 468;
inline constexpr int kTxtSaved = 469;
inline constexpr int kTxtSampling = 470;
inline constexpr int kTxtReplayPositionSet = 472;
inline constexpr int kTxtReady = 474;

// ---- captions and page texts ----
inline constexpr int kTxtSpectrogramTitle = 173;
inline constexpr int kTxtQuickScanTitle = 174;
inline constexpr int kTxtProgressReportTitle = 175;
inline constexpr int kTxtLongScanPageTitle = 176;
// The panels' and pages' names of channel A and B.
inline constexpr int kTxtHemisphereA = 191;
inline constexpr int kTxtHemisphereB = 192;
inline constexpr int kTxtLongScanTitle = 200;
// The quick-scan menu's first item: kTxtQuickScanMenu, and kTxtSwitchChannel
// while a scan is shown.
inline constexpr int kTxtSwitchChannel = 201;
inline constexpr int kTxtPrint = 202;
inline constexpr int kTxtQuickScanMenu = 203;
inline constexpr int kTxtFile = 204;
inline constexpr int kTxtDate = 205;
inline constexpr int kTxtNoResult = 207;
inline constexpr int kTxtPage = 208;
inline constexpr int kTxtOf = 209;
// The short "L" and "R" of the sound's and the spectrogram's channel captions.
inline constexpr int kTxtLeft = 210;
inline constexpr int kTxtRight = 211;
inline constexpr int kTxtTracksPerPage = 212;
inline constexpr int kTxtBlackWhite = 213;
inline constexpr int kTxtClose = 214;
inline constexpr int kTxtThreshold = 215;
// The spectrogram's track captions of channel A and B.
inline constexpr int kTxtTrackA = 217;
inline constexpr int kTxtTrackB = 218;
inline constexpr int kTxtPreview = 219;
inline constexpr int kTxtSessionsHeading = 239;
inline constexpr int kTxtDistribution = 249;
inline constexpr int kTxtSpreadCaption = 457;
// The first of the three measure captions: 458 quality, 459 power, 460
// effective value.
inline constexpr int kTxtMeasureCaption = 458;
inline constexpr int kTxtGoldenMean = 461;
inline constexpr int kTxtOctave = 462;

}  // namespace session
