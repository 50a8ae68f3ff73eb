/*
 * Decodes picture files into GDI bitmaps and icons through GDI+. A PictureDecoder has to be alive
 * before a load starts, because loading checks the count of started decoders and gives null at
 * zero. Each load finds the file, lets GDI+ read it, makes a GDI handle for the caller and
 * disposes of the decoded image.
 */
#include "fw/win32/Pictures.h"

// The decoder's flat interface; its C++ wrappers need the min and max macros.
#include <gdiplus.h>

#include "fw/ResourceFiles.h"
#include "fw/win32/WideText.h"

namespace vextor::fw::win32 {

namespace {

namespace gp = Gdiplus::DllExports;

// How long a picture decoder stays started: from the first PictureDecoder to the last.
int g_decoderUsers = 0;

std::string PicturePath(const std::string& name) {
    std::string path = FindResourceFile(name);
    // Only a name without a dot gets the second try: "logo" can find logo.png, while "logo.bmp" is
    // looked up just as it stands.
    if (path.empty() && name.find('.') == std::string::npos) {
        path = FindResourceFile(name + ".png");
    }
    return path;
}

Gdiplus::GpBitmap* LoadDecoded(const std::string& name) {
    if (g_decoderUsers == 0) {
        return nullptr;
    }
    const std::string path = PicturePath(name);
    if (path.empty()) {
        return nullptr;
    }
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (gp::GdipCreateBitmapFromFile(Widen(path).c_str(), &bitmap) != Gdiplus::Ok) {
        return nullptr;
    }
    return bitmap;
}

}  // namespace

PictureDecoder::PictureDecoder() {
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&m_token, &input, nullptr) == Gdiplus::Ok) {
        ++g_decoderUsers;
    } else {
        // Zero marks a failed start, so the destructor neither lowers the count nor shuts GDI+
        // down.
        m_token = 0;
    }
}

PictureDecoder::~PictureDecoder() {
    if (m_token != 0) {
        --g_decoderUsers;
        Gdiplus::GdiplusShutdown(m_token);
    }
}

// GetSysColor gives 0x00BBGGRR but GDI+ takes 0xAARRGGBB, so red and blue change places: a face
// colour of 0x00C8F0F0 becomes the opaque 0xFFF0F0C8.
HBITMAP LoadPictureBitmap(const std::string& name) {
    Gdiplus::GpBitmap* bitmap = LoadDecoded(name);
    if (!bitmap) {
        return nullptr;
    }
    HBITMAP result = nullptr;
    // Transparent parts show the dialog's face colour.
    const Gdiplus::ARGB background = 0xFF000000u | (GetSysColor(COLOR_BTNFACE) & 0xFF00u) |
                                     ((GetSysColor(COLOR_BTNFACE) & 0xFFu) << 16) |
                                     ((GetSysColor(COLOR_BTNFACE) >> 16) & 0xFFu);
    if (gp::GdipCreateHBITMAPFromBitmap(bitmap, &result, background) != Gdiplus::Ok) {
        result = nullptr;
    }
    gp::GdipDisposeImage(bitmap);
    return result;
}

HICON LoadPictureIcon(const std::string& name) {
    Gdiplus::GpBitmap* bitmap = LoadDecoded(name);
    if (!bitmap) {
        return nullptr;
    }
    HICON result = nullptr;
    if (gp::GdipCreateHICONFromBitmap(bitmap, &result) != Gdiplus::Ok) {
        result = nullptr;
    }
    gp::GdipDisposeImage(bitmap);
    return result;
}

}  // namespace vextor::fw::win32
