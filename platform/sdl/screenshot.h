// Screenshots of the window host: the screen as shown, at 4:3, as a PNG file.
#pragma once

#include <ctime>
#include <string>

#include "platform/pc/frame.h"

namespace pc {

// The frame scaled to how it is shown, by nearest neighbour: graphics 320x200 to 960x720 (three
// times across, rows stretched to 4:3), text 720x400 to 720x540.
Frame aspectFrame(const Frame& shown);

// "vorlandimestrak-YYYYMMDD-HHMMSS.png" for the given local time.
std::string screenshotName(const std::tm& local);

// Writes the frame as a PNG at path; false with a message naming the path in error.
bool writePng(const Frame& frame, const std::string& path, std::string& error);

}  // namespace pc
