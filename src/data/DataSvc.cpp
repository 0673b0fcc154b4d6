// The start-up step that fills the stage and skin indexes.
#include "data/DataSvc.h"

#include "data/LevelDataSvc.h"
#include "data/SkinDataSvc.h"

void DataSvc::Init() {
    LevelDataSvc::Instance().Init();
    SkinDataSvc::Instance().InitSkinData();
    SkinDataSvc::Instance().InitSkillData();
}
