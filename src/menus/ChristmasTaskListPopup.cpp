// The seasonal task list's window class.
#include "menus/ChristmasTaskListPopup.h"

#include "engine/core/ComponentRegistry.h"

KM_REGISTER_COMPONENT_BASE(ChristmasTaskListPopup, BaseWindow);
