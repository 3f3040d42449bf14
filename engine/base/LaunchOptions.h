#pragma once
// What the runner was asked at launch that the game decides on: for now the
// picture to open straight away (`--open PACK PICTURE`). Set once by the
// runner before the first scene; read by the game. Main thread only.
namespace tin {

struct LaunchOptions {
    // 1-based pack index and picture index; 0 when no picture was asked for.
    int openPack = 0;
    int openPicture = 0;
    bool hasOpenRequest() const { return openPack > 0 && openPicture > 0; }
};

void setLaunchOptions(const LaunchOptions& options);
const LaunchOptions& getLaunchOptions();

}  // namespace tin
