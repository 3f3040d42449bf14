// Any bytes as a command line (arguments separated by NUL bytes): nothing
// may crash; a line is either refused with a message, or read into options
// the runner can use (a size within bounds, a headless run with its script
// and output folder, no empty writable folder).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../app/Options.h"

namespace {

// How many of the following words an option of the runner takes as its values.
size_t valuesTaken(const std::string& option) {
    if (option == "--size" || option == "--script" || option == "--out" || option == "--writable" ||
        option == "--content-server")
        return 1;
    if (option == "--open") return 2;
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"tintaro"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (size > 0) words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    RunnerOptions options;
    std::string error;
    if (!parseOptions(static_cast<int>(words.size()), argv.data(), &options, &error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (options.width < 16 || options.width > 16384 || options.height < 16 || options.height > 16384)
        std::abort();
    if (options.headless && (options.scriptPath.empty() || options.outDir.empty())) std::abort();
    if (options.openPack < 0 || options.openPicture < 0) std::abort();
    // A "--writable" that the parser took as an option (not as the value of
    // the option before it, as in "--script --writable") never leaves the
    // folder empty. The words are walked as the parser consumes them.
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "--writable" && i + 1 < words.size() && options.writableDir.empty()) std::abort();
        i += valuesTaken(w);
    }
    return 0;
}
