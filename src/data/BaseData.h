// Base of the id-keyed records of the task rewards.
#pragma once

struct BaseData {
    int ID = 0;
};
