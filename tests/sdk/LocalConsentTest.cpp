/*
 * Plays through the consent flow as a player meets it: an update decides whether consent is
 * needed, a form takes the answer, and the preference store carries both to the next launch. Each
 * test gets a store in its own temporary folder, and a new LocalConsent over the same store stands
 * for another launch of the game. The form is one shared instance, worked by pressing the centres
 * of its controls. An update has to be answered before a form can be shown.
 */
#include "engine/sdk/LocalConsent.h"

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Engine.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

class LocalConsentTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::open(dir / "prefs.db"); }
    void TearDown() override { Prefs::close(); }

    // One launch's consent update: what it answered.
    std::string update(LocalConsent& consent, ConsentRequest request = {}) {
        std::optional<std::string> answer;
        consent.requestConsentInfoUpdate(request, [&](const std::string& e) { answer = e; });
        // The answer comes after updateDelay, 0.5 s or about 30 frames, and the loop stops there.
        // The limit of 120 frames is 2 s, after which a missing answer becomes "no answer" instead
        // of a hang. An empty string means success, so the two can't be confused.
        for (int i = 0; i < 120 && !answer; ++i) {
            engine.frame(1.f / 60.f);
            DelayedWorker::runDueTasks();
        }
        return answer.value_or("no answer");
    }
    LocalConsent launch(bool eea) {
        return LocalConsent({.insideEea = eea, .updateDelay = 0.5f, .deviceId = "dev1"}, {});
    }

    // Members are destroyed in reverse order, so the folder goes after the engine, and TearDown()
    // has closed the store in it before either.
    test::TempDir dir;
    Engine engine;
};

TEST_F(LocalConsentTest, FirstStartInsideTheAreaAsksOnceAndRemembersTheAnswer) {
    {
        LocalConsent consent = launch(true);
        EXPECT_EQ(consent.privacyOptionsRequirementStatus(), PrivacyOptionsRequirement::Unknown)
            << "nothing is known before the first update";
        EXPECT_EQ(update(consent), "");
        EXPECT_EQ(consent.consentStatus(), ConsentStatus::Required);
        EXPECT_EQ(consent.privacyOptionsRequirementStatus(), PrivacyOptionsRequirement::Required);
        int dismissed = 0;
        // Adding e.empty() counts a dismissal only when it carries no error, so the 1 expected
        // below also proves the form closed cleanly.
        consent.loadAndShowConsentFormIfRequired([&](const std::string& e) { dismissed += e.empty(); });
        ASSERT_TRUE(consent.isFormShowing());
        ConsentForm::instance().press(ConsentForm::acceptButton.center());
        EXPECT_FALSE(consent.isFormShowing());
        EXPECT_EQ(dismissed, 1);
        EXPECT_EQ(consent.choice(), "all");
        EXPECT_EQ(consent.consentStatus(), ConsentStatus::Obtained);
    }
    // The first object is gone by now, so what this one knows before its update can come only from
    // the store.
    LocalConsent nextLaunch = launch(true);
    EXPECT_EQ(nextLaunch.privacyOptionsRequirementStatus(), PrivacyOptionsRequirement::Required)
        << "remembered from the last launch";
    EXPECT_EQ(update(nextLaunch), "");
    int dismissed = 0;
    // The callback runs even when no form is needed, so a caller can continue the game from it in
    // both cases.
    nextLaunch.loadAndShowConsentFormIfRequired([&](const std::string&) { ++dismissed; });
    EXPECT_FALSE(nextLaunch.isFormShowing()) << "asked once";
    EXPECT_EQ(dismissed, 1);
}

TEST_F(LocalConsentTest, PrivacyOptionsChangeTheChoicePurposeByPurpose) {
    LocalConsent consent = launch(true);
    update(consent);
    consent.loadAndShowConsentFormIfRequired({});
    ConsentForm& form = ConsentForm::instance();
    form.press(ConsentForm::manageButton.center());
    EXPECT_TRUE(form.showsOptions());
    // The switches start on: turning the first one off leaves the other two purposes in the stored
    // choice.
    form.press(ConsentForm::switchAt(0).center()); // no personalised ads
    form.press(ConsentForm::confirmButton.center());
    EXPECT_EQ(consent.choice(), "custom:measurement,analytics");

    consent.showPrivacyOptionsForm({});
    ASSERT_TRUE(form.isShowing());
    EXPECT_TRUE(form.showsOptions()) << "the privacy options open at the switches";
    // Ending at "all" shows that the form reopened with the saved answer. Had every switch started
    // on again, this press would have turned the first one off and stored the custom choice once
    // more.
    form.press(ConsentForm::switchAt(0).center());
    form.press(ConsentForm::confirmButton.center());
    EXPECT_EQ(consent.choice(), "all");
}

TEST_F(LocalConsentTest, OutsideTheAreaNothingIsAskedUnlessATestDeviceAsksForTheArea) {
    LocalConsent consent = launch(false);
    update(consent);
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::NotRequired);
    EXPECT_EQ(consent.privacyOptionsRequirementStatus(), PrivacyOptionsRequirement::NotRequired);
    consent.loadAndShowConsentFormIfRequired({});
    EXPECT_FALSE(consent.isFormShowing());
    std::string error;
    consent.showPrivacyOptionsForm([&](const std::string& e) { error = e; });
    EXPECT_FALSE(consent.isFormShowing());
    EXPECT_NE(error, "");

    struct Case {
        std::vector<std::string> testDevices;
        PrivacyOptionsRequirement expected;
    };
    // The debug geography counts only on a listed test device. The launch has deviceId "dev1", so
    // the list with "other" alone leaves the player outside the area, while adding "dev1" moves
    // them inside. The list size in the failure message tells the cases apart.
    for (const Case& c : {Case{{"other"}, PrivacyOptionsRequirement::NotRequired},
                          Case{{"other", "dev1"}, PrivacyOptionsRequirement::Required}}) {
        update(consent,
               {.tagForUnderAgeOfConsent = false, .debugGeographyEea = true, .testDeviceIds = c.testDevices});
        EXPECT_EQ(consent.privacyOptionsRequirementStatus(), c.expected) << c.testDevices.size();
    }
}

TEST_F(LocalConsentTest, OddStoredStatusesReadAsUnknownAndTheFormWaitsForAnUpdate) {
    // Both numbers lie outside their enums and must be in the store before the launch. They read
    // as Unknown, the same as a store with no status yet, until an update replaces them.
    Prefs::setInt(LocalConsent::statusKey, 42);
    Prefs::setInt(LocalConsent::privacyKey, -3);
    LocalConsent consent = launch(true);
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::Unknown);
    EXPECT_EQ(consent.privacyOptionsRequirementStatus(), PrivacyOptionsRequirement::Unknown);
    std::string error;
    consent.loadAndShowConsentFormIfRequired([&](const std::string& e) { error = e; });
    EXPECT_FALSE(consent.isFormShowing());
    EXPECT_NE(error, "");
    EXPECT_EQ(update(consent), "");
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::Required);
}

TEST(ConsentSettingsTest, WrongValuesKeepTheDefaults) {
    // The capture has to exist before the parse, since the warning is logged during fromJson(). A
    // wrong word and a wrong type are both covered, and neither stops the other settings from
    // being read.
    LogCapture log;
    ConsentSettings s = ConsentSettings::fromJson(R"({"geography": "mars", "updateDelay": "soon"})");
    EXPECT_TRUE(s.insideEea);
    EXPECT_EQ(s.updateDelay, 0.5f);
    EXPECT_TRUE(log.contains("\"geography\" is \"eea\" or \"other\""));
    EXPECT_FALSE(ConsentSettings::fromJson(R"({"geography": "other"})").insideEea);
}

} // namespace
} // namespace sd
