/*
 * Follows consent from the first start to the stored answer, and checks the case where no question
 * is needed. Both tests run the services fixture frame by frame, because the consent update
 * finishes only after some time.
 */
#include "engine/scene/StateDump.h"
#include "engine/sdk/ConsentForm.h"
#include "engine/sdk/LocalConsent.h"
#include "game/services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

using test::AdSetup;
using test::Services;

TEST(ConsentFlowTest, FirstStartAsksThenOffersThePrivacyOptions) {
    Services services;
    EXPECT_FALSE(services.bridge->isHaveGDPR) << "unknown before the first answer";
    // 40 frames of 1/60 s are about 0.67 s, enough for the half-second update.
    services.run(40); // the consent update takes half a second
    EXPECT_TRUE(services.bridge->isHaveGDPR) << "the answer makes the menu offer the entry";
    ConsentSdk& consent = *services.bridge->gdpr->consent();
    ASSERT_TRUE(consent.isFormShowing());
    EXPECT_FALSE(services.bridge->gdpr->ShowGDPRPopupDone);
    ConsentForm::instance().press(ConsentForm::acceptButton.center());
    services.run(2);
    EXPECT_TRUE(services.bridge->gdpr->ShowGDPRPopupDone);
    EXPECT_EQ(StateDump::read("services.consent.choice"), "all");

    services.bridge->gdpr->ShowPrivacyOptionsForm({});
    EXPECT_TRUE(consent.isFormShowing());
}

TEST(ConsentFlowTest, OutsideTheAreaNoFormAndNoEntry) {
    AdSetup setup;
    setup.eea = false;
    Services services(setup);
    services.run(40);
    EXPECT_FALSE(services.bridge->isHaveGDPR);
    EXPECT_FALSE(services.bridge->gdpr->consent()->isFormShowing());
    // True although no form appeared: the flag marks the flow as finished, not a form as answered.
    EXPECT_TRUE(services.bridge->gdpr->ShowGDPRPopupDone);
}

} // namespace
} // namespace sd
