/*
 * Plays the user in a matrix case and prepares the game that the cases start from. RunModal drives
 * a dialog without a screen: it initialises it, fills the fields as the field set says, presses a
 * button and makes sure the dialog ends. MessageBox answers at once and logs each box with the
 * write count and action number at that moment, which lets the test tell what was written after a
 * failure. TheMatrixGame finds the addresses once, and later calls return the same image and
 * table.
 */
#include "MatrixWorld.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <set>

#include "fw/UiHost.h"
#include "gamelink/Discovery.h"
#include "gamelink/GameProcess.h"
#include "sim/HostMemory.h"

namespace vextor::testing {

namespace {
// A command that shows more boxes than this in one case is looping on a box.
constexpr std::size_t kBoxLimit = 500;
// Text typed into every edit field by the high-edge set when the field has no limit.
constexpr std::size_t kUnlimitedEditText = 300;
}  // namespace

const char* FieldSetName(FieldSet set) {
    switch (set) {
        case FieldSet::Defaults:
            return "defaults";
        case FieldSet::LowEdges:
            return "low edges";
        case FieldSet::HighEdges:
            return "high edges";
        case FieldSet::Junk:
            return "junk";
        case FieldSet::Cancel:
            return "cancel";
    }
    return "?";
}

fw::MsgResult MatrixUi::MessageBox(std::string_view text, std::string_view caption,
                                   fw::MsgIcon /*icon*/, fw::MsgButtons buttons) {
    const bool question = buttons == fw::MsgButtons::OkCancel;
    // The number of actions started so far serves as the action index: 0 is the command itself,
    // before any dialog action. The entry of ActionStarts at that index is then where the box's
    // action ended, so a box logged at 3 writes whose action ended at 4 was followed by one write.
    m_seen.push_back({std::string(caption), std::string(text), m_host.WriteCount(), question,
                      m_actionStarts.size()});
    if (m_seen.size() > kBoxLimit) {
        std::fprintf(stderr, "fault matrix: more than %zu boxes in one case, the last \"%s\"\n",
                     kBoxLimit, std::string(caption).c_str());
        std::_Exit(3);
    }
    return question && m_set == FieldSet::Cancel ? fw::MsgResult::Cancel : fw::MsgResult::Ok;
}

// Gives each enabled control the input its field set calls for; Defaults changes nothing. Controls
// are looked up one at a time because input to an earlier one may disable a later one or end the
// dialog.
void MatrixUi::Fill(fw::Dialog& dialog) {
    std::set<int> groupsDone;
    for (int id : dialog.ControlIds()) {
        const fw::ControlState* c = dialog.FindControl(id);
        if (!c || !c->enabled || dialog.IsEnded()) {
            continue;
        }
        // An empty list gives -1, which the lastRow >= 0 tests below use to skip selecting a row.
        const int lastRow = static_cast<int>(c->rows.size()) - 1;
        switch (c->kind) {
            case fw::ControlKind::Edit: {
                const std::size_t limit =
                    c->textLimit > 0 ? static_cast<std::size_t>(c->textLimit) : kUnlimitedEditText;
                if (m_set == FieldSet::LowEdges) {
                    dialog.UserEditedText(id, "");
                } else if (m_set == FieldSet::HighEdges) {
                    // A limit of 5 gives "99999", the largest number that fits the field.
                    dialog.UserEditedText(id, std::string(limit, '9'));
                } else if (m_set == FieldSet::Junk) {
                    // One below the smallest 32-bit integer, then a letter, a control byte and a
                    // byte that is never valid in UTF-8. A short limit keeps only the front: 4
                    // leaves "-214".
                    dialog.UserEditedText(id, std::string("-2147483649x\x01\xff").substr(0, limit));
                }
                break;
            }
            case fw::ControlKind::CheckBox:
                // A click toggles the box, so the edge sets click only when it is not yet in the
                // wanted state, while Junk flips it either way.
                if ((m_set == FieldSet::LowEdges && c->check) ||
                    (m_set == FieldSet::HighEdges && !c->check) || m_set == FieldSet::Junk) {
                    dialog.UserClicked(id);
                }
                break;
            case fw::ControlKind::RadioButton: {
                const std::vector<int> group = dialog.RadioGroupOf(id);
                // Each member of a group leads here, but only the first gets past the insert, so a
                // group is clicked once. For members 10, 11 and 12, the low set picks 10, the high
                // set 12 and Junk 11.
                if (group.empty() || !groupsDone.insert(group.front()).second) {
                    break;
                }
                if (m_set == FieldSet::LowEdges) {
                    dialog.UserClicked(group.front());
                } else if (m_set == FieldSet::HighEdges) {
                    dialog.UserClicked(group.back());
                } else if (m_set == FieldSet::Junk) {
                    dialog.UserClicked(group[group.size() / 2]);
                }
                break;
            }
            case fw::ControlKind::ComboBox:
                if (m_set == FieldSet::Junk) {
                    dialog.UserEditedText(id, "zz");
                    break;
                }
                [[fallthrough]];
            case fw::ControlKind::ListBox:
                if (lastRow >= 0 && m_set == FieldSet::LowEdges) {
                    dialog.UserSelected(id, 0);
                } else if (lastRow >= 0 && m_set == FieldSet::HighEdges) {
                    dialog.UserSelected(id, lastRow);
                }
                break;
            case fw::ControlKind::SpinnerList:
                if (lastRow >= 0 && m_set == FieldSet::LowEdges) {
                    dialog.UserScrolled(id, 0);
                } else if (lastRow >= 0 && m_set == FieldSet::HighEdges) {
                    dialog.UserScrolled(id, lastRow);
                } else if (m_set == FieldSet::Junk) {
                    dialog.UserScrolled(id, lastRow + 5);  // past the end, as a stuck arrow might
                }
                break;
            default:
                break;
        }
    }
}

int MatrixUi::RunModal(fw::Dialog& dialog) {
    ++m_dialogs;
    fw::ModalLoopScope modal;
    dialog.OnInitDialog();
    // Initialisation may already end the dialog, in which case no user action is recorded.
    if (dialog.IsEnded()) {
        return dialog.Result();
    }
    // Filling the fields and pressing a button are the user's own acts: each may meet the game
    // and warn once, like a command chosen from the menu.
    BeginAction();
    if (m_set == FieldSet::Cancel) {
        dialog.UserClicked(fw::kIdCancel);
    } else {
        Fill(dialog);
        int press = fw::kIdOk;
        if (!dialog.FindControl(fw::kIdOk)) {
            // A dialog whose default button has an identifier of its own.
            for (const fw::ControlTemplate& t : dialog.Template().controls) {
                // Takes the first push button of either kind in template order; if there is none,
                // press stays kIdOk.
                if (t.kind == fw::ControlKind::DefPushButton ||
                    t.kind == fw::ControlKind::PushButton) {
                    press = t.id;
                    break;
                }
            }
        }
        if (!dialog.IsEnded()) {
            // Pressing counts apart from filling, so a failure box during each is not taken for
            // two failures of one action.
            BeginAction();
            dialog.UserClicked(press);
        }
    }
    if (!dialog.IsEnded()) {
        // The dialog refused its fields (or the game was not reached): the user gives up.
        dialog.EndDialog(fw::kIdCancel);
    }
    return dialog.Result();
}

const MatrixGame& TheMatrixGame() {
    static const MatrixGame game = [] {
        MatrixGame built;
        built.image = sim::BuildGameImage({});
        MemoryProcessHost host;
        fw::HeadlessUiHost ui(true);
        sim::LoadGameImage(host, built.image);
        ProcessHost* previousHost = SetCurrentProcessHost(&host);
        fw::UiHost* previousUi = fw::SetUi(&ui);
        // Discovery works through the current host, so the loaded image and the host must be in
        // place before it runs.
        ResetAddressTable();
        DiscoverAddresses();
        built.table = g_addressTable;
        ResetAddressTable();
        // Rebuilt in place while the local host still exists, so that the shared accessor carries
        // no connection to it into the cases.
        g_game.~CGameProcess();
        new (&g_game) CGameProcess();
        // Both hosts are locals of this lambda, so the earlier pointers must be back before it
        // returns.
        fw::SetUi(previousUi);
        SetCurrentProcessHost(previousHost);
        return built;
    }();
    return game;
}

}  // namespace vextor::testing
