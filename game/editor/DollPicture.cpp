/*
 * Gives the object's world sprite, UI sprite or both the picture named by spriteName, and does
 * nothing when that name is empty.
 */
#include "game/editor/DollPicture.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/ui/UISprite.h"
#include "game/screens/ItemPicture.h"

namespace sd {

SD_COMPONENT(DollPicture);

void DollPicture::awake() {
    if (spriteName.empty()) return;
    // The picture is prepared before either sprite is pointed at its name.
    if (const Template* dollTemplate = doll.get()) ItemPicture::prepare(spriteName, *dollTemplate);
    if (auto* sprite = getComponent<SpriteRenderer>()) sprite->setSprite(spriteName);
    if (auto* sprite = getComponent<UISprite>()) sprite->spriteName = spriteName;
}

} // namespace sd
