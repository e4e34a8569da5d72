#include "game/hazards/VehiclePart.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"

namespace sd {

SD_COMPONENT(VehiclePart);

void VehiclePart::awake() { rigidbody = Ref<Rigidbody>(getComponent<Rigidbody>()); }

} // namespace sd
