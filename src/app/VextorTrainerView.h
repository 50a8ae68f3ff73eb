#pragma once

#include "fw/FrameWindow.h"

namespace vextor {

// Bitmap 138 and where the view paints it.
inline constexpr char kPictureResource[] = "bitmap138.png";
inline constexpr fw::PixelRect kPictureSource{0, 0, 250, 250};
inline constexpr fw::PixelRect kPictureTarget{0, 0, 680, 400};

// The main window's view: the form of template 101 with the picture painted over it.
class CVextorTrainerView : public fw::View {
public:
    // Paints the whole picture stretched to a fixed size, whatever the window's size. A picture
    // that cannot be loaded leaves the view blank.
    void OnPaint(fw::PaintContext& dc) override;
};

}  // namespace vextor
