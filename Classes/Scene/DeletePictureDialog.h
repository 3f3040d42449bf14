#pragma once
// Throw this picture away? Asked with pictures only (a picture, an arrow, a
// bin and a question mark) on the yes/no dialog: yes runs the deletion, no
// (or the back key) closes the question and keeps the picture.
#include <functional>

#include "Scene/YesNoDialog.h"

class DeletePictureDialog : public YesNoDialog {
public:
    static constexpr const char* kName = "deletePicture";
    static constexpr const char* kQuestion = "popup/text_delete.png";

    static DeletePictureDialog* create(std::function<void()> onYes);
    virtual bool init(std::function<void()> onYes);

protected:
    void onResetButton() override;
    void onContinueButton() override;

private:
    std::function<void()> m_onYes;
};
