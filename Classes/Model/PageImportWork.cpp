/*
 * Turns the bytes of a chosen picture into a page ready to store. readFile() or another source
 * supplies the bytes, prepare() cleans them and encodes the cleaned pixels as PNG, and a refusal
 * at any step travels as a text in `reason`. prepare() keeps no state between calls, which lets
 * start() run it on a detached thread and pass the Result to the main queue.
 */
#include "Model/PageImportWork.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

#include "Import/PageCleaning.h"
#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "engine/platform/PngWriter.h"

namespace PageImportWork {

std::string unreadableReason(const std::string& why) {
    return "This file cannot be read (" + why + ").";
}

std::string tooLargeReason(size_t maxBytes) {
    // The shift gives whole megabytes, rounded down: the default 256u << 20 is 268435456 bytes and
    // reads "256 MB".
    return "This file is too large to be a picture (more than " + std::to_string(maxBytes >> 20) + " MB).";
}

bool readFile(const std::string& path, std::vector<unsigned char>* bytes, std::string* reason) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        *reason = unreadableReason(std::strerror(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        *reason = "This is not a file.";
        return false;
    }
    // Checked before the file is opened and memory is reserved for it; a file of exactly
    // kMaxFileBytes still passes.
    if (static_cast<unsigned long long>(info.st_size) > kMaxFileBytes) {
        *reason = tooLargeReason();
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        *reason = unreadableReason(std::strerror(errno));
        return false;
    }
    bytes->resize(static_cast<size_t>(info.st_size));
    // An empty file skips the read and counts as success with no bytes. A file that shrank since
    // stat() reads short, and the buffer is cleared so that no partial picture is left in it.
    if (!bytes->empty() && std::fread(bytes->data(), 1, bytes->size(), file.get()) != bytes->size()) {
        *reason = "This file cannot be read to its end.";
        bytes->clear();
        return false;
    }
    return true;
}

Result prepare(const std::vector<unsigned char>& bytes) {
    Result result;
    CleanedPage page = cleanPage(bytes.data(), bytes.size());
    if (!page.ok) {
        result.reason = page.reason;
        return result;
    }
    // The view only points into page.rgba, so the pixels may be moved into the result only after
    // the encoding.
    tin::PixelRowsView view;
    view.rgba = page.rgba.data();
    view.width = page.width;
    view.height = page.height;
    std::string error;
    if (!tin::encodePngRows(view, tin::PngWriteOptions{true, 6}, &result.png, &error)) {
        result.reason = "The page could not be made (" + error + ").";
        return result;
    }
    result.ok = true;
    result.regionCount = page.regionCount;
    result.width = page.width;
    result.height = page.height;
    result.rgba = std::move(page.rgba);
    return result;
}

void start(std::vector<unsigned char> bytes, std::function<void(Result)> done) {
    // Counted before the thread exists, so there is no moment when the work is under way but not
    // counted.
    tin::MainQueue::getInstance()->workStarted();
    auto input = std::make_shared<std::vector<unsigned char>>(std::move(bytes));
    auto callback = std::make_shared<std::function<void(Result)>>(std::move(done));
    // The callback is handed on, not copied: it is only ever destroyed on the main-loop thread.
    std::thread([input, callback]() mutable {
        auto result = std::make_shared<Result>(prepare(*input));
        // Frees the file's bytes before the result waits for the main loop.
        input.reset();
        tin::MainQueue::getInstance()->postResult(
            [result, callback = std::move(callback)] { (*callback)(std::move(*result)); });
    }).detach();
}

}  // namespace PageImportWork
