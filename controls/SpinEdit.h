// The numeric edit: a subclassed single-line edit whose integer (or percentage, a text ending with
// "%") is stepped by two arrow buttons, Ctrl+Up/Ctrl+Down and the wheel, clamped and rewritten.
#pragma once

#include "controls/ArrowButton.h"
#include "framework/WindowImpl.h"

#include <cstddef>

constexpr int IdSpinUp = 10000;
constexpr int IdSpinDown = 10001;

// The edit's text is read into this many characters, terminator included.
constexpr int kSpinTextCapacity = 260;
// Room for any rewritten text: "-2147483648%" and the terminator.
constexpr size_t kSpinValueTextSize = 16;

struct SpinBounds {
    int min;
    int max;
    int percentMin;
    int percentMax;
};

// Whether the text's last character is "%" (an empty text is not a percentage).
bool IsPercentText(const char* text);
// The text's leading decimal integer: white space and one sign first, digits up to the first other
// character, 0 without digits. A number beyond the int range gives the nearest end of it.
int ParseSpinValue(const char* text);
// value stepped by delta: down to the multiple of delta next to it on the side of zero, then one
// step on; delta 0 leaves it. Computed wide, so any int pair has a result; not yet clamped.
long long StepSpinValue(int value, int delta);
// The rewritten text of a step: the value stepped, clamped into the plain or the percentage bounds,
// and written as "%d", with "%" after it for a percentage.
void FormatSteppedText(const char* text, int delta, const SpinBounds& bounds, char (&out)[kSpinValueTextSize]);
// Wheel notches of a WM_MOUSEWHEEL wParam: the signed delta by 120, or by 60 with MK_CONTROL.
int WheelNotches(WPARAM wParam);
// a * b, saturated to the int range.
int SaturatedProduct(int a, int b);

class CSpinEdit : public CWindowImpl<CSpinEdit> {
public:
    CArrowButton m_up;
    CArrowButton m_down;
    int m_min = 0;
    int m_max = 100;
    int m_percentMin = 0;
    int m_percentMax = 100;
    int m_step = 1;
    int m_wheelStep = 5;
    int m_normalizing = 1; // 0 only while Step rewrites the text

    CSpinEdit() = default;
    // The arrows go with the object (their windows with the edit); the edit belongs to its dialog.
    ~CSpinEdit() override = default;

    BEGIN_MSG_MAP(CSpinEdit)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_ENABLE, OnEnable)
        // WM_SETTEXT goes to the edit unchanged: a text the program sets is not normalised.
        MESSAGE_HANDLER(WM_KILLFOCUS, OnKillFocus)
        MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
        MESSAGE_HANDLER(WM_MOUSEWHEEL, OnMouseWheel)
        COMMAND_ID_HANDLER(IdSpinUp, OnStepUp)
        COMMAND_ID_HANDLER(IdSpinDown, OnStepDown)
    END_MSG_MAP()

    // Creates the two arrows inside the edit's right edge. The owner calls it right after
    // subclassing an edit of a dialog template, which gets no WM_CREATE.
    void OnCreate();
    // Steps by delta (0: no step), clamps and rewrites the text; the edit tells its owner as for
    // any change. Does nothing while a rewrite of this edit is under way.
    void Step(int delta);
    // Selects the number (a percentage without its "%") and scrolls the caret into view.
    void SelectNumber();

    LRESULT OnStepDown(WORD, WORD, HWND, BOOL&);

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnEnable(UINT, WPARAM wParam, LPARAM, BOOL& bHandled);
    LRESULT OnKillFocus(UINT, WPARAM, LPARAM, BOOL& bHandled);
    LRESULT OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& bHandled);
    LRESULT OnMouseWheel(UINT, WPARAM wParam, LPARAM, BOOL&);
    LRESULT OnStepUp(WORD, WORD, HWND, BOOL&);
    // An arrow's click: step, select the number and take the focus.
    void StepFromArrow(int delta);
};
