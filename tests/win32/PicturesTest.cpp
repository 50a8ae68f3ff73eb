// Pictures from the resource files through the platform's decoder, and the view's stretched copy.

#include <gtest/gtest.h>

#include "fw/win32/MainFrameWindow.h"
#include "fw/win32/Pictures.h"

namespace vextor::fw::win32 {
namespace {

// A device context on a 32-bit bitmap of its own.
class MemoryCanvas {
public:
    // The bitmap is made from the screen's context because a new memory context holds a one-pixel
    // monochrome bitmap, and one compatible with that would have no colours. The black fill gives
    // the pixels a known start.
    MemoryCanvas(int width, int height) {
        HDC screen = GetDC(nullptr);
        m_dc = CreateCompatibleDC(screen);
        m_bitmap = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        m_previous = SelectObject(m_dc, m_bitmap);
        RECT all{0, 0, width, height};
        FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    // GDI does not delete a bitmap that is still selected, so the old one goes back in first.
    ~MemoryCanvas() {
        SelectObject(m_dc, m_previous);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC Dc() const { return m_dc; }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
};

COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const COLORREF colour = GetPixel(dc, x, y);
    // A bitmap can be selected into one context at a time, so it is released here for its next
    // user.
    SelectObject(dc, previous);
    DeleteDC(dc);
    return colour;
}

TEST(Win32Pictures, TheViewsPictureIsStretchedFromItsResource) {
    // Has to exist before a picture is loaded and lives until the test ends.
    PictureDecoder decoder;
    HBITMAP picture = LoadPictureBitmap("bitmap138");
    ASSERT_NE(picture, nullptr) << "bitmap138.png not found among the resources";
    BITMAP info{};
    GetObjectW(picture, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 250);
    EXPECT_EQ(info.bmHeight, 250);

    MemoryCanvas canvas(680, 400);
    Win32PaintContext context(canvas.Dc());
    ASSERT_TRUE(context.StretchBitmap("bitmap138", {0, 0, 250, 250}, {0, 0, 680, 400}));
    // Corners of the source land on the corners of the target.
    EXPECT_EQ(GetPixel(canvas.Dc(), 0, 0), PixelOf(picture, 0, 0));
    EXPECT_EQ(GetPixel(canvas.Dc(), 679, 399), PixelOf(picture, 249, 249));
    // The middle keeps its place too: 340 of 680 matches 125 of 250, as does 200 of 400.
    EXPECT_EQ(GetPixel(canvas.Dc(), 340, 200), PixelOf(picture, 125, 125));
    DeleteObject(picture);

    EXPECT_FALSE(context.StretchBitmap("no-such-picture", {0, 0, 1, 1}, {0, 0, 1, 1}));
    HICON icon = LoadPictureIcon("icon128");
    EXPECT_NE(icon, nullptr);
    if (icon) {
        DestroyIcon(icon);
    }
}

// The same picture loads in the test above, so the null comes from the absent decoder and not from
// a missing resource.
TEST(Win32Pictures, NothingLoadsWithoutTheDecoder) {
    EXPECT_EQ(LoadPictureBitmap("bitmap138"), nullptr);
}

}  // namespace
}  // namespace vextor::fw::win32
