// The numeric edit's arrow buttons: flat buttons whose image is a shared arrow glyph.
#pragma once

#include "controls/FlatButton.h"

class CArrowButton : public CFlatButton {
public:
    CArrowButton() = default;
    ~CArrowButton() override;
    int Attach(HWND window, DWORD style) override;
    void Cleanup() override;

private:
    // The shared glyph is never deleted by a button.
    void LetGoOfGlyph();
};
