#pragma once
// What the scenes and dialogs ask of the advertising service besides the two
// requests AppManager forwards: the banner shown or hidden, everything
// hidden, and the launch's preloading and launch set.
namespace ads {

void showBanner();
void hideBanner();
// The banner and every other ad.
void hideAll();
// At launch: preload every kind, show the launch set and the banner.
void startLaunchSet();

}  // namespace ads
