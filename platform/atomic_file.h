// Writing a file whole or not at all: into path + ".tmp", then renamed over path.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace pc {

// fill writes the contents (and may set its own reason); false, with a message naming the path in
// error, when anything fails, and then no partial file is left behind.
bool writeFileAtomically(const std::string& path, const std::function<bool(std::FILE*, std::string&)>& fill,
                         std::string& error);

}  // namespace pc
