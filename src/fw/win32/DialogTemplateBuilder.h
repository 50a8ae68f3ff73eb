#pragma once

#include <cstdint>
#include <vector>

#include "fw/Resources.h"

namespace vextor::fw::win32 {

// The platform's predefined window classes, by atom, as a dialog item names them.
enum class ItemClass : std::uint16_t {
    Button = 0x0080,
    Edit = 0x0081,
    Static = 0x0082,
    ListBox = 0x0083,
    ComboBox = 0x0085,
};

ItemClass ItemClassOf(ControlKind kind);
// Window styles of the dialog and of one control, from the template's flags.
std::uint32_t DialogStyleOf(const DialogTemplate& dialogTemplate);
std::uint32_t ControlStyleOf(const ControlTemplate& control);
// The identifier a dialog item carries: controls without one share the platform's -1 (0xFFFF).
std::uint16_t ItemIdOf(int id);

// An in-memory DLGTEMPLATE for CreateDialogIndirectParam / DialogBoxIndirectParam: the dialog
// in dialog units with its font, then each control, DWORD aligned. Held in 32-bit words so the
// block is aligned as the platform requires.
std::vector<std::uint32_t> BuildDialogTemplate(const DialogTemplate& dialogTemplate);

}  // namespace vextor::fw::win32
