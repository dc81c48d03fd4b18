#pragma once
#include <vector>

namespace astravex {

// Objects that may be removed while their list is being walked carry a public
// `bool removed` flag: the walk marks them and skips marked ones for the rest of the
// walk, and this sweep erases them afterwards, so no walk needs its own copy of the list.
template <class T>
void sweep_removed(std::vector<T>& list) {
    std::erase_if(list, [](const T& item) { return item.removed; });
}

}  // namespace astravex
