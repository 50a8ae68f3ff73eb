#pragma once

#include <string>
#include <string_view>

namespace vextor::fw::win32 {

// The program's texts are UTF-8; the platform's wide functions take UTF-16.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

}  // namespace vextor::fw::win32
