#pragma once
// The application going to the background (window minimised or hidden,
// SDL's background events, script `background`) and coming back. Each trip
// reaches the application once: a second background before the foreground
// (a window minimised and then hidden) is ignored, and so is a foreground
// while the application is not in the background (a window shown at start).
void enterBackground();
void enterForeground();
bool isInBackground();
