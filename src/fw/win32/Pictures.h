#pragma once

#include "fw/win32/WinApi.h"

#include <string>

namespace vextor::fw::win32 {

// Starts the picture decoder for the run; pictures load only while one exists.
class PictureDecoder {
public:
    PictureDecoder();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

private:
    ULONG_PTR m_token = 0;
};

// A picture resource (a PNG file found as FindResourceFile finds it; ".png" is added to a name
// without an extension). Null when it cannot be found or read. The caller deletes the result.
HBITMAP LoadPictureBitmap(const std::string& name);
HICON LoadPictureIcon(const std::string& name);

}  // namespace vextor::fw::win32
