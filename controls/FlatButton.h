// Self-drawn, hot-tracking push button: a plain object that subclasses an ordinary BUTTON window
// and finds itself again through a process-wide window table.
#pragma once

#include "base/GdiObjects.h"
#include "base/Handles.h"
#include "bitmaps/ResourceBitmap.h"
#include "controls/WindowTable.h"

#include <windows.h>
#include <commctrl.h>

// Bits of CFlatButton::m_style.
enum FlatButtonStyle : DWORD {
    FbsNoMenu = 0x1,
    FbsCheckBox = 0x2,
    FbsToggle = 0x4,
    FbsDropDown = 0x8,
    FbsText = 0x10,
    FbsImage = 0x20,
    FbsGrayWhenCold = 0x40,
    FbsFade = 0x80,
    FbsTextLeft = 0x100,
    FbsTextTop = 0x200,
    FbsTextRight = 0x400,
    FbsTextBottom = 0x800,
    FbsChecked = 0x1000,
    FbsNoColorKey = 0x2000,
    FbsImageStrip = 0x4000,
    FbsTooltip = 0x8000,
    FbsGradient = 0x10000,
    FbsAlwaysRaised = 0x20000,
    FbsFocusFrame = 0x40000,
    FbsDefaultFrame = 0x80000,
    FbsMenuLeftAlign = 0x100000,
    FbsVertical = 0x1000000,
    FbsAutoRepeat = 0x2000000,
    FbsArrowUp = 0x4000000,
    FbsArrowDown = 0x8000000,
    FbsAlwaysEnabled = 0x10000000,
};

// The style values the dialogs pass.
constexpr DWORD kCommandButtonStyle = 0xF0011; // text, shading, raised, focus and default frames
constexpr DWORD kPlainButtonStyle = 0x30010;   // text, shading, raised
constexpr DWORD kViewButtonStyle = 0x30003;    // check box, shading, raised
constexpr DWORD kColorButtonStyle = 0x30021;   // image, shading, raised
constexpr DWORD kArrowUpStyle = 0x06030020;    // image, shading, raised, auto-repeat, up glyph
constexpr DWORD kArrowDownStyle = 0x0A030020;  // the same with the down marker

enum ButtonPart : int {
    PartNone = 0,
    PartBody = 1,
    PartArrow = 2, // the drop-down part of a split button
};

// Timer ids of the window procedure.
constexpr UINT_PTR RepeatDelayTimer = 1000;
constexpr UINT_PTR RepeatTimer = 1001;
constexpr UINT_PTR FadeTimer = 1002;

// The registered "WM_CHECK_MOUSE_POS" message: the button looks again where the mouse is.
extern UINT g_checkMousePosMsg;
void RegisterCheckMousePosMsg();

// Start-up step of every flat button: the check message and the shared glyphs. Attaching runs it
// too, so a button works without it; calling it again does nothing.
void StartFlatButtons();

class CFlatButton {
public:
    CFlatButton();
    CFlatButton(const CFlatButton&) = delete;
    CFlatButton& operator=(const CFlatButton&) = delete;

    // A button whose window outlives it takes its table entry away and gives the window back its
    // old procedure, so no message ever reaches a dead object.
    virtual ~CFlatButton();
    virtual int Attach(HWND window, DWORD style);
    // rect is inclusive; null makes a 0 x 0 window.
    virtual int Create(LPCSTR text, HWND parent, int id, DWORD style, const RECT* rect);
    virtual int AttachDlgItem(HWND dialog, int id, DWORD style);
    virtual void OnClick();
    virtual void OnDropDown();
    virtual LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual void Cleanup();
    virtual void Draw(HDC dc);
    virtual void OnGetTooltipText(NMTTDISPINFOA* request);

    int SetStyleFlags(DWORD mask, BOOL on);
    int HasStyleFlag(DWORD mask) const { return (m_style & mask) != 0; }
    int SetBitmap(HINSTANCE instance, WORD id, DWORD style, BitmapRecolor mode);
    int SetImageStrip(HINSTANCE instance, WORD id, DWORD style, BitmapRecolor mode);
    int SetMenu(HINSTANCE instance, WORD id, int position, int defaultPosition);
    int SetTooltip(HINSTANCE instance, LPCSTR text);
    ButtonPart HitTest(int x, int y) const;
    void Redraw(bool withParent);
    SIZE GetTextExtent() const;

    HWND hwnd() const { return m_hwnd; }
    DWORD style() const { return m_style; }
    ButtonPart hoverPart() const { return m_hoverPart; }
    ButtonPart pressedPart() const { return m_pressedPart; }
    BYTE alpha() const { return m_alpha; }
    HBITMAP canvas() const { return m_canvas.get(); }
    HBITMAP image() const { return m_image.get(); }
    HBITMAP altImage() const { return m_altImage.get(); }
    HMENU menu() const { return m_menu; }
    HWND tooltip() const { return m_tooltip; }

protected:
    HWND m_hwnd = nullptr;
    DWORD m_style = 0;
    WNDPROC m_oldProc = nullptr;
    UniqueBitmap m_image;
    UniqueBitmap m_canvas;
    UniqueBitmap m_altImage;
    HMENU m_menu = nullptr; // a submenu of m_loadedMenu
    ButtonPart m_hoverPart = PartNone;
    ButtonPart m_pressedPart = PartNone;
    BYTE m_alpha = 255;
    char m_tipText[1024] = {};
    HWND m_tooltip = nullptr;

    // Parts of the window procedure (FlatButtonProc.cpp).
    LRESULT OnMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnCheckMousePos();
    void OnTimer(UINT_PTR id);
    void MakeCanvas(int width, int height);
    void LeaveFade();
    void ReplaceImage(HBITMAP image);

private:
    UniqueMenu m_loadedMenu;
};

// The window procedure of every flat button window.
LRESULT CALLBACK FlatButtonSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

extern WindowTable<CFlatButton> g_buttonWindows;
bool AddButtonWindow(CFlatButton* button);
void RemoveButtonWindow(CFlatButton* button);
CFlatButton* FindButtonWindow(HWND window);

// Removes the ampersands of prefix text in place the way DrawStateA shows it: one of each doubled
// pair stays, a single one goes, a trailing one is dropped.
void StripPrefixAmpersands(char* text);

// How the button pauses to show a key's press: Sleep's shape, so a test can count the pauses.
using PauseFunction = void(WINAPI*)(DWORD milliseconds);
// Puts pause in place of Sleep (null: Sleep again); returns the one it replaced.
PauseFunction SetButtonPause(PauseFunction pause);

// Auto-repeat periods from the keyboard settings (read: whether the setting could be read).
UINT RepeatDelayMs(bool read, int delaySetting);
UINT RepeatPeriodMs(bool read, int speedSetting);
