#pragma once

// Checks a template or scene file as it is read, against what nodes and components reflect: every key
// of a node, every component type and field, every child override and the type of every value. Each
// mistake writes one warning naming the file and the JSON path inside it ("Level/Level0.json
// /children/3/components/0/yBond: ...") and is taken out of the data: a wrong value leaves its field at its
// default, an unknown component or a node that is not an object is skipped. What gets built afterwards
// therefore never meets a value of the wrong shape.
//
// Overrides (a node with a "base" or "template", and the children below it) are matched against the
// template they override: a child whose name matches no child there warns unless it says "new": true.

#include "engine/scene/Fields.h"

#include <string>
#include <vector>

namespace sd {

class TemplateCheck {
public:
    // `file` names the file in warnings; `names` (optional) collects the sprites, sounds and captions
    // that the checked fields name.
    explicit TemplateCheck(std::string file, std::vector<NamedValue>* names = nullptr);

    // A template's root node, or one root object of a scene at `pointer` ("/objects/2").
    void node(Json& node, const std::string& pointer = "");
    // A scene file: {"objects": [nodes]}.
    void scene(Json& scene);

    int warnings() const { return warnings_; }

private:
    // `base` is the node this one overrides (null when it overrides nothing).
    void checkNode(Json& node, const std::string& pointer, const Json* base);
    void checkComponents(Json& list, const std::string& pointer, const Json* base, const std::string& owner);
    void checkComponent(Json& comp, const std::string& pointer, const std::string& owner);
    void checkChildren(Json& list, const std::string& pointer, const Json* base);
    void warn(const std::string& pointer, const std::string& message);

    std::string file_;
    std::vector<NamedValue>* names_;
    int warnings_ = 0;
};

} // namespace sd
