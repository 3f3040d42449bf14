#pragma once
// The soft sounds of painting: a swish as a stroke begins and a drop as the
// bucket fills an area, through AudioHelper (so the settings' sound switch
// silences them). A stroke's moves make no sound, and strokes that begin
// close after one another (a fast scribble, taps in a row) sound once per
// kStrokeGap on the game's clock. A stroke that a second finger could still
// take back for a zoom is heard once it no longer can (it ran far or long
// enough, or ended as a stroke); one taken back is never heard.
// Main thread only.
class PaintSounds {
public:
    static constexpr const char* kStroke = "sfx/sfx_paint_stroke.mp3";
    static constexpr const char* kFill = "sfx/sfx_paint_fill.mp3";
    // Seconds of the game's clock between two stroke sounds at least.
    static constexpr double kStrokeGap = 0.3;

    // A stroke began painting; `sure` when no second finger can take it back.
    static void strokeBegan(bool sure);
    // The stroke ran on; `sure` as above.
    static void strokeRan(bool sure);
    // The fingers lifted: a stroke not taken back by then is heard.
    static void strokeEnded();
    static void strokeTakenBack();
    static void filled();
};
