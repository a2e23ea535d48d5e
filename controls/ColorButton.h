// Colour buttons: flat buttons whose face is a swatch of a colour their dialog owns. The body opens
// the system colour chooser; the drop-down kind adds an arrow part that opens the palette popup.
#pragma once

#include "controls/FlatButton.h"
#include "controls/PalettePopup.h"

#include <windows.h>

// Cleared once the tab control class has been registered for the first palette popup.
extern bool g_needTabControlInit;

// The swatch size for a client of width x height: 13 pixels narrower (25 with the drop-down
// part) and 8 pixels lower. A side of 0 or less means there is no room for a face.
SIZE ColorFaceSize(int width, int height, bool dropDown);

class CColorButton : public CFlatButton {
public:
    CColorButton() = default;
    ~CColorButton() override;

    // The body was clicked: the colour chooser.
    void OnClick() override;
    // Attaches to the dialog's push button with the colour button style and shows *color, which
    // the dialog owns and keeps alive for the window's lifetime. 0 when there is no such control.
    virtual int AttachColor(HWND dialog, int id, COLORREF* color);
    // Rebuilds the swatch from the current colour (no repaint); only once attached.
    void UpdateFace();

    COLORREF* color() const { return m_color; }

    // Puts chooser in place of ChooseColorA, for the body and for the palette's right click;
    // returns the one it replaced.
    static ChooseColorFunction SetChooser(ChooseColorFunction chooser);

protected:
    // A colour was chosen: store it, show it, then tell the dialog with the posted click.
    void DeliverColor(COLORREF chosen);

    COLORREF* m_color = nullptr;
};

class CDropDownColorButton : public CColorButton {
public:
    CDropDownColorButton() = default;
    ~CDropDownColorButton() override;

    // The arrow part was pressed: the palette popup under the button. Pressed again while its
    // popup is open (its loop dispatches this button's messages too), it closes that popup.
    void OnDropDown() override;
    int AttachColor(HWND dialog, int id, COLORREF* color) override;

    // The popup this button has open, or null.
    CPalettePopup* openPopup() const { return m_openPopup; }

private:
    CPalettePopup* m_openPopup = nullptr;
};
