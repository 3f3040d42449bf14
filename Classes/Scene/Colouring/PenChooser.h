#pragma once
// The pens list along the bottom, the colours list that replaces it for
// pens with several colours or patterns, the pen and colour chosen in them,
// and the idle animations of both. The colouring scene makes it in loading
// step 3 from its layout and forwards the taps and the frame timer to it.
// Main-loop thread only.
#include <string>
#include <vector>

#include "Model/TNBrushManager.h"
#include "engine/ui/Widget.h"

namespace tin {
class Armature;
class Node;
enum class MovementEventType;
namespace ui {
class Button;
class ListView;
}  // namespace ui
}  // namespace tin

class PenChooser {
public:
    // The tray shows entries 1 to kPens of the brush catalog: the last (the
    // bucket) pinned at its end, the others in the pens list.
    static constexpr int kPens = 11;

    // Builds both lists from the layout's list "pens" under `uiRoot` (false,
    // and no lists, without it): a tap on a pen calls `onPen`, on a colour
    // `onColour`. `refresh` (may be null) shows while the colours are up;
    // `timers` is the node the lists' delayed work is scheduled on.
    bool load(tin::ui::Widget* uiRoot, tin::ui::Button* refresh, tin::Node* timers,
              const tin::ui::TouchCallback& onPen, const tin::ui::TouchCallback& onColour);
    // Loading step 4: each pen's armature wears its brush's colour.
    void colourPens();
    // A tap on pen `pen`: its brush in hand, its colours up when it has any.
    void choosePen(int pen);
    void onColorPen(tin::Node* sender, tin::ui::TouchEventType type);
    void backToOffset();
    void createColorsList(int pen);
    void makeColor(float dt);
    void resumePensList();
    void indent(tin::ui::ListView* list, bool leading);
    // Every frame: now and then one resting item in view (right of
    // `leftBorderX`) blinks or waves.
    void pushPensHandsOn(float dt, float leftBorderX);
    void onMovementToStatic(tin::Armature* armature, tin::MovementEventType type);

    tin::ui::ListView* getPensList() const { return m_pensList; }
    tin::ui::ListView* getColoursList() const { return m_coloursList; }
    const std::vector<tin::Armature*>& getPenArmatures() const { return m_penArmatures; }
    const std::vector<tin::Armature*>& getColourArmatures() const { return m_colourArmatures; }
    int getCurrentPen() const { return m_currentPen; }
    int getCurrentColourItem() const { return m_currentColourItem; }
    bool isPensEnabled() const { return m_pensEnabled; }
    bool isColoursShown() const { return m_coloursShown; }

private:
    void pushPenItem(int pen, const tin::ui::TouchCallback& onPen);
    tin::Armature* addItemArmature(tin::ui::Widget* item, const BrushManager::BrushStroke& brush);
    void raisePen(int pen);
    void wave(tin::Armature* armature);
    tin::Armature* penArmature(int pen) const;
    tin::Armature* colourArmature(int item) const;
    int colourItemCount(const BrushManager::BrushStroke& brush) const;
    void coloursListArrived();
    void scrollToChosenColour();
    void playIdleAnimation(float leftBorderX);

    tin::ui::ListView* m_pensList = nullptr;
    std::vector<tin::Armature*> m_penArmatures;
    int m_currentPen = 0;
    bool m_pensEnabled = true;
    tin::ui::ListView* m_coloursList = nullptr;
    std::vector<tin::Armature*> m_colourArmatures;
    int m_currentColourItem = 0;
    bool m_coloursShown = false;
    bool m_firstColourPick = true;
    float m_handsOnElapsed = 0.0f;
    float m_handsOnDelay = 0.0f;
    tin::ui::Button* m_refreshButton = nullptr;
    tin::ui::TouchCallback m_onColour;
    tin::Node* m_timers = nullptr;
};
