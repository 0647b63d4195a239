// Windows' own calls take file names and texts in UTF-16; the game keeps them in UTF-8. These
// convert between the two, and give the system's reason for a failed call as a line of text.
#pragma once

#ifdef _WIN32

#include <string>

namespace pc {

std::wstring wideFromUtf8(const std::string& utf8);
std::string utf8FromWide(const wchar_t* wide);
// The reason Windows gives for an error number of GetLastError(), on one line, without its full stop.
std::string windowsReason(unsigned long error);

}  // namespace pc

#endif
