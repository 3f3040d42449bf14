#pragma once
// Asked over the page browser when the chosen picture has saved progress:
// continue the coloured picture, or start it afresh ("reset" deletes the
// progress picture and its thumbnail first). Either way the colouring scene
// opens for the picture.
#include "Scene/YesNoDialog.h"

class ContinueLayer : public YesNoDialog {
public:
    static constexpr const char* kName = "continueLayer";

    static ContinueLayer* create(int pack, int picture);
    virtual bool init(int pack, int picture);

    void continueAction();
    void resetAction();
    void setOnNotOpened(std::function<void()> onNotOpened) { m_onNotOpened = std::move(onNotOpened); }

    int getPackIndex() const { return m_packIndex; }
    int getPictureIndex() const { return m_pictureIndex; }

protected:
    void onResetButton() override { resetAction(); }
    void onContinueButton() override { continueAction(); }

private:
    void openOrLeave();

    std::function<void()> m_onNotOpened;
    int m_pictureIndex = 0;
    int m_packIndex = 0;
};
