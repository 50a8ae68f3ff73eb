#pragma once

#include <cstdint>

namespace vextor {

// Special build mode's mark: the park-relative address of the element that ended the map
// element list when Begin Special Build Mode ran; 0 = not begun. It lives for the whole run.
extern std::uint32_t g_buildMark;

// Forgets the mark: the elements it pointed at belong to a game that is gone. Called after
// every discovery of a game.
void ClearBuildMark();

}  // namespace vextor
