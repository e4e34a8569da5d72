#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class UILabel;

// The coin balance display: one per process, kept across scene loads. The counter jumps (its label's
// position and rotation tweens replay) at every change of the balance.
class ShopCoinUI : public Component {
public:
    /// The balance label; carries a TweenPosition and a TweenRotation.
    Ref<UILabel> lbCoin;
    /// The display's object, shown and hidden with the screens.
    Ref<GameObject> coin;

    static Ref<ShopCoinUI> mInstance;
    // mInstance; while unset, the first object of this type in the loaded scenes becomes it.
    static Ref<ShopCoinUI> instance();

    static void reflect(Fields<ShopCoinUI>& f) {
        f.field("lbCoin", &ShopCoinUI::lbCoin, "balance label with position and rotation tweens")
            .field("coin", &ShopCoinUI::coin, "the display's object");
    }

    void showCoin(int amount);
    void SetCoin(bool active);
    // Whether the balance covers `price`; every purchase asks this first.
    static bool CheckEnoughCoin(int price);

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    bool listening_ = false;
};

} // namespace sd
