// The numeric edit: reading, stepping and rewriting its number, and its keys, wheel and arrows.
#include "controls/SpinEdit.h"

#include <climits>
#include <cstdio>
#include <cstring>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int Saturate(long long value)
{
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

} // namespace

bool IsPercentText(const char* text)
{
    const size_t length = std::strlen(text);
    return length > 0 && text[length - 1] == '%';
}

int ParseSpinValue(const char* text)
{
    while (IsSpace(*text))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    // Accumulated as a magnitude that stops growing once it is past the int range.
    long long magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        if (magnitude <= INT_MAX)
            magnitude = magnitude * 10 + (*text - '0');
    return Saturate(negative ? -magnitude : magnitude);
}

long long StepSpinValue(int value, int delta)
{
    if (delta == 0)
        return value;
    // Wide: INT_MIN / -1 and a step past INT_MAX are ordinary values here.
    const long long step = delta;
    return step * (value / step + 1);
}

void FormatSteppedText(const char* text, int delta, const SpinBounds& bounds, char (&out)[kSpinValueTextSize])
{
    const bool percent = IsPercentText(text);
    const long long low = percent ? bounds.percentMin : bounds.min;
    const long long high = percent ? bounds.percentMax : bounds.max;
    long long value = StepSpinValue(ParseSpinValue(text), delta);
    if (value < low)
        value = low;
    else if (value > high)
        value = high;
    std::snprintf(out, sizeof(out), percent ? "%d%%" : "%d", Saturate(value));
}

int WheelNotches(WPARAM wParam)
{
    const int delta = static_cast<short>(HIWORD(wParam));
    return delta / ((LOWORD(wParam) & MK_CONTROL) ? 60 : WHEEL_DELTA);
}

int SaturatedProduct(int a, int b)
{
    return Saturate(static_cast<long long>(a) * b);
}

void CSpinEdit::OnCreate()
{
    ModifyStyle(0, WS_CLIPCHILDREN);
    RECT client = {};
    GetClientRect(&client);
    const int width = client.right;
    const int height = client.bottom;
    const int thumb = GetSystemMetrics(SM_CXHTHUMB);
    // Inclusive rectangles: each arrow thumb + 1 wide, flush with the right edge, one above the other.
    const RECT up = {width - thumb - 1, 0, width - 1, height / 2 - 1};
    const RECT down = {width - thumb - 1, height / 2, width - 1, height - 1};
    m_up.Create("Up", m_hWnd, IdSpinUp, kArrowUpStyle, &up);
    m_down.Create("Dn", m_hWnd, IdSpinDown, kArrowDownStyle, &down);
}

void CSpinEdit::Step(int delta)
{
    if (!m_normalizing)
        return;
    m_normalizing = 0;
    char text[kSpinTextCapacity] = "";
    GetWindowText(text, kSpinTextCapacity);
    char rewritten[kSpinValueTextSize];
    FormatSteppedText(text, delta, SpinBounds{m_min, m_max, m_percentMin, m_percentMax}, rewritten);
    // The edit sends its owner the change notification from inside this call; a step that a
    // handler of it starts finds m_normalizing 0 and does nothing.
    SetWindowText(rewritten);
    m_normalizing = 1;
}

void CSpinEdit::SelectNumber()
{
    char text[kSpinTextCapacity] = "";
    GetWindowText(text, kSpinTextCapacity);
    if (IsPercentText(text))
        SendMessage(EM_SETSEL, 0, static_cast<LPARAM>(std::strlen(text) - 1));
    else
        SendMessage(EM_SETSEL, 0, -1);
    SendMessage(EM_SCROLLCARET);
}

LRESULT CSpinEdit::OnCreate(UINT, WPARAM, LPARAM, BOOL&)
{
    OnCreate();
    return 0;
}

LRESULT CSpinEdit::OnEnable(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    ::EnableWindow(m_up.hwnd(), wParam != 0);
    ::EnableWindow(m_down.hwnd(), wParam != 0);
    bHandled = FALSE; // the edit handles it as well
    return 0;
}

LRESULT CSpinEdit::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    // Rewritten first, so the owner hears of the new text before it hears that the focus left.
    Step(0);
    bHandled = FALSE;
    return 0;
}

LRESULT CSpinEdit::OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    if (GetKeyState(VK_CONTROL) >= 0 || (wParam != VK_UP && wParam != VK_DOWN)) {
        bHandled = FALSE;
        return 0;
    }
    Step(wParam == VK_UP ? m_step : SaturatedProduct(m_step, -1));
    SelectNumber();
    return 0;
}

LRESULT CSpinEdit::OnMouseWheel(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    Step(SaturatedProduct(WheelNotches(wParam), m_wheelStep));
    SelectNumber();
    return 0;
}

LRESULT CSpinEdit::OnStepUp(WORD, WORD, HWND, BOOL&)
{
    StepFromArrow(m_step);
    return 0;
}

LRESULT CSpinEdit::OnStepDown(WORD, WORD, HWND, BOOL&)
{
    StepFromArrow(SaturatedProduct(m_step, -1));
    return 0;
}

void CSpinEdit::StepFromArrow(int delta)
{
    Step(delta);
    SelectNumber();
    SetFocus();
}
