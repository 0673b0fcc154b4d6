// The skill-building part of a room buff: a talent's additions to one skill building's level values.
// Made from a talent row by the room buffs; applied by BuildingData::AddSkillBuildBuff.
#pragma once

struct SkillBuildBuff {
    int targetId = 0; // the skill building it aims at
    int max = 0;
    float prob = 0;
    float healthDamage = 0;
    float dizziness = 0;
    float attackSpeedTime = 0;
    float duration = 0;
};
