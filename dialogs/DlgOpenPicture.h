// The picture dialog: shows a picture and closes, always with the result true, on the next release
// of the left button anywhere. While it is the dialog on top the pointer is the turned arrow. Its
// own fade to black, drawn over it, is started by the code that uses the dialog.
#pragma once
#include "core/BlackBlender.h"
#include "gui/XDialog.h"

class CDlgOpenPicture : public CXDialog, public CBlackBlender {
public:
    CDlgOpenPicture();
    CBaseGui* Clone() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    // Whatever result is asked, the picture closes with true.
    void Close(int result) override;

    static constexpr int kPictureRenderPriority = 50;
    static constexpr int kArrowCursor = 5;
};
