// One entry of the search's open list: an item and its priority.
#pragma once

namespace Toolbox {

template <class T> struct Tuple {
    T item{};
    float priority = 0;
};

} // namespace Toolbox
