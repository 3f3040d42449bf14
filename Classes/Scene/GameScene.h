#pragma once
// The colouring scene: one line-art picture of one pack on a canvas that
// clips every stroke to the region under its first point, with the pens
// list, the colours list, the reset and save controls, the character and
// the decorations around it.
//
// init builds the static part; four loading steps then run one after the
// other from an action, behind the loading layer, once the scene is
// running. The loading layer shows its tap-to-start prompt when both the
// last step and the canvas's segmentation have finished, whichever comes
// last.
//
// Touches that no widget takes go to the current touch mode (BaseMode and
// its subclasses), which turns them into dots, strokes, stamps or zoom and
// pan. The progress (the canvas and a thumbnail) is written by save(), when
// the child leaves with the back control and when the application goes to
// the background; the next opening draws it back into the canvas.
//
// The scene is a façade: the state of the pens, the undo steps, the restore,
// the snapshots, the character, the loading cover and the touch modes is
// owned by collaborators (Scene/Colouring/, TouchModes) that it forwards to.
//
// Its colouring layer is the scene's direct child named "colouringLayer",
// which is how the application tells the colouring scene from the others.
// Main-loop thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Model/TNBrushManager.h"
#include "Model/v2.0/ScribbleLineFrameLoadDelegate.h"
#include "Scene/BaseMode.h"
#include "Scene/Colouring/CanvasKeeper.h"
#include "Scene/Colouring/ColouringCharacter.h"
#include "Scene/Colouring/LoadingSteps.h"
#include "Scene/Colouring/PenChooser.h"
#include "Scene/Colouring/PictureSnapshots.h"
#include "Scene/Colouring/UndoSteps.h"
#include "Scene/PageThumbnail.h"
#include "Scene/SceneRefit.h"
#include "Scene/TouchGesture.h"
#include "Scene/TouchModeHost.h"
#include "Scene/TouchModes.h"
#include "engine/base/Math.h"
#include "engine/scene/Scene.h"

namespace tin {
class Action;
class FiniteTimeAction;
class Armature;
class Bone;
class Event;
class Image;
struct PixelRows;
class RenderTexture;
class Layer;
class ParticleSystem;
class Texture2D;
class Touch;
enum class MovementEventType;
namespace ui {
class Button;
class ListView;
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace tin

class ArmatureManager;
class LoadingLayer;
class SaveLayer;
class ScribbleLineFrameNode;

class GameScene : public tin::Scene,
                  public ScribbleLineFrameLoadDelegate,
                  public RefitsItself,
                  public TouchModeHost {
public:
    // Paint (one touch sample), kWhiteLayerName and now() are the touch
    // modes' (TouchModeHost).

    static constexpr const char* kColouringLayerName = "colouringLayer";
    static constexpr const char* kCanvasName = "pictureScribble";
    static constexpr const char* kLayoutFile = "rq.json";
    // The reference area the scene is laid out for, and the picture's paper.
    static constexpr float kReferenceWidth = 1136.0f;
    static constexpr float kReferenceHeight = 768.0f;
    static constexpr float kBackdropWidth = 772.0f;
    static constexpr float kBackdropHeight = 690.0f;

    // The scene (autoreleased), or null when the engine's scene cannot be
    // initialised.
    static GameScene* create(int packIndex, int pictureIndex);
    GameScene();
    ~GameScene() override;

    using tin::Scene::init;
    virtual bool init(int packIndex, int pictureIndex);
    // Draws the backdrop only where the canvas's paper leaves it to be seen.
    void visit(tin::Renderer* renderer, const tin::Mat4& parentTransform) override;
    virtual void onTouchesBegan(const std::vector<tin::Touch*>& touches, tin::Event* event);
    virtual void onTouchesMoved(const std::vector<tin::Touch*>& touches, tin::Event* event);
    virtual void onTouchesEnded(const std::vector<tin::Touch*>& touches, tin::Event* event);
    virtual void onTouchesCancelled(const std::vector<tin::Touch*>& touches, tin::Event* event);
    // The window was resized: the controls follow the new edges, the picture
    // moves with the design area and keeps its painting and zoom.
    void refitWindow(const tin::Size& before, const tin::Size& after, const tin::Vec2& shift) override;
    void loadPercent(ScribbleLineFrameNode* node, float progress) override;
    void loadEnded(ScribbleLineFrameNode* node) override;
    int getFingerCount() const override { return m_touch.getFingerCount(); }
    void setFingerCount(int count) override { m_touch.setFingerCount(count); }
    virtual tin::ParticleSystem* getParticle() const { return m_particle; }
    virtual void setParticle(tin::ParticleSystem* particle);

    // --- loading ------------------------------------------------------------
    // Calls onProgress(step), then waits 0 seconds.
    tin::FiniteTimeAction* createLoadingAction(int step);
    // Loading step 1 to 4; any other value does nothing.
    void onProgress(int step);
    // Step 1: the colouring layer, the canvas and the saved progress.
    void setupScribble();

    // --- touch modes ----------------------------------------------------------
    tin::Layer* getColouringLayer() const override { return m_colouringLayer; }
    tin::Layer* getDecorationLayer() const { return m_decorationLayer; }
    void switchMode(BaseMode::Mode mode) override { m_touch.switchTo(mode); }
    std::vector<Paint>& getPaints() override { return m_touch.getPaints(); }
    TouchGesture& getGesture() override { return m_touch.getGesture(); }
    // A second finger came soon after the first: the stroke is taken back
    // (its pixels become what they were, no step is left, the picture is as
    // dirty as it was before it) and the gesture becomes zoom and pan. False,
    // changing nothing, for a fill (already a step of its own).
    bool cancelStroke() override;
    // A dialog leaving the scene starts the touch guard.
    void removeChild(tin::Node* child, bool cleanup = true) override;

    // --- painting and progress ------------------------------------------------
    // Paints the buffered samples (a dot, then segments; or one stamp), then
    // empties the buffer.
    void paintPrevious() override;
    void paint(tin::Vec2& current, tin::Vec2& previous) override;
    void paintStamp(tin::Vec2& position) override;
    // Stops the sparkle and the rainbow timer.
    void stopPaint() override;
    void updateColor(float dt);
    // Replaces the snapshot: the colouring layer as the child sees it at
    // zoom 1, from the left border to the right edge, white where nothing is.
    void generateCurrentPaintingPicture() { m_snapshots.generate(snapshotFrame()); }
    tin::Image* drawSnapshot(float scale) { return m_snapshots.draw(snapshotFrame(), scale); }
    // Draws what the thumbnail is composed over (once; a frame after the
    // page has loaded, or at the first save).
    void prepareThumbnail() { m_snapshots.prepareThumbnail(snapshotFrame()); }
    const PageThumbnail& getThumbnail() const { return m_snapshots.getThumbnail(); }
    // Writes the progress picture and the thumbnail when something was
    // painted since the scene opened.
    void save();
    // With a delay above 0 (the browser's runner sets one), the progress is
    // also saved that many seconds after a gesture, an undo, a redo or a
    // reset changed the picture, once no finger is on it. 0 (the default):
    // only on leaving and in the background.
    static void setSaveAfterChanges(float seconds);
    static float getSaveAfterChanges();

    // --- undo, redo, reset, fill -------------------------------------------------
    // Each stroke, dot, stamp (or the stamps of one gesture), fill and reset
    // is one step. Undo and redo do nothing (false) while a finger is on the
    // picture or when there is no step; they mark the picture dirty.
    bool undo();
    bool redo();
    const CanvasHistory& getHistory() const { return m_steps.history(); }
    // The reset control: asks first (ResetLayer); "yes" wipes the painting
    // as one step and marks the picture dirty, so leaving stores the blank page.
    void askToReset();
    void resetPicture();
    // Before the scene's first frame: the picture opens blank, its saved
    // colouring the first undo step. Nothing on disk changes until the child
    // paints and the picture is saved.
    void openBlank() { m_steps.openBlank(); }
    bool opensBlank() const { return m_steps.opensBlank(); }
    tin::ui::Button* getUndoButton() const { return m_steps.getUndoButton(); }
    tin::ui::Button* getRedoButton() const { return m_steps.getRedoButton(); }

    // --- controls -------------------------------------------------------------
    void onButton(tin::Node* sender, tin::ui::TouchEventType type);
    void popupMenu();
    // The pens and colours (PenChooser).
    void onColorPen(tin::Node* sender, tin::ui::TouchEventType type) { m_pens.onColorPen(sender, type); }
    void backToOffset() { m_pens.backToOffset(); }
    void createColorsList(int pen) { m_pens.createColorsList(pen); }
    void makeColor(float dt) { m_pens.makeColor(dt); }
    void resumePensList() { m_pens.resumePensList(); }
    void indent(tin::ui::ListView* list, bool leading) { m_pens.indent(list, leading); }
    void pushPensHandsOn(float dt) { m_pens.pushPensHandsOn(dt, m_leftBorder.x); }
    void onMovementToStatic(tin::Armature* armature, tin::MovementEventType type) {
        m_pens.onMovementToStatic(armature, type);
    }

    // --- character ------------------------------------------------------------
    // (ColouringCharacter)
    void initAnimation();
    void onMovementEvent(tin::Armature* armature, tin::MovementEventType type,
                         const std::string& movementID) {
        m_character.onMovementEvent(armature, type, movementID);
    }
    void onFrameEvent(tin::Bone* bone, const std::string& eventName, int originFrameIndex,
                      int currentFrameIndex) {
        m_character.onFrameEvent(bone, eventName, originFrameIndex, currentFrameIndex);
    }

    // --- state (the application, the save dialog, tests) -----------------------
    int getPackIndex() const { return m_packIndex; }
    int getPictureIndex() const { return m_pictureIndex; }
    ScribbleLineFrameNode* getScribble() const { return m_scribble; }
    tin::Image* getPaintingImage() const { return m_snapshots.getImage(); }
    BaseMode* getCurrentMode() const { return m_touch.current(); }
    int getLoadCount() const { return m_loading.getCount(); }
    LoadingLayer* getLoadingLayer() const { return m_loading.getLayer(); }
    tin::ui::Widget* getUIRoot() const { return m_uiRoot; }
    tin::ui::ListView* getPensList() const { return m_pens.getPensList(); }
    tin::ui::ListView* getColoursList() const { return m_pens.getColoursList(); }
    const std::vector<tin::Armature*>& getPenArmatures() const { return m_pens.getPenArmatures(); }
    const std::vector<tin::Armature*>& getColourArmatures() const { return m_pens.getColourArmatures(); }
    const std::vector<tin::ui::Button*>& getMenuButtons() const { return m_menuButtons; }
    const std::shared_ptr<ArmatureManager>& getCharacterManager() const { return m_character.getManager(); }
    SaveLayer* getSaveLayer() const { return m_saveLayer; }
    void forgetSaveLayer(SaveLayer* layer);
    const std::string& getPicturePath() const { return m_picturePath; }
    const std::string& getHistoryPicturePath() const { return m_historyPicturePath; }
    const tin::Vec2& getLeftBorder() const { return m_leftBorder; }
    const tin::Color4F& getPaintColor() const { return m_paintColor; }
    int getCurrentPen() const { return m_pens.getCurrentPen(); }
    int getCurrentColourItem() const { return m_pens.getCurrentColourItem(); }
    bool isPensEnabled() const { return m_pens.isPensEnabled(); }
    bool isColoursShown() const { return m_pens.isColoursShown(); }
    bool isMenuOpen() const { return m_menuOpen; }
    bool isSuggestActive() const { return m_character.isSuggestActive(); }
    int getSuggestColourIndex() const { return m_character.getSuggestColourIndex(); }
    const tin::Color3B& getSuggestColour() const { return m_character.getSuggestColour(); }
    bool isDirty() const override { return m_dirty; }
    bool isLeaving() const { return m_leaving; }
    // Whether saves lay the painting over an earlier progress picture the
    // canvas does not hold.
    bool keepsProgressUnderCanvas() const { return m_keeper.keepsProgressUnderCanvas(); }

private:
    // init
    bool isPictureOnDisk() const;
    void addBackdrop();
    bool isBackdropCovered() const;
    void addUserInterface();
    void addDecorations();
    void addFlyingArmatures();
    void addClouds();
    // loading steps
    void loadControls();
    void addMenuButton(const std::string& name, const std::string& image);
    void loadPens();
    void finishLoading();
    void addSparkle();
    void createModes();
    void listenToTouches();
    void countCompletion();
    // undo
    void loadUndoControls();
    void startHistory();
    bool isIdle() const;
    // autosave
    void saveSoon();
    void autosave();
    bool fillInHand() const;
    void paintFill(const tin::Vec2& at);
    // controls
    void playButtonSound(const std::string& name);
    void openSaveLayer();
    void leave();
    void takeSuggestion();
    // painting
    void placeSparkle(const tin::Vec2& at);
    // Where the picture lies now, for the snapshots.
    PictureSnapshots::Frame snapshotFrame() const;
    void prepareThumbnailSoon();

    tin::ui::Widget* m_paletteWidget = nullptr;
    tin::ui::Button* m_saveButton = nullptr;
    tin::ui::Widget* m_centerWidget = nullptr;
    SaveLayer* m_saveLayer = nullptr;
    std::string m_picturePath;
    std::string m_historyPicturePath;
    tin::Layer* m_colouringLayer = nullptr;
    tin::Node* m_backdrop = nullptr;
    tin::Layer* m_decorationLayer = nullptr;
    int m_packIndex = 0;
    int m_pictureIndex = 0;
    ScribbleLineFrameNode* m_scribble = nullptr;
    PictureSnapshots m_snapshots;
    tin::ui::Widget* m_uiRoot = nullptr;
    TouchModes m_touch;
    tin::ParticleSystem* m_particle = nullptr;  // retained
    tin::Color4F m_paintColor{1, 0, 0, 1};
    LoadingSteps m_loading;
    tin::Size m_winSize;
    tin::Vec2 m_leftBorder;
    std::vector<tin::ui::Button*> m_menuButtons;
    ColouringCharacter m_character;
    bool m_menuOpen = false;
    PenChooser m_pens;
    tin::ui::Button* m_refreshButton = nullptr;
    float m_frameHeight = 0.0f;
    bool m_dirty = false;
    bool m_leaving = false;
    bool m_autosaveArmed = false;
    UndoSteps m_steps;
    CanvasKeeper m_keeper;
};
