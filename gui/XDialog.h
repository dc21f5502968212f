// The base of every dialog, as far as the interface core needs it: its draw priority and pass,
// its place in the modal list while it is shown, showing by command and closing with a result.
// Opening and closing effects, sounds and the blackout belong to the full dialog.
#pragma once
#include <string>

#include "gui/BaseGui.h"

class CXDialog : public CBaseGui {
public:
    // Interface messages (channel 0, the dialog as sender) sent when the dialog has closed.
    static constexpr int kDialogClosedWithResult = 9;
    static constexpr int kDialogClosedWithoutResult = 10;
    enum DialogState { Opening = 0, Shown = 1, Closing = 2, Closed = 3, CloseRefused = 4 };

    CXDialog();
    CBaseGui* Clone() override;

    bool LoadParams() override;
    // Dialogs that show without entering the modal list answer true.
    virtual bool IsModeless() { return false; }
    // Opens the dialog; from the closing or closed state it enters the modal list.
    virtual void Show();
    virtual bool ShowByCommand(const std::string& command);
    // Closes with the result code; ignored while the dialog cannot close.
    virtual void Close(int result);
    virtual bool CanClose() { return dialogState != CloseRefused; }

    int dialogState = Closed;
    int result = 0;

protected:
    // The end of closing: the dialog leaves the modal list.
    void FinishClosing();
};
