#pragma once

#include <QDialog>
#include <map>
#include <set>
#include <vector>

#include "fw/Dialog.h"
#include "fw/qt/DialogUnits.h"

namespace vextor::fw::qt {

// A Qt dialog built from a dialog's template. The dialog object owns the state and the
// behaviour of its controls; this window only shows that state and reports what the user does.
class DialogWindow : public QDialog {
    Q_OBJECT
public:
    explicit DialogWindow(Dialog& dialog, QWidget* parent = nullptr);
    ~DialogWindow() override;

    // Initialises the dialog and runs it modally until it ends; gives its result.
    int Run();
    // Initialises the dialog and shows the window without waiting (for tests and for Run).
    void Start();

    // The widget of each template control, in template order.
    const std::vector<QWidget*>& ControlWidgets() const { return m_widgets; }
    // The widget of control `id`, or nullptr.
    QWidget* ControlWidget(int id) const;
    // The area the controls sit in: the dialog's client area in the template's sense.
    QWidget* ClientArea() const { return m_client; }
    const DialogBaseUnits& BaseUnits() const { return m_units; }
    // Shows the state changes that are still waiting to be shown.
    void FlushState();

protected:
    void reject() override;  // Escape and the close box
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter presses the focused push button, else the default one, else is the dialog's OK,
    // as on the platform.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildControls();
    QWidget* MakeControl(const ControlTemplate& control);
    void ConnectUser(const ControlTemplate& control, QWidget* widget);
    void Mirror(int id);
    void MarkDirty(int id);
    // After each user action: re-show the buttons' checks (the dialog decides them) and close
    // the window when the dialog ended.
    void AfterUserAction(int id);
    void OnEnded(int result);
    // Arrow keys on a radio button move to the next or previous button of its group and
    // choose it, as in the platform's automatic groups.
    bool StepRadio(int id, int delta);

    Dialog& m_dialog;
    QFont m_font;
    DialogBaseUnits m_units;
    int m_frameWidth = 0;
    QWidget* m_client = nullptr;
    std::vector<QWidget*> m_widgets;
    std::map<int, QWidget*> m_byId;
    std::set<int> m_dirty;
    bool m_flushQueued = false;
    bool m_mirroring = false;
    bool m_running = false;
    // What the user just typed into a combo's edit field, while the dialog answers it.
    struct Typed {
        int id = 0;
        QString text;
    };
    Typed m_typed;
};

}  // namespace vextor::fw::qt
