// Converting between the game's UTF-8 and Windows' UTF-16, and Windows' reasons as text.
#include "platform/services/windows_text.h"

#include <windows.h>

namespace pc {

// Converts text between UTF-8 and UTF-16 by calling Windows twice, once to measure and once to
// fill a string of that size. Empty input, or a measurement that fails, gives an empty string. The
// error text is built on the same conversion.
std::wstring wideFromUtf8(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::string utf8FromWide(const wchar_t* wide) {
    if (!wide || !*wide) return {};
    // A length of -1 makes Windows count the closing zero too: "Foto" measures 5 and is cut back
    // to 4 below.
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string utf8(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), n, nullptr, nullptr);
    utf8.resize(static_cast<size_t>(n - 1));
    return utf8;
}

std::string windowsReason(unsigned long error) {
    wchar_t* text = nullptr;
    // Windows allocates this buffer itself and stores its address in text, hence the cast and the
    // LocalFree.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                   reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = n > 0 ? utf8FromWide(text) : std::string();
    if (text) LocalFree(text);
    // System messages usually end in a full stop and a line break, which would split the sentence
    // they are put into.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ' || reason.back() == '.'))
        reason.pop_back();
    return reason.empty() ? "Windows error " + std::to_string(error) : reason;
}

}  // namespace pc
