// The parental gate: the answer passes it and wrong answers do not (and
// close it for a while), every service that leaves the game reaches the
// device only after it was passed (and never after it was closed), a
// child's random presses, the setting that turns it off (itself behind the
// gate), and the settings dialog behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "DesktopDeviceServices.h"
#include "Scene/GatedServices.h"
#include "Scene/HomeScene.h"
#include "Scene/ParentalGate.h"
#include "Scene/SettingLayer.h"
#include "Widget/TNSwitch.h"
#include "engine/ui/Text.h"
#include "shell/SceneFixture.h"

namespace {

class ParentalGateTest : public shelltest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        tin::DesktopDeviceServices::setRequestHandler(
            [this](const std::string& r) { requests.push_back(r); });
    }
    void TearDown() override {
        tin::DesktopDeviceServices::setRequestHandler(nullptr);
        SceneFixture::TearDown();
    }
    // A gate over a plain scene; `passes` counts its action.
    ParentalGate* gate() {
        if (!running()) run(tin::Scene::create());
        ParentalGate* shown = ParentalGate::ask(running(), [this] { ++passes; });
        frames(1);
        return shown;
    }
    ParentalGate* shownGate() { return dynamic_cast<ParentalGate*>(openGate()); }
    tin::Vec2 key(int digit) {
        tin::Node* k = openGate() ? widget(openGate(), "key-" + std::to_string(digit)) : nullptr;
        return k ? centreOf(k) : tin::Vec2();
    }
    // Three digits that are not the question's answer.
    std::vector<int> wrongDigits() {
        std::vector<int> digits = shownGate()->getQuestion();
        digits[2] = (digits[2] + 1) % ParentalGate::kKeys;
        if (digits[2] == digits[0] || digits[2] == digits[1])
            digits[2] = (digits[2] + 1) % ParentalGate::kKeys;
        return digits;
    }
    void tapDigits(const std::vector<int>& digits) {
        for (int d : digits) tap(key(d));
        frames(1);
    }
    std::vector<tin::Vec2> keyPlaces() {
        std::vector<tin::Vec2> places;
        for (int d = 0; d < ParentalGate::kKeys; ++d) places.push_back(key(d));
        return places;
    }

    std::vector<std::string> requests;
    int passes = 0;
};

// The question is three different digits in words; tapping them in turn
// passes once. Nothing the gate shows holds the answer as digits.
TEST_F(ParentalGateTest, TappingTheThreeDigitsItWritesInWordsPasses) {
    ParentalGate* shown = gate();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getLocalZOrder(), ParentalGate::kZOrder);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{ParentalGate::kVoice}) << "it asks for a grown-up";
    const std::vector<int> question = shown->getQuestion();
    ASSERT_EQ(question.size(), 3u);
    EXPECT_TRUE(question[0] != question[1] && question[1] != question[2] && question[0] != question[2]);
    auto* text = dynamic_cast<tin::ui::Text*>(widget(shown, "question"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), ParentalGate::questionText(question));
    EXPECT_EQ(text->getString().find_first_of("0123456789"), std::string::npos) << text->getString();
    EXPECT_EQ(ParentalGate::questionText({7, 2, 5}), "Grown-ups: tap seven, two, five");

    tap(key(question[0]));
    tap(key(question[1]));
    EXPECT_EQ(shown->getDigitsTapped(), 2);
    EXPECT_EQ(passes, 0);
    tap(key(question[2]));
    frames(1);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(openGate(), nullptr);
    seconds(2.0f);
    EXPECT_EQ(passes, 1) << "once";
}

// A wrong answer asks another question with the keys dealt to new places;
// the third closes the gate, which then shows only a sand-timer for a
// minute, and for twice as long after the next three.
TEST_F(ParentalGateTest, ThreeWrongAnswersCloseTheGateForAWhileThatGrows) {
    ParentalGate* shown = gate();
    ASSERT_NE(shown, nullptr);
    const std::vector<tin::Vec2> before = keyPlaces();
    const std::vector<int> first = shown->getQuestion();
    tapDigits(wrongDigits());
    EXPECT_EQ(shown->getWrongAnswers(), 1);
    EXPECT_EQ(shown->getDigitsTapped(), 0);
    ASSERT_EQ(openGate(), shown);
    EXPECT_NE(keyPlaces(), before) << "the keys move for a new question";
    std::vector<tin::Vec2> sortedBefore = before, sortedAfter = keyPlaces();
    auto byXY = [](const tin::Vec2& a, const tin::Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
    std::sort(sortedBefore.begin(), sortedBefore.end(), byXY);
    std::sort(sortedAfter.begin(), sortedAfter.end(), byXY);
    EXPECT_EQ(sortedAfter, sortedBefore) << "on the same places";
    tapDigits(wrongDigits());
    tapDigits(wrongDigits());
    EXPECT_EQ(openGate(), nullptr);
    EXPECT_EQ(passes, 0);
    EXPECT_NEAR(ParentalGate::secondsToWait(), 60.0, 0.5);

    shown = gate();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isWaiting());
    EXPECT_TRUE(shown->getQuestion().empty());
    for (int d = 0; d < ParentalGate::kKeys; ++d)
        EXPECT_FALSE(widget(shown, "key-" + std::to_string(d))->isVisible());
    EXPECT_TRUE(widget(shown, "wait")->isVisible());
    tapWidget(shown, "close");
    seconds(61.0f);
    EXPECT_EQ(ParentalGate::secondsToWait(), 0.0);

    shown = gate();
    ASSERT_FALSE(shown->isWaiting());
    for (int i = 0; i < ParentalGate::kTries; ++i) tapDigits(wrongDigits());
    EXPECT_NEAR(ParentalGate::secondsToWait(), 120.0, 0.5) << "twice as long";
    seconds(121.0f);
    gate();
    passGate();
    EXPECT_EQ(passes, 1);
}

// Each service reaches the device only after the gate was passed; closing
// it, by its control or by the back key, calls nothing.
TEST_F(ParentalGateTest, EveryServiceOutOfTheGameWaitsForTheGate) {
    const struct {
        const char* request;
        std::function<void(tin::Node*)> ask;
    } services[] = {
        {"showMoreGame()", [](tin::Node* n) { GatedServices::showMoreGame(n); }},
        {"go2MarketDetail(\"com.tintaro.more\")",
         [](tin::Node* n) { GatedServices::go2MarketDetail(n, "com.tintaro.more"); }},
        {"rating()", [](tin::Node* n) { GatedServices::rating(n); }},
        {"sendEmail(\"Hi\", \"There\")", [](tin::Node* n) { GatedServices::sendEmail(n, "Hi", "There"); }},
        {"contactUs()", [](tin::Node* n) { GatedServices::contactUs(n); }},
        {"go2PrivacyPage()", [](tin::Node* n) { GatedServices::go2PrivacyPage(n); }},
        {"openURL(\"https://example.org/\")",
         [](tin::Node* n) { GatedServices::openURL(n, "https://example.org/"); }},
        {"sendEmailAndFilePic(\"My picture from Tintaro\", \"I coloured this picture in Tintaro.\", "
         "\"/p/1.jpg\")",
         [](tin::Node* n) { GatedServices::sendPicture(n, "/p/1.jpg"); }},
    };
    run(tin::Scene::create());
    for (const auto& service : services) {
        service.ask(running());
        frames(1);
        ASSERT_NE(openGate(), nullptr) << service.request;
        tapWidget(openGate(), "close");
        EXPECT_EQ(openGate(), nullptr);
        service.ask(running());
        frames(1);
        backKey();
        frames(1);
        EXPECT_EQ(openGate(), nullptr);
        seconds(4.0f);
        EXPECT_TRUE(requests.empty()) << service.request << " was called without the gate";

        service.ask(running());
        frames(1);
        passGate();
        EXPECT_EQ(requests, std::vector<std::string>{service.request});
        requests.clear();
    }
}

// A child at the gate: 2000 random presses of one to five fingers, held
// from 0.05 to 5 s, half of them aimed at the keys, the gate opened again
// whenever it closed. It is never passed, though the keys take many taps.
TEST_F(ParentalGateTest, TwoThousandRandomPressesNeverPass) {
    // Frames of 1/10 s: the run plays about an hour of a child's play, so
    // the waits after wrong answers come and go many times.
    tin::Director::getInstance()->setSteppedMode(1.0f / 10.0f);
    std::mt19937 random(20270104);
    auto uniform = [&random](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(random);
    };
    auto chance = [&random](double p) { return std::bernoulli_distribution(p)(random); };
    const tin::Size win = quickWinSize();
    ASSERT_NE(gate(), nullptr);
    auto somewhere = [&] {
        if (chance(0.5) && shownGate() && !shownGate()->isWaiting()) {
            const int digit = std::uniform_int_distribution<int>(0, ParentalGate::kKeys - 1)(random);
            return key(digit) + tin::Vec2(uniform(-30, 30), uniform(-30, 30));
        }
        return tin::Vec2(uniform(0, win.width), uniform(0, win.height));
    };
    int reopened = 0, digitsTapped = 0, wrongAnswers = 0;
    for (int press_ = 0; press_ < 2000; ++press_) {
        if (!openGate()) {
            gate();
            ++reopened;
        }
        const int tappedBefore = shownGate() ? shownGate()->getDigitsTapped() : 0;
        const int wrongBefore = shownGate() ? shownGate()->getWrongAnswers() : 0;
        const int fingers = std::uniform_int_distribution<int>(1, 5)(random);
        std::vector<tin::Vec2> at;
        for (int f = 0; f < fingers; ++f) {
            at.push_back(somewhere());
            press(at.back(), 1 + f);
        }
        frames(1);
        seconds(std::min(5.0f, std::exponential_distribution<float>(1.5f)(random) + 0.05f));
        for (int f = 0; f < fingers; ++f) release(at[static_cast<size_t>(f)], 1 + f);
        frames(1);
        if (ParentalGate* g = shownGate()) {
            const int wrong = g->getWrongAnswers() - wrongBefore;
            wrongAnswers += wrong;
            digitsTapped += ParentalGate::kDigits * wrong + g->getDigitsTapped() - tappedBefore;
        }
        ASSERT_EQ(passes, 0) << "passed at press " << press_;
    }
    EXPECT_GE(wrongAnswers, 5) << "the run must answer the gate, wrongly, many times";
    std::printf("random run: %d digits tapped, %d wrong answers seen, the gate opened again %d times\n",
                digitsTapped, wrongAnswers, reopened);
}

TEST_F(ParentalGateTest, TurnedOffItRunsTheActionAtOnce) {
    ParentalGate::setEnabled(false);
    restart();
    EXPECT_FALSE(ParentalGate::isEnabled());
    EXPECT_EQ(gate(), nullptr);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(openGate(), nullptr);
    GatedServices::showMoreGame(running());
    EXPECT_EQ(requests, std::vector<std::string>{"showMoreGame()"});
}

// The settings are behind the gate, and their third switch turns it off
// (stored at once) and on again.
TEST_F(ParentalGateTest, TheSettingsDialogIsBehindTheGateAndTurnsItOff) {
    HomeScene* home = run(HomeScene::create());
    tapWidget(home, "setting");
    EXPECT_EQ(home->getChildByName(SettingLayer::kName), nullptr);
    backKey();  // closes the gate only
    frames(1);
    EXPECT_EQ(openGate(), nullptr);
    EXPECT_EQ(home->getChildByName("exitLayer"), nullptr);

    tapWidget(home, "setting");
    passGate();
    auto* setting = dynamic_cast<SettingLayer*>(home->getChildByName(SettingLayer::kName));
    ASSERT_NE(setting, nullptr);
    ASSERT_TRUE(setting->getGateSwitch()->isOn());
    // Sliding the lock off asks the gate again: closed, the switch slides back.
    tap(centreOf(setting->getGateSwitch()->getOnBackground()));
    seconds(0.3f);
    ASSERT_NE(openGate(), nullptr);
    EXPECT_TRUE(ParentalGate::isEnabled());
    tapWidget(openGate(), "close");
    seconds(0.3f);
    EXPECT_TRUE(ParentalGate::isEnabled());
    EXPECT_TRUE(setting->getGateSwitch()->isOn());
    tap(centreOf(setting->getGateSwitch()->getOnBackground()));
    seconds(0.3f);
    passGate();
    EXPECT_FALSE(ParentalGate::isEnabled());
    EXPECT_FALSE(setting->getGateSwitch()->isOn());
    tapWidget(setting, "back");
    frames(1);

    restart();
    EXPECT_FALSE(ParentalGate::isEnabled()) << "stored";
    tapWidget(home, "setting");
    setting = dynamic_cast<SettingLayer*>(home->getChildByName(SettingLayer::kName));
    ASSERT_NE(setting, nullptr) << "no gate when it is off";
    EXPECT_FALSE(setting->getGateSwitch()->isOn());
    tap(centreOf(setting->getGateSwitch()->getOnBackground()));
    seconds(0.3f);
    EXPECT_TRUE(ParentalGate::isEnabled());
}

TEST_F(ParentalGateTest, TheMonkeyAsksTheGateBeforeTheStore) {
    HomeScene* home = run(HomeScene::create());
    tapWidget(home, "monkey");
    EXPECT_TRUE(requests.empty());
    passGate();
    EXPECT_EQ(requests, std::vector<std::string>{"showMoreGame()"});
    EXPECT_EQ(running(), home);
}

}  // namespace
