#pragma once

#include <cstdint>

#include "fw/Dialog.h"
#include "fw/Resources.h"

namespace vextor {

inline constexpr int IDD_ENTRY_FEE = 136;
inline constexpr int IDC_ENTRY_FEE = 1021;

// Dialog template 136.
const fw::DialogTemplate& EntryFeeTemplate();

// Set Park Entry Fee: one integer field; Modify writes it (tenths of a dollar, 0 to 10000) and
// closes, and stays open when the game cannot be reached, the field is not a number or the
// write is refused.
class CEntryFeeDlg : public fw::Dialog {
public:
    CEntryFeeDlg();

    std::int32_t m_nEntryFee = 0;

    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;
};

}  // namespace vextor
