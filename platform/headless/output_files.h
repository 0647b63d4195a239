// The headless host's output files, written whole or not at all: text files and PNG screenshots.
#pragma once

#include <string>

#include "platform/pc/machine.h"
#include "platform/pc/palette.h"
#include "platform/services/atomic_file.h"

namespace pc {

// A PNG of the screen as displayed (320x200, or 720x400 in text mode, blinking text visible, in the
// colours of contrast); false
// with a message naming the path in error when it cannot be written. Written to a temporary file
// beside it and renamed, so that path never holds half a file; durability as for
// writeFileAtomically (the files of every wait are a run's outputs, not synced one by one).
bool writeScreenPng(const Machine& m, const std::string& path, std::string& error,
                    Durability durability = Durability::Lasting, Contrast contrast = Contrast::Original);
// Writes text to a file, the same way; false with a message naming the path when it cannot.
bool writeTextFile(const std::string& path, const std::string& text, std::string& error,
                   Durability durability = Durability::Lasting);

}  // namespace pc
