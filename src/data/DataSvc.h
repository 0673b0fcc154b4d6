// Builds the stage and skin indexes once at start-up, after the record has been saved.
#pragma once

#include "framework/Singleton.h"

class DataSvc : public Singleton<DataSvc> {
public:
    /// LevelDataSvc::Init(), then SkinDataSvc::InitSkinData() and InitSkillData(). Running it again
    /// rebuilds the indexes from scratch.
    void Init();
};
