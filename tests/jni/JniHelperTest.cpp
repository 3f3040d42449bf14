// The VM keeper, the launch activity's natives, the engine's start-up hook
// and the string conversions, against a real JVM.
#ifndef TIN_JNI_TEST_SKIP
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AndroidAppInit.h"
#include "ApplicationFactory.h"
#include "JniConversions.h"
#include "JvmFixture.h"
#include "QVSystemFunction.h"
#include "QV_JNI_Helper.h"

namespace {
// Counts factory calls for the whole process, across tests, so a test has to compare it before and
// after and not with a fixed number.
int g_applicationsMade = 0;
// No Application is built behind this byte. Its address gives the factory a non-null pointer to
// return, through which no method may be called.
char g_application;
}  // namespace

// The game's factory, as the game's library would define it.
tin::Application* tin::createApplication() {
    ++g_applicationsMade;
    return reinterpret_cast<tin::Application*>(&g_application);
}

namespace {

using Calls = std::vector<std::string>;

class JniHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_ = jnitest::env();
        // The thread that started the VM does not return to Java, so its local references are not
        // freed for it. The frame collects those a test makes, and TearDown pops them together.
        env_->PushLocalFrame(32);
        activity_ = jnitest::findClass("com/common/android/LaunchActivity");
        services_ = jnitest::findClass("com/common/android/jni/QVSystemFunction");
        ASSERT_TRUE(activity_ && services_);
        jnitest::configure(services_, "/sdcard", true, true, 1.0f, false);
        // Drops whatever is recorded by now, so that a test sees its own calls alone.
        jnitest::takeCalls(services_);
    }
    void TearDown() override {
        // The services object goes first, then the activity's VM; the class references are freed
        // last because these calls still use them.
        jnitest::callStatic(services_, "destroyCurrent", "()V");
        jnitest::callStatic(activity_, "onDestroy", "()V");
        QV_JNI_Helper::getInstance()->finalize();  // a bridge init may have kept the VM on its own
        env_->DeleteGlobalRef(activity_);
        env_->DeleteGlobalRef(services_);
        env_->PopLocalFrame(nullptr);
    }
    // The result is a local reference in the fixture's frame, valid until TearDown pops it.
    jobject startActivity() {
        return jnitest::callStaticObject(activity_, "onCreate", "()Ljava/lang/Object;");
    }

    JNIEnv* env_ = nullptr;
    jclass activity_ = nullptr;
    jclass services_ = nullptr;
    jnitest::LogCapture log_;
};

TEST_F(JniHelperTest, LaunchActivityHandsOverAndTakesBackTheVm) {
    EXPECT_EQ(QV_JNI_Helper::getInstance()->getJavaVM(), nullptr);
    EXPECT_EQ(QV_JNI_Helper::getInstance()->getJNIEnv(), nullptr);
    startActivity();
    EXPECT_EQ(QV_JNI_Helper::getInstance()->getJavaVM(), jnitest::vm());
    EXPECT_EQ(QV_JNI_Helper::getInstance()->getJNIEnv(), env_);

    jnitest::callStatic(services_, "create", "()V");
    jnitest::callStatic(activity_, "onDestroy", "()V");
    EXPECT_EQ(QV_JNI_Helper::getInstance()->getJavaVM(), nullptr);
    // The bridge still has its object but no VM to reach it with.
    QVSystemFunction().makeToast("lost");
    EXPECT_EQ(log_.take(), Calls{"from jni E: SystemFunctionManager::makeToast() failed!"});
    EXPECT_EQ(jnitest::takeCalls(services_), Calls{});
    // nativeDestroy brings its own environment, so the object is still let go.
    jnitest::callStatic(services_, "destroyCurrent", "()V");
    EXPECT_EQ(jnitest::callStaticInt(services_, "uncollected", "()I"), 0);
    EXPECT_EQ(log_.take(), Calls{});
}

TEST_F(JniHelperTest, BridgeWorksWhenItsObjectArrivesBeforeTheActivity) {
    jnitest::callStatic(services_, "create", "()V");
    // No activity has been created here, so a working toast shows that the init of the services
    // object is enough to reach Java.
    QVSystemFunction().makeToast("early");
    EXPECT_EQ(jnitest::takeCalls(services_), Calls{"main: makeToast(\"early\")"});
    EXPECT_EQ(log_.take(), Calls{});
}

TEST_F(JniHelperTest, RefusesWhatItCannotUse) {
    EXPECT_FALSE(QV_JNI_Helper::getInstance()->init(nullptr));
    EXPECT_EQ(log_.take(), Calls{"from jni E: get JavaVM Failed!"});

    startActivity();
    QV_JNI_Helper* helper = QV_JNI_Helper::getInstance();
    // Null goes through both calls without a log line, which the empty log at the end confirms.
    EXPECT_EQ(helper->makeGlobalRef(nullptr), nullptr);
    helper->deleteGlobalRef(nullptr);
    jobject global = helper->makeGlobalRef(env_->NewStringUTF("kept"));
    ASSERT_NE(global, nullptr);
    // Checks that a new global reference came back and not the local one passed in, which would
    // die with the frame.
    EXPECT_EQ(env_->GetObjectRefType(global), JNIGlobalRefType);
    EXPECT_EQ(tin::jni::toStdString(env_, static_cast<jstring>(global)), "kept");
    helper->deleteGlobalRef(global);
    EXPECT_EQ(log_.take(), Calls{});
}

TEST_F(JniHelperTest, StartUpHookLogsAndMakesTheSingleApplication) {
    jobject activity = startActivity();
    // The application outlives the test. On a first run the count goes from 0 to 1; when the tests
    // are repeated in one process it starts at 1 and must not rise, so the expected difference is
    // 0.
    const int before = g_applicationsMade;
    tin_android_app_init(env_, activity);
    tin_android_app_init(env_, activity);
    EXPECT_EQ(log_.take(), (Calls{"main D: tin_android_app_init", "main D: tin_android_app_init"}));
    EXPECT_EQ(g_applicationsMade - before, before == 0 ? 1 : 0) << "one application object per process";
}

TEST(JniConversionsTest, Utf8ToUtf16) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // Each byte that is not part of a well-formed sequence becomes one U+FFFD, so the three bytes
    // of the encoded surrogate give three. The four valid bytes of U+1F3A8 give two units, D83C
    // and DFA8.
    const std::vector<Case> cases = {
        {"", u""},
        {"Tintaro", u"Tintaro"},
        {"\xc3\xa9\xe2\x82\xac", u"\u00e9\u20ac"},
        {"\xf0\x9f\x8e\xa8", u"\U0001F3A8"},
        {"a\x80z", u"a\uFFFDz"},                            // stray continuation byte
        {"\xc0\xaf", u"\uFFFD\uFFFD"},                      // overlong "/"
        {"\xe2\x82", u"\uFFFD\uFFFD"},                      // truncated
        {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {"\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xff", u"\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(tin::jni::utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
}

TEST(JniConversionsTest, Utf16ToUtf8) {
    struct Case {
        std::u16string utf16;
        std::string utf8;
    };
    // A surrogate without its partner becomes U+FFFD, three bytes in UTF-8, and the unit after it
    // is kept: D83C and x give EF BF BD and x. The zero character has to come out as one zero byte
    // and must not end the text.
    const std::vector<Case> cases = {
        {u"", ""},
        {u"/sdcard", "/sdcard"},
        {u"\u00e9\u20ac", "\xc3\xa9\xe2\x82\xac"},
        {u"\U0001F3A8", "\xf0\x9f\x8e\xa8"},
        {std::u16string(1, char16_t(0xD83C)), "\xef\xbf\xbd"},      // high surrogate at the end
        {std::u16string{char16_t(0xDFA8), u'x'}, "\xef\xbf\xbdx"},  // lone low surrogate
        {std::u16string{char16_t(0xD83C), u'x'}, "\xef\xbf\xbdx"},  // high surrogate without its pair
        {std::u16string(1, u'\0'), std::string(1, '\0')},
    };
    for (const auto& c : cases) EXPECT_EQ(tin::jni::utf16ToUtf8(c.utf16), c.utf8);
}

TEST(JniConversionsTest, JavaStringsRoundTrip) {
    JNIEnv* env = jnitest::env();
    // The literal is split because e is a hex digit: written together, \x9fe would be read as one
    // escape.
    const std::string text =
        "Gr\xc3\xb6\xc3\x9f"
        "e \xf0\x9f\x8e\xa8 /storage/0";
    jstring java = tin::jni::newJavaString(env, text.c_str());
    ASSERT_NE(java, nullptr);
    // 6 units up to and including the first blank, 2 for the emoji and 11 for the rest make 19.
    EXPECT_EQ(env->GetStringLength(java), 19);  // the emoji is two UTF-16 units
    EXPECT_EQ(tin::jni::toStdString(env, java), text);
    env->DeleteLocalRef(java);
    // Null has its own result in each direction: no Java string one way, an empty text the other.
    EXPECT_EQ(tin::jni::newJavaString(env, nullptr), nullptr);
    EXPECT_EQ(tin::jni::toStdString(env, nullptr), "");
}

}  // namespace
#endif
