/*
 * Paints the picture by stretching a fixed source rectangle onto a fixed target.
 */
#include "app/VextorTrainerView.h"

namespace vextor {

void CVextorTrainerView::OnPaint(fw::PaintContext& dc) {
    dc.StretchBitmap(kPictureResource, kPictureSource, kPictureTarget);
}

}  // namespace vextor
