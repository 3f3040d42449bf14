#pragma once
// Two or more fingers: moving in parallel pans the colouring layer, moving
// apart or together scales it between 1 and 3 around their midpoint. After a
// pan or a zoom-out the picture is pulled back into its frame.
//
// It follows the first two of the scene's fingers, each at its latest
// position, whatever the grouping of the move events: both fingers in one
// event, or one finger's motion per event as most screens report it.
#include "Scene/BaseMode.h"

class ZoomMode : public BaseMode {
public:
    static constexpr float kMinScale = 1.0f;
    static constexpr float kMaxScale = 3.0f;
    // Displacements of the two fingers closer than this are a pan.
    static constexpr float kPanTolerance = 50.0f;

    using BaseMode::BaseMode;
    void onTouchesBegan(const std::vector<tin::Touch*>& touches, tin::Event* event) override;
    void onTouchesMoved(const std::vector<tin::Touch*>& touches, tin::Event* event) override;
    // Drops the samples buffered by the gesture.
    void start() override;
    // Applies the brush again for the new scale.
    void stop() override;

    bool checkIsMoveMode(const std::vector<tin::Touch*>& touches) const;
    // Puts the anchor point under the fingers' midpoint without moving the
    // picture on screen, so the scale change that follows is centred there.
    void resetPictureAnchorPoint(const std::vector<tin::Touch*>& touches);

private:
    struct Pair {
        bool both = false;  // both fingers moved in this event
        tin::Vec2 now[2];
        tin::Vec2 before[2];
        tin::Vec2 origin[2];
    };
    // Takes the scene's first two fingers as the pair, if there are two.
    void formPair();
    bool holdsPair() const { return m_pair[0] && m_pair[1]; }
    void pan(const Pair& pair);
    void pinch(const Pair& pair);
    void placeAnchorAt(const tin::Vec2& middle);

    tin::Touch* m_pair[2] = {nullptr, nullptr};  // the scene's gesture holds them
    tin::Vec2 m_last[2];
    tin::Vec2 m_origin[2];
};
