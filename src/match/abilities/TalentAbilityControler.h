// The talent router: applies one talent id to a character when the talent counts in the current mode.
#pragma once

class RoleController;

class TalentAbilityControler {
public:
    /// Applies talent `id` when its mode list holds the current mode + 1: as its component (8013, 8025,
    /// 8031, 8037, 8901, 8906, and any target 5), a permanent role buff (target 1) or a permanent room
    /// buff (targets 3, 4, 6). Throws std::runtime_error for an id without a row or a broken mode list.
    static void Add(RoleController* role, int id);
    /// Adds "Talent" + id to the role's skill holder and initialises it; logs when no component results.
    static void AddTalentAbility(RoleController* role, int id);
};
