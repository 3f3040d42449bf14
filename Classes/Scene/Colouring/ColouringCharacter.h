#pragma once
// The character beside the picture: a set of animations of which one shows
// at a time, switched whenever the shown one has finished; it hums, talks
// and now and then suggests a colour that a tap on it takes. It owns the
// armature manager and the suggestion on offer; the colouring scene makes
// it in loading step 2 and hands it the taps on its "suggest" area.
// Main-loop thread only.
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/ui/Widget.h"

namespace tin {
class Armature;
class Bone;
enum class MovementEventType;
}  // namespace tin

class ArmatureManager;
class LoadingLayer;

class ColouringCharacter {
public:
    // Builds the character on `stage` beside the `refresh` control (either
    // may be null: without a stage there is no character), its "suggest"
    // area calling `onTap`, and hands it to the loading layer.
    void init(tin::ui::Widget* stage, const tin::ui::Widget* refresh, LoadingLayer* loadingLayer,
              const tin::ui::TouchCallback& onTap);
    void onMovementEvent(tin::Armature* armature, tin::MovementEventType type, const std::string& movementID);
    void onFrameEvent(tin::Bone* bone, const std::string& eventName, int originFrameIndex,
                      int currentFrameIndex);

    const std::shared_ptr<ArmatureManager>& getManager() const { return m_manager; }
    bool isSuggestActive() const { return m_suggestActive; }
    int getSuggestColourIndex() const { return m_suggestColourIndex; }
    const tin::Color3B& getSuggestColour() const { return m_suggestColour; }

private:
    // A colour of the common table, never the one suggested last time.
    void suggestColour(tin::Bone* bone);

    std::shared_ptr<ArmatureManager> m_manager;
    float m_suggestRepeat = 0.0f;
    int m_suggestColourIndex = -1;
    tin::Color3B m_suggestColour;
    bool m_suggestActive = false;
};
