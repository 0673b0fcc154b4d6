// Five reward amounts by eCPM band, in the shape of RegionXEcpm without the country.
#pragma once

struct RewardNum {
    int vlow = 0, low = 0, normal = 0, high = 0, vhigh = 0;
    RewardNum(int vlow, int low, int normal, int high, int vhigh)
        : vlow(vlow), low(low), normal(normal), high(high), vhigh(vhigh) {}
};
