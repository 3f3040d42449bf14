// The parental gate: which fingers pass it and which do not, that every
// service that leaves the game reaches the device only after it was passed
// (and never after it was closed), a child's random taps and drags, the
// setting that turns it off, and the settings dialog behind it.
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
    tin::Vec2 hold(int k) {
        tin::Node* hand = openGate() ? widget(openGate(), "hold-" + std::to_string(k)) : nullptr;
        return hand ? centreOf(hand) : tin::Vec2();
    }

    std::vector<std::string> requests;
    int passes = 0;
};

TEST_F(ParentalGateTest, TwoFingersOnTheTwoHandsForThreeSecondsPass) {
    ParentalGate* shown = gate();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getLocalZOrder(), ParentalGate::kZOrder);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{ParentalGate::kVoice}) << "it asks for a grown-up";
    const tin::Vec2 left = hold(1), right = hold(2);
    press(left, 1);
    press(right, 2);
    seconds(1.05f);
    EXPECT_TRUE(shown->isHolding());
    EXPECT_EQ(shown->getLitLamps(), 1);
    seconds(1.0f);
    EXPECT_EQ(shown->getLitLamps(), 2);
    EXPECT_EQ(passes, 0);
    seconds(1.0f);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(openGate(), nullptr);
    release(left, 1);
    release(right, 2);
    seconds(4.0f);
    EXPECT_EQ(passes, 1) << "once";
}

// Everything short of the rule starts the count again.
TEST_F(ParentalGateTest, OneHandSameHandAThirdFingerOrALiftDoNotPass) {
    struct Case {
        const char* what;
        std::function<void()> play;
    };
    const Case cases[] = {
        {"one finger held on one hand",
         [this] {
             press(hold(1), 1);
             seconds(5.0f);
             release(hold(1), 1);
         }},
        {"two fingers on the same hand",
         [this] {
             press(hold(2), 1);
             press(hold(2) + tin::Vec2(10, 0), 2);
             seconds(5.0f);
         }},
        {"a third finger anywhere",
         [this] {
             press(hold(1), 1);
             press(hold(2), 2);
             press(tin::Vec2(300, 600), 3);
             seconds(5.0f);
         }},
        {"holds of 2.5 s never add up",
         [this] {
             for (int k = 0; k < 4; ++k) {
                 press(hold(1), 1);
                 press(hold(2), 2);
                 seconds(2.5f);
                 release(hold(2), 2);
                 release(hold(1), 1);
                 frames(1);
             }
         }},
        {"a finger sliding off its hand",
         [this] {
             press(hold(1), 1);
             press(hold(2), 2);
             seconds(2.5f);
             tin::Director::getInstance()->getTouchInput()->touchesMoved({{2, hold(2) + tin::Vec2(0, 200)}});
             seconds(0.4f);
             tin::Director::getInstance()->getTouchInput()->touchesMoved({{2, hold(2)}});
             seconds(2.5f);
         }},
    };
    for (const Case& c : cases) {
        ParentalGate* shown = gate();
        ASSERT_NE(shown, nullptr);
        c.play();
        EXPECT_EQ(passes, 0) << c.what;
        ASSERT_EQ(openGate(), shown) << c.what;
        tin::Director::getInstance()->getTouchInput()->cancelAll();
        shown->close();
        frames(1);
    }
    // The same gate passes once the rule is kept.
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

// A child at the gate: 1000 random taps, drags and two- or three-finger
// presses (of at most 2.9 s), half of them aimed at the bright hand buttons.
// The gate is opened again whenever a tap closed it. It is never passed,
// though many presses put one finger on each hand.
TEST_F(ParentalGateTest, AThousandRandomTapsAndDragsNeverPass) {
    // Frames of 1/30 s: the run plays about ten minutes of a child's play.
    tin::Director::getInstance()->setSteppedMode(1.0f / 30.0f);
    std::mt19937 random(20261225);
    auto uniform = [&random](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(random);
    };
    auto chance = [&random](double p) { return std::bernoulli_distribution(p)(random); };
    const tin::Size win = quickWinSize();
    ParentalGate* shown = gate();
    ASSERT_NE(shown, nullptr);
    auto somewhere = [&] {
        if (chance(0.5)) return hold(chance(0.5) ? 1 : 2) + tin::Vec2(uniform(-60, 60), uniform(-60, 60));
        return tin::Vec2(uniform(0, win.width), uniform(0, win.height));
    };
    int reopened = 0, bothHands = 0;
    for (int event = 0; event < 1000; ++event) {
        if (!openGate()) {
            gate();
            ++reopened;
        }
        const int kind = std::uniform_int_distribution<int>(0, 3)(random);
        if (kind == 0) {
            tap(somewhere());
        } else if (kind == 1) {
            const tin::Vec2 from = somewhere(), to = somewhere();
            press(from);
            const int steps = std::uniform_int_distribution<int>(2, 40)(random);
            for (int s = 1; s <= steps; ++s) {
                tin::Director::getInstance()->getTouchInput()->touchesMoved(
                    {{0, from + (to - from) * (s / float(steps))}});
                frames(1);
            }
            release(to);
            frames(1);
        } else {
            const int fingers = kind == 2 ? 2 : 3;
            std::vector<tin::Vec2> at;
            for (int f = 0; f < fingers; ++f) {
                at.push_back(somewhere());
                press(at.back(), 1 + f);
            }
            frames(1);
            if (openGate() && static_cast<ParentalGate*>(openGate())->isHolding()) ++bothHands;
            // Mostly short presses, now and then a long one, never 3 s.
            seconds(std::min(2.9f, std::exponential_distribution<float>(2.0f)(random) + 0.05f));
            for (int f = 0; f < fingers; ++f) release(at[f], 1 + f);
            frames(1);
        }
        ASSERT_EQ(passes, 0) << "passed at event " << event;
    }
    EXPECT_GT(bothHands, 20) << "the run must put fingers on both hands often";
    std::printf("random run: %d times both hands held, the gate closed and reopened %d times\n", bothHands,
                reopened);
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
    tap(centreOf(setting->getGateSwitch()->getOnBackground()));
    seconds(0.3f);
    EXPECT_FALSE(ParentalGate::isEnabled());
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
