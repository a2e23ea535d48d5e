// The check message every table control shares.
#include "controls/WindowTable.h"

UINT CheckMousePosMessage()
{
    static const UINT message = RegisterWindowMessageA("WM_CHECK_MOUSE_POS");
    return message;
}
