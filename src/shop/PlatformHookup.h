// Connects the platform services with the screens: the services' screen hooks go to the popup hub
// (pause flag, tips, the cooldown overlay, the reward popup), the overlay reads the services' cooldown,
// and the menu screens' service calls go to the analytics front and the ad front. Done when the game's
// libraries load and again by start-up; tests that reset the process state call Install() themselves.
#pragma once

namespace PlatformHookup {
void Install();
}
