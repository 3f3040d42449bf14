#pragma once
// The catalog of brushes and colours, and the keeper of the brush in hand.
//
// The brushes come from "config/brushStroke.plist" (an array of brush
// dictionaries), the colours from "colors.plist" (an array of "R G B"
// strings). A brush is applied to the colouring scene's canvas: the
// brush-tip image that suits the zoom ("game/brushstroke/<i>/<i>-<size>.png",
// a smaller tip when zoomed in so that the stroke keeps its width on
// screen), spacing, opacity and the colour source: a colour of the list, a
// gold-pen or pattern texture, white for "eraser", the rainbow colour for
// "rainbowpen". "seal" paints stamps of the atlas "game/stamp/Stamp0.plist",
// each with a new shape and a colour other than the last one's.
//
// Main-loop thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace tin {
class Node;
class Sprite;
}  // namespace tin
class ScribblePatternNode;

class BrushManager {
public:
    static constexpr const char* kBrushFile = "config/brushStroke.plist";
    static constexpr const char* kColorFile = "colors.plist";
    static constexpr const char* kStampAtlas = "game/stamp/Stamp0.plist";
    static constexpr int kStampShapes = 10;
    static constexpr int kPatternChoices = 12;

    // What a pen does beyond stamping its colour, told once by its catalog
    // name ("eraser", "seal", "rollerbrush", "gold_pen_body", "rainbowpen",
    // "fillbucket"; any other name is a regular pen).
    enum class Kind { Regular, Eraser, Seal, RollerBrush, GoldPen, RainbowPen, FillBucket };
    static Kind kindOfName(const std::string& name);

    // One brush of the catalog (a value; copies are handed out).
    struct BrushStroke {
        std::string name;
        Kind kind = Kind::Regular;
        float density = 4.0f;    // stamps per brush width (fixed spacing)
        float opacity = 255.0f;  // 0 to 255
        bool solid = true;       // fixed spacing; false with "StepMax"
        float stepMax = 4.5f;
        float stepMin = 2.0f;
        bool color = false;   // coloured from the colour list, takes suggested colours
        bool select = false;  // opens a choice list in the scene
        tin::Color4F originalColor{0, 0, 0, 0};
        std::vector<std::string> changes;  // armature bones that take the original colour
        tin::Size size;                    // of the pen's item in the pens list
        tin::Vec2 offset;                  // of the pen's armature in its item
        std::string brushIndex = "1";      // folder and file stem of the tip images
        int chooseIndex = 0;               // the chosen gold colour or pattern
    };

    // A uniform whole number in [low, high], both included.
    using RandomInt = std::function<int(int low, int high)>;

    // Created on first use, reading both catalog files.
    static BrushManager* getInstance();
    // The next getInstance() creates (and reads) a new one.
    static void destroyInstance();

    // Paint into `canvas` from now on; its parent (now) is the zoom node.
    // Adds the stamp frames to the sprite-frame cache.
    void init(ScribblePatternNode* canvas);

    BrushStroke getBrush() const;
    // An index outside the catalog is a caller error: logged, an empty record.
    BrushStroke getBrush(int i) const;
    int getBrushCount() const { return static_cast<int>(m_brushes.size()); }
    int getCurrentBrush() const { return m_currentBrush; }
    const std::vector<tin::Color4F>& getColors() const { return m_colors; }
    const std::vector<tin::Color4F>& getGoldPenColors() const { return m_goldPenColors; }
    const std::vector<std::string>& getPatternSelects() const { return m_patternSelects; }
    // Brush i's own colour when it is a colour brush, else white.
    tin::Color4F getOrigianlColor(int i) const;

    // The tip size text for the current zoom: "1", "0.9" ... "0.3".
    std::string getBrushName() const;
    // Makes brush i the one in hand and applies it to the canvas. The same
    // regular brush at the same zoom is not applied again; "seal",
    // "rollerbrush" and "gold_pen_body" always are.
    void useBrush(int i);
    // Applies the brush in hand again for the zoom (when a zoom gesture ends).
    void updateBrush();
    // Entry n of the current brush's choices: gold colour, pattern or colour.
    void setColor(int n);
    // The chosen entry: the gold pen's and the roller brush's own, or the
    // one shared by the other brushes.
    void setChooseIndex(int n);
    int getChooseIndex() const;
    int getColorIndex() const { return m_colorIndex; }
    // Takes the suggested colour when a colour brush is in hand.
    bool useSuggestColor(const tin::Color3B& colour);
    // The seal's stamp (none unless the seal is in hand). With keep false it
    // first gets a new shape and a colour other than the last stamp's.
    tin::Sprite* getStamp(bool keep);
    int getLastStampColor() const { return m_lastStampColor; }
    // A scene goes: brush 0, no size text, the gold pen's and roller brush's
    // choices back to 0; the canvas is forgotten.
    void clear();

    static tin::Color4F getColorFromString(const std::string& text);
    static std::vector<std::string> getChangesFromString(const std::string& text);
    static tin::Vec2 getPointFromString(const std::string& text);

    // The tip image of a brush index at a size text.
    static std::string brushTipPath(const std::string& brushIndex, const std::string& size);
    static std::string goldPenPath(int n);
    static std::string patternPath(int n);

    // The source of random numbers; none means the shared quickRandom.
    void setRandom(RandomInt random) { m_random = std::move(random); }

    BrushManager();
    ~BrushManager();
    BrushManager(const BrushManager&) = delete;
    BrushManager& operator=(const BrushManager&) = delete;

private:
    void loadCatalog();
    void applyRegularBrush(const BrushStroke& brush, const std::string& size);
    void applyChoiceBrush(const BrushStroke& brush, const std::string& size);
    bool isValidBrush(int i) const { return i >= 0 && i < static_cast<int>(m_brushes.size()); }
    // The gold or pattern image of the colour source, the previous one's
    // texture leaving the texture cache so that choices do not pile up.
    void useTargetImage(const std::string& path);
    void forgetTargetImage();
    void setStampFrame();
    void releaseStamp();
    int random(int low, int high) const;

    std::vector<BrushStroke> m_brushes;
    std::vector<tin::Color4F> m_colors;
    std::vector<tin::Color4F> m_moreColors;  // kept empty
    std::vector<tin::Color4F> m_goldPenColors;
    std::vector<std::string> m_patternSelects;
    ScribblePatternNode* m_canvas = nullptr;
    tin::Node* m_zoomNode = nullptr;
    int m_currentBrush = 0;
    std::string m_currentSize;
    int m_colorIndex = 0;
    int m_chooseIndex = 0;
    tin::Sprite* m_stamp = nullptr;
    int m_lastStampColor = 0;
    std::string m_targetImage;  // the gold or pattern image last given to the canvas
    RandomInt m_random;
};
