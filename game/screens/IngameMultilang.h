#pragma once

#include "engine/platform/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string_view>

namespace sd {

class UILabel;

// Fills the fixed captions of the in-game screens from a language pack. Any caption label may be left
// empty; the rest keep whatever text they had when the pack lacks their key.
class IngameMultilang : public Component {
public:
    Ref<UILabel> lbScore, lbBest, lbDismount, lbReady, lbReset, lbClearProp, lbPause, lbToMenu, lbResume,
        lbComplete, lbcoins, lbdamage, lbair, lbflip, lbbone, lbvehicle, lbdis, lbagain, lbtolevel, lbeject,
        lbusekit, lbDoll, lbVehicle, lbProps, lbKit, lbPose;
    /// Desktop keyboard hint: "Space: <dismount>   Esc: <pause>".
    Ref<UILabel> lbKeys;
    /// Caption of the new-best badge on the results.
    Ref<UILabel> lbNewBest;
    /// The results' total, the unlock button's caption and the notice that no video is ready.
    Ref<UILabel> lbTotal, lbBuyLevel, lbNoVideo;
    /// Caption of the try-again-for-an-ad button.
    Ref<UILabel> lbAdsAgain;

    static void reflect(Fields<IngameMultilang>& f);

    // `langpack` maps text keys to texts.
    void ChangeLanguage(const Json& langpack);
};

} // namespace sd
