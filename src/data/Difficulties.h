// Difficulty tiers of the multi-level stages, as the stage rows number them.
#pragma once

enum class Difficulties { Normal = 1, Difficult = 2, Painful = 3, Extreme = 4, Desperate = 5 };
