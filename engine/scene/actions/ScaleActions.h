#pragma once
// Scale changes: to given factors, or by factors of the scale at the start.
#include "engine/scene/actions/ActionInterval.h"

namespace tin {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_endX = 1, m_endY = 1;
    float m_startX = 1, m_startY = 1;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    // Scales back by the inverse factors (a zero factor cannot be undone).
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    float m_factorX = 1, m_factorY = 1;
};

}  // namespace tin
