#pragma once
// The picture that asks a child to turn the phone, shown in the bar above
// the letterboxed game while the window is portrait (the Director's overlay,
// drawn over the whole window).
inline constexpr const char* kTurnPhonePicture = "play/turn-phone.png";

// Puts the picture up (placed for the current window) or takes it down.
void showPortraitNotice(bool shown);
