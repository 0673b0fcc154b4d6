// A plain record of a building's name, costs, prerequisite and income.
#pragma once

#include <string>

struct BuildingStruct {
    int id = 0;
    std::string name;
    int costGold = 0, costPower = 0, need = 0, addGold = 0, addPower = 0;

    BuildingStruct(int id, std::string name, int costGold, int costPower, int need, int addGold, int addPower)
        : id(id), name(std::move(name)), costGold(costGold), costPower(costPower), need(need),
          addGold(addGold), addPower(addPower) {}
};
