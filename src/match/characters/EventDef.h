// The kinds of hurt notification the hurt-event hub carries.
#pragma once

class EventDef {
public:
    enum class HurtEvent { hunterHurt = 0, aiDoorHurt = 1, playerDoorHurt = 2 };
};
