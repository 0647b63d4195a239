// Screenshots of the window host: the screen as shown, at 4:3, as a PNG file.
#pragma once

#include <ctime>
#include <string>

#include "platform/pc/frame.h"

namespace pc {

// The frame scaled to how it is shown, by nearest neighbour: graphics 320x200 to 960x720 (three
// times across, rows stretched to 4:3), text 720x400 to 720x540.
Frame aspectFrame(const Frame& shown);

// "vorlandimestrak-YYYYMMDD-HHMMSS.png" for the given local time; a later copy of the same second
// (copy 2, 3, ...) "vorlandimestrak-YYYYMMDD-HHMMSS-N.png".
std::string screenshotName(const std::tm& local, int copy = 1);

// Writes the frame as a PNG into folder under a name of its own for the given local time: the
// first of the second's names that no file has, made exclusively so that a file already there,
// or one another screenshot makes at the same moment, is never overwritten. The path written, or
// "" with a message in error.
std::string writeScreenshot(const Frame& frame, const std::string& folder, const std::tm& local, std::string& error);

}  // namespace pc
