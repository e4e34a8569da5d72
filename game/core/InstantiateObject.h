#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <optional>
#include <string>

namespace sd {

class Template;

// The shop fields of an item template, read without building the item.
struct ItemInfo {
    int id = 0;
    int price = 0;
    std::string itemName;

    static void reflect(Fields<ItemInfo>& f) {
        f.field("id", &ItemInfo::id).field("price", &ItemInfo::price).field("itemName", &ItemInfo::itemName);
    }
};

// Base of every item the player can own and choose: dolls, vehicles, kits and props.
class InstantiateObject : public Component {
public:
    /// Number of the item within its category ("DOLL3" has id 3); -1 stands for "none".
    int id = 0;
    /// Coins the shop asks for the item.
    int price = 0;
    /// Name shown in the shop and in reward texts.
    std::string itemName;

    static void reflect(Fields<InstantiateObject>& f) {
        f.field("id", &InstantiateObject::id, "item number within its category")
            .field("price", &InstantiateObject::price, "coins")
            .field("itemName", &InstantiateObject::itemName, "shown in the shop");
    }

    // The shop fields of the first component on the template's root whose registered type derives from
    // InstantiateObject (its reflect inherits these fields); fields the template leaves out keep their
    // defaults. Nothing, with a log line, when the root has no such component.
    static std::optional<ItemInfo> infoOf(const Template& item);
};

} // namespace sd
