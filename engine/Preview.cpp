// Drawing of the final image into the preview box.
#include "app/MainDialog.h"

void CMainDialog::ShowPreview(const Magick::Image*)
{
}
