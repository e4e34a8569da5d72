// Every caption of the shipped screens, in every language, fits the widget it is drawn in on a 1280 x 720
// window: measured with the game's own font at the size it is drawn at there.
#include "engine/platform/DataDir.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Prefs.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "engine/ui/UILabel.h"
#include "game/core/GameController.h"
#include "game/core/GameTypes.h"
#include "game/progress/GameFlowData.h"
#include "game/screens/IngameShopUI.h"
#include "game/screens/LanguageCaption.h"
#include "game/screens/MenuShopUI.h"
#include "game/screens/MenuUIController.h"
#include "support/FreshPlayerData.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace sd {
namespace {

// The window the captions are measured for; the canvas is scaled to it.
constexpr float windowScale = 720.f / 1080.f;
// A label that may shrink its type may do so this far and still count as fitting.
constexpr float allowedShrink = 0.85f;

std::string captionPathOf(const GameObject& object) {
    std::string path = object.name();
    for (Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

using CaptionCase = std::tuple<const char*, const char*>; // scene, language

class CaptionFit : public ::testing::TestWithParam<CaptionCase> {
protected:
    void SetUp() override {
        Locale::setOverride(std::get<1>(GetParam()));
    }
    void TearDown() override {
        Locale::setOverride("");
    }

    // Labels of every loaded scene, shown or not, whose text does not fit.
    void collectMisfits() {
        for (Scene* scene : engine.scenes().loaded())
            for (GameObject* root : scene->rootObjects())
                for (UILabel* label : root->getComponentsInChildren<UILabel>(true))
                    check(*label);
    }
    void check(const UILabel& label) {
        // A caption not shown yet still has the text of the scene file; measure the one it will show.
        std::string caption = label.text;
        if (auto* key = label.getComponent<LanguageCaption>(); key && GameFlowData::instance())
            caption = GameFlowData::instance()->text(key->key);
        if (caption.empty()) return;
        Rect box = label.canvasRect();
        float size = label.fontSize * std::fabs(label.transform().lossyScale().y) * windowScale;
        if (label.shrinkToFit) size *= allowedShrink;
        float width = box.width * windowScale, height = box.height * windowScale;
        Vector2 measured = text.measure(caption, size, label.bold, label.wrap ? width : 0);
        if (measured.x > width + 1 || measured.y > height + 1)
            misfits.insert(captionPathOf(label.gameObject()) + " \"" + caption + "\" needs " +
                           std::to_string(int(measured.x)) + " x " + std::to_string(int(measured.y)) +
                           ", has " + std::to_string(int(width)) + " x " + std::to_string(int(height)));
    }

    Engine engine;
    test::FreshPlayerData player;
    TextRenderer text{nullptr};
    std::set<std::string> misfits;
};

TEST_P(CaptionFit, EveryCaptionFitsItsWidgetAt1280x720) {
    ASSERT_TRUE(text.available());
    ASSERT_TRUE(engine.scenes().loadNow(std::get<0>(GetParam())));
    engine.run(30);
    collectMisfits();
    // The lists fill their rows and titles when they open.
    if (GameController* gc = GameController::instance.get(); gc && gc->ingameShopUI)
        for (SHOP_TYPE type : {SHOP_TYPE::DOLL, SHOP_TYPE::VEHICLE, SHOP_TYPE::KIT, SHOP_TYPE::PROP}) {
            gc->ingameShopUI->showList(type, nullptr);
            engine.run(2);
            collectMisfits();
            gc->ingameShopUI->hide();
        }
    for (Scene* scene : engine.scenes().loaded())
        if (auto* menu = scene->findObjectOfType<MenuUIController>()) {
            menu->ShowLevels();
            engine.run(2);
            collectMisfits();
            menu->ShowAchie();
            engine.run(2);
            collectMisfits();
        }
    for (Scene* scene : engine.scenes().loaded())
        if (auto* shop = scene->findObjectOfType<MenuShopUI>())
            for (SHOP_TYPE type : {SHOP_TYPE::DOLL, SHOP_TYPE::VEHICLE, SHOP_TYPE::KIT, SHOP_TYPE::PROP}) {
                shop->ClearGrid();
                shop->showList(type);
                engine.run(2);
                collectMisfits();
            }
    std::string list;
    for (const std::string& misfit : misfits)
        list += "\n  " + misfit;
    EXPECT_TRUE(misfits.empty()) << "captions that do not fit:" << list;
}

INSTANTIATE_TEST_SUITE_P(ScenesAndLanguages, CaptionFit,
                         ::testing::Combine(::testing::Values("first", "menu", "gameplay", "editor"),
                                            ::testing::Values("English", "German", "Italian", "Russian",
                                                              "Spanish")),
                         [](const ::testing::TestParamInfo<CaptionCase>& info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                         });

} // namespace
} // namespace sd
