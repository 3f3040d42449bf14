// The device-services bridge against a real JVM: every operation reaches its
// Java method with its arguments and brings back its result; a Java class
// that lacks a method of the table leaves the bridge unusable, and every call
// then fails with its own text and the table's result.
#ifndef TIN_JNI_TEST_SKIP
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "DeviceServices.h"
#include "JniConversions.h"
#include "JvmFixture.h"
#include "QVSystemFunction.h"
#include "QV_JNI_Helper.h"

extern "C" {
// Declared by hand so that variantWithout can take their addresses. The names follow JNI's rule
// for finding a native method from its package, class and method, so a rename on the Java side has
// to be repeated here.
JNIEXPORT void JNICALL Java_com_common_android_jni_QVSystemFunction_nativeInit(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_com_common_android_jni_QVSystemFunction_nativeDestroy(JNIEnv*, jobject);
}

namespace {

using Calls = std::vector<std::string>;

// Every operation of the bridge, the Java call it must make, and the text
// and result it must give when the bridge cannot make it.
struct Operation {
    const char* name;
    std::function<void(QVSystemFunction&)> call;
    // The call as the Java double records it, without the thread name in front; the tests add
    // "main: " themselves.
    const char* javaCall;
    // The name inside the failure text. It can't be derived from the operation's own name:
    // contactUs logs "ContactUs", and refreshDCIM logs "MethodRefreshDCIM".
    const char* failureName;
};

// Holds the operations that return nothing, so one loop can run them. The four that return a value
// are checked one by one, since each has its own result on failure.
const std::vector<Operation>& voidOperations() {
    static const std::vector<Operation> ops = {
        {"sendEmail", [](QVSystemFunction& s) { s.sendEmail("Hello", "A picture for you"); },
         "sendMailByIntent(\"Hello\", \"A picture for you\")", "sendEmail"},
        {"popAlertDialog", [](QVSystemFunction& s) { s.popAlertDialog("Sure?"); },
         "popAlertDialog(\"Sure?\")", "popAlertDialog"},
        {"makeToast", [](QVSystemFunction& s) { s.makeToast("Save successfully!"); },
         "makeToast(\"Save successfully!\")", "makeToast"},
        {"showMoreGame", [](QVSystemFunction& s) { s.showMoreGame(); }, "showMoreGame()", "showMoreGame"},
        {"go2MarketDetail", [](QVSystemFunction& s) { s.go2MarketDetail("com.example.paint"); },
         "go2MarketDetail(\"com.example.paint\")", "Go2MarketDetail"},
        {"rating", [](QVSystemFunction& s) { s.rating(); }, "rateUs()", "rating"},
        {"contactUs", [](QVSystemFunction& s) { s.contactUs(); }, "contactUs()", "ContactUs"},
        {"sendEmailAndAssetPic", [](QVSystemFunction& s) { s.sendEmailAndAssetPic("S", "B", "logo.png"); },
         "sendEmailAndAssetPic(\"S\", \"B\", \"logo.png\")", "sendEmailAndAssetPic"},
        {"sendEmailAndFilePic", [](QVSystemFunction& s) { s.sendEmailAndFilePic("S", "B", "/sdcard/a.jpg"); },
         "sendEmailAndFilePic(\"S\", \"B\", \"/sdcard/a.jpg\")", "sendEmailAndFilePic"},
        {"endSession", [](QVSystemFunction& s) { s.endSession(); }, "endSession()", "endSession"},
        {"refreshDCIM",
         [](QVSystemFunction& s) { s.refreshDCIM("/storage/emulated/0/Tintaro/1700000000123.jpg"); },
         "refreshDCIM(\"/storage/emulated/0/Tintaro/1700000000123.jpg\")", "MethodRefreshDCIM"},
    };
    return ops;
}

// failed("makeToast") gives "from jni E: SystemFunctionManager::makeToast() failed!". The tests
// compare whole lines, so a change in the bridge's wording breaks them here.
std::string failed(const std::string& name) {
    return "from jni E: SystemFunctionManager::" + name + "() failed!";
}

class SystemFunctionBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_ = jnitest::env();
        // The test thread does not return to Java between tests, so its local references would
        // pile up. The frame collects those made during one test, and TearDown pops them together.
        env_->PushLocalFrame(64);
        services_ = jnitest::findClass("com/common/android/jni/QVSystemFunction");
        activity_ = jnitest::findClass("com/common/android/LaunchActivity");
        ASSERT_TRUE(services_ && activity_);
        jnitest::configure(services_, "/storage/emulated/0", true, true, 1.0f, false);
        // Empties the record, so that calls left from earlier work are not counted against this
        // test.
        jnitest::takeCalls(services_);
        jnitest::callStaticObject(activity_, "onCreate", "()Ljava/lang/Object;");
    }
    void TearDown() override {
        // Runs destroyCurrent even where a test has already called it or never created an object,
        // so the Java side has to accept having nothing to destroy. The class references are
        // global and are deleted only after their last use.
        for (jclass cls : variants_) {
            jnitest::callStatic(cls, "destroyCurrent", "()V");
            env_->DeleteGlobalRef(cls);
        }
        jnitest::callStatic(services_, "destroyCurrent", "()V");
        jnitest::callStatic(activity_, "onDestroy", "()V");
        QV_JNI_Helper::getInstance()->finalize();  // a bridge init may have kept the VM on its own
        env_->DeleteGlobalRef(services_);
        env_->DeleteGlobalRef(activity_);
        // Null means that no local reference is carried out of the frame.
        env_->PopLocalFrame(nullptr);
    }

    // Until this has run, the bridge has no Java object and its calls fail, as the "before init"
    // case checks. A test that wants working services calls it first.
    void createServices() { jnitest::callStatic(services_, "create", "()V"); }

    // A double without `method`; its natives are bound to the same entry
    // points the complete class reaches by name.
    jclass variantWithout(const std::string& method) {
        // For "makeToast" this looks up tintaro/jnitest/Without_makeToast, so each method named by
        // a test needs a class of that name. A null result is passed on for the caller to assert.
        jclass cls = jnitest::findClass(("tintaro/jnitest/Without_" + method).c_str());
        if (!cls) return nullptr;
        // The JDK's jni.h declares the name and signature as plain char*, hence the casts.
        JNINativeMethod natives[] = {
            {const_cast<char*>("nativeInit"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(&Java_com_common_android_jni_QVSystemFunction_nativeInit)},
            {const_cast<char*>("nativeDestroy"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(&Java_com_common_android_jni_QVSystemFunction_nativeDestroy)},
        };
        // Must come before the variant's create. Without it the VM would look for functions named
        // after the variant class instead of these two. The count has to match the array.
        EXPECT_EQ(env_->RegisterNatives(cls, natives, 2), JNI_OK);
        // Remembered so that TearDown destroys the object and frees the class even when an
        // assertion ends the test early.
        variants_.push_back(cls);
        return cls;
    }

    // Every operation logs its failure text, gives the table's result and
    // reaches no Java method.
    void expectEveryCallFails(jclass recorder, const std::string& when) {
        SCOPED_TRACE(when);
        // A fresh instance is enough, because the link to Java is not kept per instance: other
        // tests use temporaries and still reach the current Java object.
        QVSystemFunction services;
        for (const auto& op : voidOperations()) {
            op.call(services);
            // Taking the log also empties it, so each operation must add exactly one line; silence
            // and a doubled message both fail.
            EXPECT_EQ(log_.take(), Calls{failed(op.failureName)}) << op.name;
        }
        EXPECT_EQ(services.getSdCardPath(), "");
        EXPECT_EQ(log_.take(), Calls{failed("getSdCardPath")});
        // The two yes-or-no questions answer true on failure, while the path is empty and the
        // density is 0. A caller can't tell this true from a real one by the value alone; the log
        // line makes the difference.
        EXPECT_TRUE(services.checkNetworkAvailable());
        EXPECT_EQ(log_.take(), Calls{failed("checkNetworkAvailable")});
        EXPECT_TRUE(services.isTabletAvailable());
        EXPECT_EQ(log_.take(), Calls{failed("isTabletAvailable")});
        EXPECT_EQ(services.densityScale(), 0.0f);
        EXPECT_EQ(log_.take(), Calls{failed("densityScale")});
        // Read once at the end, so a Java method reached by any call above shows up. The recorder
        // is the class under test, which may be a variant rather than services_.
        EXPECT_EQ(jnitest::takeCalls(recorder), Calls{});
    }

    // Counts the service objects that are still alive on the Java side. A reference kept by the
    // bridge for too long shows up here as one object too many.
    int uncollected() { return jnitest::callStaticInt(services_, "uncollected", "()I"); }

    // Valid only on the test's own thread, as a JNIEnv belongs to one thread. Code running on
    // other threads must not use it.
    JNIEnv* env_ = nullptr;
    jclass services_ = nullptr;
    jclass activity_ = nullptr;
    std::vector<jclass> variants_;
    jnitest::LogCapture log_;
};

TEST_F(SystemFunctionBridgeTest, EveryOperationReachesItsJavaMethod) {
    createServices();
    // Creation has to be silent. A line here would mean that a method was not found, and the calls
    // below would then fail for that reason.
    ASSERT_EQ(log_.take(), Calls{});
    QVSystemFunction services;
    for (const auto& op : voidOperations()) {
        op.call(services);
        EXPECT_EQ(jnitest::takeCalls(services_), Calls{std::string("main: ") + op.javaCall}) << op.name;
    }

    struct Results {
        const char* path;
        bool network, tablet;
        float density;
    };
    // The two rows give network and tablet opposite values and then swap them, so a bridge that
    // mixes up the two methods or returns a constant fails. Both densities are exact in binary, so
    // comparing with EXPECT_EQ is sound.
    for (const Results& r :
         {Results{"/storage/emulated/0", false, true, 2.75f}, Results{"/mnt/sdcard", true, false, 0.75f}}) {
        jnitest::configure(services_, r.path, r.network, r.tablet, r.density, false);
        EXPECT_EQ(services.getSdCardPath(), r.path);
        EXPECT_EQ(services.checkNetworkAvailable(), r.network);
        EXPECT_EQ(services.isTabletAvailable(), r.tablet);
        EXPECT_EQ(services.densityScale(), r.density);
        EXPECT_EQ(jnitest::takeCalls(services_),
                  (Calls{"main: getSdCardPath()", "main: checkNetworkAvailable()",
                         "main: isTabletAvailable()", "main: densityScale()"}));
    }

    // Operations the Java side has no method for do nothing at all.
    services.rating("Rate us", "Do you like it?");
    services.go2PrivacyPage();
    services.openURL("https://example.com");
    services.saveLocalImage(nullptr);
    EXPECT_FALSE(services.isRate());
    // Neither a Java call nor a failure text: this is what tells an operation without a Java
    // method from one that tried and failed.
    EXPECT_EQ(jnitest::takeCalls(services_), Calls{});
    EXPECT_EQ(log_.take(), Calls{});
}

// What the game asks of the device (DeviceServices, answered by the Android
// library) is the Java side's service of the same name; the two the Java side
// has no method for stay silent, as QVSystemFunction leaves them.
TEST_F(SystemFunctionBridgeTest, TheGamesDeviceServicesAreTheJavaSides) {
    createServices();
    DeviceServices& device = *DeviceServices::getInstance();
    struct Case {
        std::function<void()> call;
        const char* javaCall;  // null: no Java call
    };
    const Case cases[] = {
        {[&] { device.refreshDCIM("/storage/emulated/0/Tintaro/1.jpg"); },
         "refreshDCIM(\"/storage/emulated/0/Tintaro/1.jpg\")"},
        {[&] { device.makeToast("Save successfully!"); }, "makeToast(\"Save successfully!\")"},
        {[&] { device.showMoreGame(); }, "showMoreGame()"},
        {[&] { device.go2MarketDetail("com.example.paint"); }, "go2MarketDetail(\"com.example.paint\")"},
        {[&] { device.rating(); }, "rateUs()"},
        {[&] { device.sendEmail("Hello", "A picture"); }, "sendMailByIntent(\"Hello\", \"A picture\")"},
        {[&] { device.contactUs(); }, "contactUs()"},
        {[&] { device.sendEmailAndFilePic("S", "B", "/sdcard/Tintaro/2.jpg"); },
         "sendEmailAndFilePic(\"S\", \"B\", \"/sdcard/Tintaro/2.jpg\")"},
        {[&] { device.go2PrivacyPage(); }, nullptr},
        {[&] { device.openURL("https://example.com"); }, nullptr},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(jnitest::takeCalls(services_),
                  c.javaCall ? Calls{std::string("main: ") + c.javaCall} : Calls{})
            << (c.javaCall ? c.javaCall : "(silent)");
    }
    jnitest::configure(services_, "/storage/emulated/0", true, true, 1.0f, false);
    EXPECT_EQ(device.getSdCardPath(), "/storage/emulated/0");
    EXPECT_EQ(jnitest::takeCalls(services_), Calls{"main: getSdCardPath()"});
    EXPECT_EQ(log_.take(), Calls{});

    // Without the Java object the game's calls fail as the bridge's do.
    jnitest::callStatic(services_, "destroyCurrent", "()V");
    device.makeToast("Save failed!");
    EXPECT_EQ(device.getSdCardPath(), "");
    EXPECT_EQ(log_.take(), (Calls{failed("makeToast"), failed("getSdCardPath")}));
}

TEST_F(SystemFunctionBridgeTest, TextsCrossAsTheirCharacters) {
    createServices();
    QVSystemFunction services;
    // The literal is split because a hex escape takes in as many hex digits as follow it: "\x9f"
    // directly before "e" would be read as one escape, \x9fe.
    services.makeToast(
        "Gr\xc3\xb6\xc3\x9f"
        "e \xf0\x9f\x8e\xa8");  // "Größe" and U+1F3A8
    services.makeToast(nullptr);
    services.sendEmail("", "caf\xc3");  // a truncated sequence
    // The double writes characters outside ASCII as UTF-16 units, so U+1F3A8 appears as the pair
    // d83c dfa8. JNI's own modified UTF-8 has no four-byte form, so such a text can't simply be
    // passed through. Null stays null instead of becoming an empty text, and the cut-off byte c3
    // turns into one replacement character.
    EXPECT_EQ(jnitest::takeCalls(services_),
              (Calls{"main: makeToast(\"Gr\\u00f6\\u00dfe \\ud83c\\udfa8\")", "main: makeToast(null)",
                     "main: sendMailByIntent(\"\", \"caf\\ufffd\")"}));

    // The way back: three-byte characters return unchanged, and a null from Java becomes an empty
    // path. That is not a failure, as the empty log at the end confirms.
    const char* const paths[] = {"/storage/\xe5\x9b\xbe\xe7\x89\x87", "", nullptr};
    const std::string expected[] = {"/storage/\xe5\x9b\xbe\xe7\x89\x87", "", ""};
    for (size_t i = 0; i < 3; ++i) {
        jnitest::configure(services_, paths[i], true, true, 1.0f, false);
        EXPECT_EQ(services.getSdCardPath(), expected[i]) << (paths[i] ? paths[i] : "null");
    }
    EXPECT_EQ(log_.take(), Calls{});
}

TEST_F(SystemFunctionBridgeTest, BooleanIsTrueOnlyForExactlyOne) {
    // The JVM itself hands natives only 0 or 1; the rule still decides for
    // any other byte a VM might produce.
    struct Case {
        jboolean value;
        bool expected;
    };
    // 2 tells "exactly one" apart from "not zero", and 255 also catches a test of the lowest bit
    // alone.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{255, false}}) {
        EXPECT_EQ(tin::jni::isJavaTrue(c.value), c.expected) << int(c.value);
    }
}

TEST_F(SystemFunctionBridgeTest, ClassMissingAMethodLeavesTheBridgeUnusable) {
    // Java method name first, then the spelling used in the init message; the two can differ, as
    // with rateUs and "Rating". The rows cover the eleven void operations and the four with
    // results.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"sendMailByIntent", "SendEmail"},
        {"popAlertDialog", "PopAlertDialog"},
        {"makeToast", "MakeToast"},
        {"showMoreGame", "ShowMoreGame"},
        {"go2MarketDetail", "Go2MarketDetail"},
        {"rateUs", "Rating"},
        {"contactUs", "ContactUs"},
        {"sendEmailAndAssetPic", "SendEmailAndAssetPic"},
        {"sendEmailAndFilePic", "SendEmailAndFilePic"},
        {"getSdCardPath", "GetSdCardPath"},
        {"checkNetworkAvailable", "CheckNetworkAvailable"},
        {"isTabletAvailable", "IsTabletAvailable"},
        {"densityScale", "DensityScale"},
        {"endSession", "EndSession"},
        {"refreshDCIM", "RefreshDCIM"},
    };
    for (const auto& [javaName, logName] : table) {
        jclass variant = variantWithout(javaName);
        ASSERT_TRUE(variant) << javaName;
        jnitest::callStatic(variant, "create", "()V");
        EXPECT_EQ(log_.take(), Calls{"from jni E: get Method " + logName + " id Failed!"}) << javaName;
        // One missing method disables the calls whose methods do exist as well, not just its own.
        expectEveryCallFails(variant, "without " + javaName);
        jnitest::callStatic(variant, "destroyCurrent", "()V");
    }
}

TEST_F(SystemFunctionBridgeTest, UnusableBeforeInitAfterDestroyAndWithoutAnObject) {
    expectEveryCallFails(services_, "before init");

    // Called directly, since no Java code can call an instance method without an object. With null
    // there is no class to look methods up in.
    Java_com_common_android_jni_QVSystemFunction_nativeInit(env_, nullptr);
    EXPECT_EQ(log_.take(), Calls{"from jni E: get QVSystemFunction class Failed!"});
    expectEveryCallFails(services_, "init without an object");

    createServices();
    jnitest::callStatic(services_, "destroyCurrent", "()V");
    expectEveryCallFails(services_, "after destroy");
}

TEST_F(SystemFunctionBridgeTest, DestroyReleasesTheObjectAndInitWorksAgain) {
    createServices();
    createServices();  // a second object replaces the first, which is let go
    EXPECT_EQ(uncollected(), 1);
    QVSystemFunction().makeToast("second");
    EXPECT_EQ(jnitest::takeCalls(services_), Calls{"main: makeToast(\"second\")"});

    jnitest::callStatic(services_, "destroyCurrent", "()V");
    EXPECT_EQ(uncollected(), 0) << "the bridge still holds the object after nativeDestroy";

    createServices();
    QVSystemFunction().refreshDCIM("/sdcard/Tintaro/1.jpg");
    EXPECT_EQ(jnitest::takeCalls(services_), Calls{"main: refreshDCIM(\"/sdcard/Tintaro/1.jpg\")"});
    EXPECT_EQ(log_.take(), Calls{});
}

// The old object taking itself back after the new one arrived (an activity
// destroyed after its successor was created) leaves the new one's services.
TEST_F(SystemFunctionBridgeTest, AnOldObjectsDestroyLeavesTheNewOnesServices) {
    createServices();
    // Here nativeDestroy arrives from an object that is no longer the current one. Clearing the
    // bridge without comparing the two objects would cut off the new one, and makeToast below
    // would fail.
    jnitest::callStatic(services_, "createNewThenDestroyOld", "()V");
    QVSystemFunction().makeToast("still here");
    EXPECT_EQ(jnitest::takeCalls(services_), Calls{"main: makeToast(\"still here\")"});
    EXPECT_EQ(uncollected(), 1);
    EXPECT_EQ(log_.take(), Calls{});
}

TEST_F(SystemFunctionBridgeTest, JavaExceptionFailsTheCallAndIsCleared) {
    createServices();
    // The last argument makes the Java methods throw. Path, flags and density are chosen to differ
    // from the failure results, so that false turning into true can only come from the fallback.
    jnitest::configure(services_, "/sdcard", false, false, 3.0f, true);
    QVSystemFunction services;
    services.makeToast("Save failed!");
    EXPECT_EQ(log_.take(), Calls{failed("makeToast")});
    // Most JNI functions must not be called while an exception is pending, so makeToast has to
    // clear its own before this next call starts.
    EXPECT_EQ(services.getSdCardPath(), "");
    EXPECT_TRUE(services.checkNetworkAvailable());
    EXPECT_TRUE(services.isTabletAvailable());
    EXPECT_EQ(services.densityScale(), 0.0f);
    EXPECT_EQ(log_.take(), (Calls{failed("getSdCardPath"), failed("checkNetworkAvailable"),
                                  failed("isTabletAvailable"), failed("densityScale")}));
    EXPECT_FALSE(env_->ExceptionCheck());
    // The calls did reach Java and were recorded before they threw: makeToast and the four
    // questions.
    EXPECT_EQ(jnitest::takeCalls(services_).size(), 5u);

    // A throwing method fails its own call but does not disable the bridge.
    jnitest::configure(services_, "/sdcard", false, false, 3.0f, false);
    services.makeToast("Save successfully!");
    EXPECT_EQ(jnitest::takeCalls(services_), Calls{"main: makeToast(\"Save successfully!\")"});
}

TEST_F(SystemFunctionBridgeTest, NativeThreadsAttachOnDemandAndDetachWhenTheyEnd) {
    createServices();
    jnitest::configure(services_, "/storage/emulated/0", true, true, 2.0f, false);
    // Sized before the threads start, and each thread writes only its own element, so no lock is
    // needed. The strings are read after the joins.
    std::vector<std::string> paths(2);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < paths.size(); ++i) {
        threads.emplace_back([&paths, i] {
            QVSystemFunction services;
            services.makeToast(i == 0 ? "zero" : "one");
            paths[i] = services.getSdCardPath();
        });
    }
    for (auto& t : threads) t.join();

    Calls calls = jnitest::takeCalls(services_);
    // The two threads may interleave in any order, so the record is sorted before it is compared.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (Calls{"NativeThread: getSdCardPath()", "NativeThread: getSdCardPath()",
                            "NativeThread: makeToast(\"one\")", "NativeThread: makeToast(\"zero\")"}));
    EXPECT_EQ(paths, (std::vector<std::string>{"/storage/emulated/0", "/storage/emulated/0"}));
    // Meaningful only after the joins, because the detaching happens as a thread ends.
    EXPECT_FALSE(jnitest::callStaticBoolean(services_, "lastCallerIsAlive", "()Z"))
        << "a finished native thread is still attached to the VM";
    EXPECT_EQ(log_.take(), Calls{});

    // The test's own thread is the VM's "main" and stays attached.
    QVSystemFunction().showMoreGame();
    EXPECT_EQ(jnitest::takeCalls(services_), Calls{"main: showMoreGame()"});
}

}  // namespace
#endif
