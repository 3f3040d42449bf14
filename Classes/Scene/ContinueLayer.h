#pragma once
// Asked over the page browser when the chosen picture has saved progress:
// continue the coloured picture, or start it afresh. "reset" opens the
// colouring scene blank with the saved colouring as its first undo step;
// the files stay until the child paints on the blank page and it is saved.
// The back key, or a tap outside the board, closes the question and leaves
// the child in the page browser.
#include "Scene/YesNoDialog.h"

class ContinueLayer : public YesNoDialog {
public:
    static constexpr const char* kName = "continueLayer";

    static ContinueLayer* create(int pack, int picture);
    virtual bool init(int pack, int picture);

    void continueAction();
    void resetAction();
    // Closes the question without an answer.
    void close();
    // Called when the child stays in the page browser: the question was
    // closed, or the colouring scene could not be made.
    void setOnStay(std::function<void()> onStay) { m_onStay = std::move(onStay); }

    int getPackIndex() const { return m_packIndex; }
    int getPictureIndex() const { return m_pictureIndex; }

protected:
    void onResetButton() override { resetAction(); }
    void onContinueButton() override { continueAction(); }

private:
    void listenForTapsOutside();
    void openOrStay(bool blank);

    std::function<void()> m_onStay;
    int m_pictureIndex = 0;
    int m_packIndex = 0;
};
