/*
 * Connects the game's import of a page image with the Java picker in both directions. Outward,
 * openPagePicker() calls the binding that setPagePicker() stored last. Inward,
 * importPageImageStream() gathers the picked file's bytes on the calling Java thread and posts
 * them, or a refusal, to the main queue, where the game's PageImport functions run.
 */
#include "JavaPagePicker.h"

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "JavaBinding.h"
#include "JniConversions.h"
#include "JniLog.h"
#include "Model/PageImportWork.h"
#include "Scene/PageImport.h"
#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"

namespace tin {

namespace {

// Index 0 is what openPagePicker() calls. Static, because the binding requires the table to
// outlive it.
const jni::JavaMethod kPickerMethods[] = {{"pickPageImage", "()V"}};

std::mutex s_pickerMutex;
std::shared_ptr<const jni::JavaBinding> s_picker;  // guarded by s_pickerMutex

// Hands out a share, so a binding in use survives its replacement by setPagePicker() on another
// thread.
std::shared_ptr<const jni::JavaBinding> picker() {
    std::lock_guard<std::mutex> lock(s_pickerMutex);
    return s_picker;
}

// A chunk of the stream at a time: the file itself is never one Java array
// (a phone's Java heap is far smaller than the largest file taken).
constexpr jint kChunkBytes = 256 * 1024;

}  // namespace

void setPagePicker(JNIEnv* env, jobject picker) {
    auto binding = std::make_shared<const jni::JavaBinding>(
        env, picker, kPickerMethods, 1, "page image picker", "PageImagePicker", "no page can be imported");
    // Declared before the lock and so destroyed after it: the old binding is let go once the mutex
    // is free.
    std::shared_ptr<const jni::JavaBinding> old;
    std::lock_guard<std::mutex> lock(s_pickerMutex);
    old = std::move(s_picker);
    s_picker = std::move(binding);
}

bool openPagePicker() {
    std::shared_ptr<const jni::JavaBinding> binding = picker();
    if (!binding || !binding->isUsable()) {
        TIN_LOGW("device", "pickPageImage(): the Java host handed over no picker: nothing is picked");
        return false;
    }
    TIN_LOGI("device", "pickPageImage(): the device's picker");
    // An exception in Java is logged and cleared inside callVoid(), so the true below means that
    // the picker was asked, not that it opened.
    binding->callVoid(0);
    return true;
}

void importPageImageStream(JNIEnv* env, jobject stream, const std::string& name) {
    if (!stream) {
        refusePageImage(name, "no stream");
        return;
    }
    jni::ScopedLocalRef<jclass> cls(env, env->GetObjectClass(stream));
    jmethodID read = env->GetMethodID(cls.get(), "read", "([BII)I");
    if (!read) return;  // NoSuchMethodError pending for the caller
    jni::ScopedLocalRef<jbyteArray> chunk(env, env->NewByteArray(kChunkBytes));
    if (!chunk.get()) return;  // OutOfMemoryError pending
    std::vector<unsigned char> bytes;
    for (;;) {
        // Returns the count read, or -1 at the end. If the chunks fill up, a file of 600000 bytes
        // arrives as 262144, 262144 and 75712, then -1.
        jint got = env->CallIntMethod(stream, read, chunk.get(), 0, kChunkBytes);
        if (env->ExceptionCheck()) return;
        if (got < 0) break;
        // Tested before the buffer grows, so it never holds more than the limit; a file of exactly
        // kMaxFileBytes is still taken.
        if (bytes.size() + static_cast<size_t>(got) > PageImportWork::kMaxFileBytes) {
            TIN_LOGW("my pages", "%s is longer than %zu bytes: not read on", name.c_str(),
                     PageImportWork::kMaxFileBytes);
            MainQueue::getInstance()->post(
                [name] { PageImport::refusePageImage(name, PageImportWork::tooLargeReason()); });
            return;
        }
        const size_t at = bytes.size();
        bytes.resize(at + static_cast<size_t>(got));
        env->GetByteArrayRegion(chunk.get(), 0, got, reinterpret_cast<jbyte*>(bytes.data() + at));
    }
    TIN_LOGI("my pages", "%s picked (%zu bytes)", name.c_str(), bytes.size());
    // Shared so that copying the posted function does not copy the image; the bytes are moved out
    // when it runs, so it may run only once.
    auto shared = std::make_shared<std::vector<unsigned char>>(std::move(bytes));
    MainQueue::getInstance()->post([shared, name] { PageImport::importPageImage(std::move(*shared), name); });
}

void refusePageImage(const std::string& name, const std::string& why) {
    TIN_LOGW("my pages", "%s could not be read: %s", name.c_str(), why.c_str());
    MainQueue::getInstance()->post(
        [name, why] { PageImport::refusePageImage(name, PageImportWork::unreadableReason(why)); });
}

}  // namespace tin
