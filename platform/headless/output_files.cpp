// Writing the headless host's output files, whole or not at all: text files and PNG screenshots.
#include "platform/headless/output_files.h"

#include "platform/services/atomic_file.h"
#include "platform/pc/frame.h"
#include "platform/png/png_file.h"

namespace pc {

bool writeTextFile(const std::string& path, const std::string& text, std::string& error, Durability durability) {
    return writeFileAtomically(path, [&](std::FILE* file, std::string&) {
        return std::fwrite(text.data(), 1, text.size(), file) == text.size();
    }, error, IfExists::Replace, nullptr, durability);
}

bool writeScreenPng(const Machine& m, const std::string& path, std::string& error, Durability durability,
                    Contrast contrast) {
    Frame frame;
    renderFrame(m.video, true, frame, contrast);
    return writePngFile(path, frame.width, frame.height, frame.rgb, error, IfExists::Replace, nullptr, durability);
}

}  // namespace pc
