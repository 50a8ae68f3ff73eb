#pragma once

#include <string>
#include <vector>

#include "sim/GameLayout.h"
#include "sim/ParkModel.h"

namespace vextor::sim {

// The game's ride type names (types 0..84); empty for any other type.
std::string RideTypeName(int type);
// The class a ride type belongs to (only the low 8 bits count).
layout::RideClass RideClassOf(int type);

// The operating mode texts (modes 0..32) as the edition's data holds them, one after another.
const std::vector<std::string>& ModeTexts(Edition edition);
// The ride music style names, in the edition's order; the English editions end with the two
// custom music names whose slots the trainer renames.
const std::vector<std::string>& MusicStyleTexts(Edition edition);

}  // namespace vextor::sim
