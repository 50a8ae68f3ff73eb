#pragma once

#include <memory>
#include <string>

#include "fw/Resources.h"

namespace vextor::fw {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Drawing offered to a view's paint handler.
class PaintContext {
public:
    virtual ~PaintContext() = default;
    // Draws the part `source` of the named bitmap resource stretched onto `target` (a plain
    // copy). Returns false when the bitmap could not be loaded.
    virtual bool StretchBitmap(const std::string& bitmapResource, PixelRect source,
                               PixelRect target) = 0;
};

// The client area of the main window.
class View {
public:
    virtual ~View() = default;
    virtual void OnPaint(PaintContext& dc) = 0;
};

// The main window as data and hooks; a host shows it.
class FrameWindow {
public:
    struct Style {
        bool caption = true;
        bool systemMenu = true;
        bool sizingBorder = true;
        bool minimizeBox = true;
        bool maximizeBox = false;
    };

    virtual ~FrameWindow() = default;

    std::string caption;
    PixelRect geometry;  // the whole window, frame included, where the window system allows
    Style style;
    const MenuResource* menu = nullptr;
    std::string iconResource;  // e.g. "icon128"
    std::unique_ptr<View> view;
};

}  // namespace vextor::fw
