#pragma once

#include "Ui/WinControl.h"

class TMainMenu;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
// Asked whether a form may close: CanClose comes in true.
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

enum class TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };

// A top-level window. Its Width and Height are those of its client area (the window manager's
// frame lies outside). A form is hidden until shown; showing it makes its window.
//
// OnCreate fires once, from AfterConstruction: after the derived form's constructor (which may
// read the form's description) and its owner's opInsert notice.
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* anOwner);
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;
    ~TForm() override;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle aValue);
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState aValue);
    // The host reports that the user (through the window manager) maximized, minimized or
    // restored the window: the state follows without being sent back to the window. aNormal,
    // when not empty, is where the window goes when it is restored (RestoredBounds).
    void WindowStateChanged(TWindowState aState, const TRect& aNormal = {});
    // Where the form lies when neither maximized nor minimized: its bounds while it is normal,
    // the bounds it had before (or that the host says it goes back to) while it is not.
    TRect RestoredBounds() const;
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition aValue);
    // The form's OnKeyDown hears every key first, whichever control has the focus.
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool aValue) { FKeyPreview = aValue; }

    // The windowed control that has the keyboard focus within the form; nullptr: the form.
    TWinControl* ActiveControl() const { return FActiveControl; }
    // The control's window (the form's for nullptr) is asked to take the keyboard focus.
    // Throws EInvalidOperation when aControl does not lie inside the form.
    void SetActiveControl(TWinControl* aControl);

    // Brings the shown form's window to the front and makes it the active window, which gets the
    // keys: for a program that goes back to its window from another it showed. Nothing happens
    // while the form is hidden.
    void BringToFront();

    // Closing the application's main form ends the application's loop; another form is hidden.
    // Nothing happens when CloseQuery says no. The window's close button closes this way.
    void Close();
    // Whether the form may close: OnCloseQuery's answer, true without a handler.
    virtual bool CloseQuery();

    TNotifyEvent OnCreate;
    // Asked before the form closes; setting CanClose to false keeps it open.
    TCloseQueryEvent OnCloseQuery;
    // The form was hidden (closed, when it is not the main form, or Hide): a program that showed
    // it learns that it is back. Not fired while the form is destroyed.
    TNotifyEvent OnHide;

    // The form's menu bar (nullptr: none). The form keeps MenuBarHeight() free at the top of
    // its client area for it: aligned controls lie below it, and a form that places its controls
    // itself starts them there.
    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* aMenu);
    // The host's menu bar height while the form has a menu with a visible item; 0 otherwise.
    int MenuBarHeight() const;
    // The menu's items changed: the bar is shown anew (and the controls realigned).
    void MenuChanged();

    // A key pressed while the form is active. First the form's shortcuts (IsShortCut) take it,
    // unless the active control keeps it (KeepsKey); then, with KeyPreview, the form's OnKeyDown
    // hears it; unless that handler set Key to 0, the active control hears it next. Without an
    // active control the form's OnKeyDown hears it (once). A key a shortcut took is set to 0.
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    // Runs what aKey with aShift stands for in the form, and returns whether it stands for
    // something: Alt and a menu's accelerator letter opens that menu of the bar; otherwise the
    // menu bar's command with the key, else the action of the key in one of the action lists and
    // menus the form owns (TActionList::IsShortCut: a key of a disabled action does nothing
    // else either).
    virtual bool IsShortCut(uint16_t aKey, TShiftState aShift);
    // Opens aMenu, an item of the menu bar, under its place in the bar (TMenu::Open); whether a
    // command was picked.
    bool OpenMenu(class TMenuItem& aMenu);

    void AfterConstruction() override;
    void Notification(TComponent* aComponent, TOperation anOperation) override;

protected:
    void VisibleChanged() override;
    void AdjustClientRect(TRect& aRect) const override;

private:
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TWindowState FWindowState = TWindowState::wsNormal;
    TRect FRestoredBounds;
    TPosition FPosition = TPosition::poDesigned;
    bool FKeyPreview = false;
    TWinControl* FActiveControl = nullptr;
    TMainMenu* FMenu = nullptr;
    bool FCreated = false;
};
