// Every input the fuzz targets were ever caught out by (fuzz/regressions/TARGET/) and every seed of
// their corpus (fuzz/corpus/TARGET/), fed to the same entry functions in the ordinary build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_entries.h"
#include "platform/pc/host.h"

namespace {

namespace fs = std::filesystem;

// VORLAN_SOURCE_DIR has to be defined as a string by the build; the inputs are read from the
// source tree, so the working directory does not matter.
const fs::path FuzzDir = fs::path(VORLAN_SOURCE_DIR) / "fuzz";

std::vector<fs::path> inputsOf(const std::string& target) {
    std::vector<fs::path> files;
    for (const char* kind : {"regressions", "corpus"}) {
        const fs::path dir = FuzzDir / kind / target;
        // A target may lack either folder; the iterator below would throw on a missing one.
        if (!fs::is_directory(dir)) continue;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file() && e.path().filename().string()[0] != '.') files.push_back(e.path());
    }
    return files;
}

class FuzzInputs : public ::testing::TestWithParam<std::string> {
protected:
    void TearDown() override { pc::removeHost(); }
};

TEST_P(FuzzInputs, KeptInputsRunClean) {
    const fuzzing::Entry entry = fuzzing::entryNamed(GetParam());
    // An unknown name must stop the test here, because the loop calls the entry through this
    // pointer.
    ASSERT_NE(entry, nullptr);
    const std::vector<fs::path> files = inputsOf(GetParam());
    // With no files the loop would pass without having run anything.
    EXPECT_FALSE(files.empty()) << "no seeds in " << FuzzDir / "corpus" / GetParam();
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const fuzzing::Fault fault = entry(bytes.data(), bytes.size());
        // A fault carries its message, and EXPECT rather than ASSERT lets the remaining files run
        // after one has failed.
        EXPECT_FALSE(fault) << file << ": " << fault.value_or("");
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs,
                         ::testing::Values("picture", "line_item", "typed_line", "music", "key_script", "settings",
                                           "user_dirs", "terminal_keys"));

}  // namespace
