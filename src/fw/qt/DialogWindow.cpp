/*
 * Shows a dialog object as a Qt window and passes changes both ways between them. The constructor
 * builds one widget per template control and connects its signals; Start attaches the listeners
 * and copies the initial state over. Later a state change marks an identifier dirty, and
 * FlushState brings the dirty controls' widgets up to date through Mirror. User input goes to the
 * dialog first, then AfterUserAction copies the answer back at once, so the widget ends up with
 * what the dialog decided. While FlushState copies, m_mirroring is set, and the handlers that test
 * it drop the signals the copying causes.
 */
#include "fw/qt/DialogWindow.h"

#include <qdrawutil.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>

#include "fw/qt/SpinnerList.h"
#include "fw/qt/StaticControls.h"

namespace vextor::fw::qt {

namespace {

// The platform's dialog frame of a pop-up without a title bar.
constexpr int kPopupFrameWidth = 3;
// An edit field without a limit of its own holds as much as the toolkit allows.
constexpr int kUnlimitedEditLength = 32767;
// A drop-down combo box's closed height is its font's height plus its edit field's borders.
constexpr int kComboFieldExtra = 8;

// The dialog's strings are taken as UTF-8, which is what fromStdString decodes.
QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}

QStringList ToQt(const std::vector<std::string>& rows) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(rows.size()));
    for (const std::string& row : rows) {
        list.append(QString::fromStdString(row));
    }
    return list;
}

// A caption as Qt's buttons and group boxes take it: '&' marks the mnemonic unless the control
// shows it as it is.
QString Caption(const std::string& text, std::uint32_t style) {
    QString caption = QString::fromStdString(text);
    // Doubling keeps the character literal: "A & B" becomes "A && B", which Qt draws as "A & B"
    // without a mnemonic.
    if (style & kNoPrefix) {
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    }
    return caption;
}

// The kinds that carry a check mark. Push buttons are not among them, so Mirror sets no check on
// those.
bool IsButtonKind(ControlKind kind) {
    return kind == ControlKind::CheckBox || kind == ControlKind::RadioButton;
}

// Refills only when the rows differ, because clearing also drops the current row. The counts are
// compared first, so the loop stays within both lists.
void SetRows(QComboBox* combo, const QStringList& rows) {
    bool same = combo->count() == rows.size();
    for (int i = 0; same && i < rows.size(); ++i) {
        same = combo->itemText(i) == rows[i];
    }
    if (!same) {
        combo->clear();
        combo->addItems(rows);
    }
}

// The same comparison for a list. item(i) is used without a null check, which holds because the
// counts are equal by then.
void SetRows(QListWidget* list, const QStringList& rows) {
    bool same = list->count() == rows.size();
    for (int i = 0; same && i < rows.size(); ++i) {
        same = list->item(i)->text() == rows[i];
    }
    if (!same) {
        list->clear();
        list->addItems(rows);
    }
}

}  // namespace

// m_units is computed from m_font, so m_font has to stay declared before it. The dialog is held by
// reference and must outlive the window, whose destructor still calls it.
DialogWindow::DialogWindow(Dialog& dialog, QWidget* parent)
    : QDialog(parent),
      m_dialog(dialog),
      m_font(DialogFont(dialog.Template())),
      m_units(BaseUnitsFor(dialog.Template(), m_font)) {
    const DialogTemplate& t = dialog.Template();
    setFont(m_font);
    setWindowTitle(ToQt(t.caption));
    Qt::WindowFlags flags = Qt::Dialog;
    // CustomizeWindowHint turns off the default title bar buttons, so the close button appears
    // only when the template asks for it.
    if (t.titleBar) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
        if (t.closeBox) {
            flags |= Qt::WindowCloseButtonHint;
        }
    } else {
        flags |= Qt::FramelessWindowHint;
        m_frameWidth = kPopupFrameWidth;
    }
    setWindowFlags(flags);

    // The template's size is that of the client area, and the frame is added around it: a client
    // of 200 by 100 pixels with a frame of 3 gives a window of 206 by 106, with the client at (3,
    // 3).
    QSize client(DluToPixelsX(t.rect.width, m_units), DluToPixelsY(t.rect.height, m_units));
    m_client = new QWidget(this);
    m_client->setGeometry(QRect(QPoint(m_frameWidth, m_frameWidth), client));
    setFixedSize(client + QSize(2 * m_frameWidth, 2 * m_frameWidth));
    BuildControls();
}

// Both listeners capture this window, so they must be gone before it is.
DialogWindow::~DialogWindow() {
    m_dialog.SetStateListener(nullptr);
    m_dialog.SetEndListener(nullptr);
}

QWidget* DialogWindow::ControlWidget(int id) const {
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

void DialogWindow::BuildControls() {
    for (const ControlTemplate& control : m_dialog.Template().controls) {
        QWidget* widget = MakeControl(control);
        m_widgets.push_back(widget);
        // Controls with kIdStatic share that value and cannot be looked up; they are reachable
        // only through m_widgets. For a repeated identifier emplace keeps the first widget.
        if (control.id != kIdStatic) {
            m_byId.emplace(control.id, widget);
        }
        widget->setEnabled((control.style & kDisabled) == 0);
        // Connected last, so nothing that MakeControl sets on the widget is reported as a user
        // action.
        ConnectUser(control, widget);
    }
}

// Creates the widget as a child of m_client, which owns it. Each control kind needs a case that
// sets the widget, since it is used unchecked after the switch.
QWidget* DialogWindow::MakeControl(const ControlTemplate& control) {
    QRect rect = DluToPixels(control.rect, m_units);
    QString text = Caption(control.text, control.style);
    QWidget* widget = nullptr;
    switch (control.kind) {
        case ControlKind::CheckBox:
            widget = new QCheckBox(text, m_client);
            break;
        case ControlKind::RadioButton: {
            auto* radio = new QRadioButton(text, m_client);
            // The dialog object decides which button of a group is checked.
            radio->setAutoExclusive(false);
            // Arrow keys then reach eventFilter before the button handles them, and StepRadio can
            // move within the dialog's own group.
            radio->installEventFilter(this);
            widget = radio;
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::DefPushButton: {
            auto* button = new QPushButton(text, m_client);
            // Only the template's default button is the default; Enter is handled below as
            // the platform does (the focused button, else the default one, else OK).
            button->setAutoDefault(false);
            button->setDefault(control.kind == ControlKind::DefPushButton);
            widget = button;
            break;
        }
        case ControlKind::GroupBox:
            widget = new QGroupBox(text, m_client);
            break;
        case ControlKind::Label: {
            auto* label = new StaticText(control, m_client);
            // The dialog is told by identifier which control is painting, so a label without one
            // gets no hook.
            if (control.id != kIdStatic) {
                int id = control.id;
                label->SetPaintHook([this, id, label](ControlPaint& paint) {
                    m_dialog.OnControlPaint(id, paint);
                    // The paint handler may have asked for clicks.
                    if (const ControlState* state = m_dialog.FindControl(id)) {
                        label->SetNotify((state->style & kNotify) != 0);
                    }
                });
            }
            widget = label;
            break;
        }
        case ControlKind::Icon: {
            auto* icon = new StaticIcon(control, m_client);
            // The platform sizes an icon control to its picture.
            if (icon->HasPicture()) {
                rect.setSize(icon->PictureSize());
            }
            widget = icon;
            break;
        }
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(ToQt(control.text), m_client);
            // The star in the pattern lets the field be emptied again. The validator restricts
            // what the user enters, not the text Mirror sets.
            if (control.style & kNumber) {
                edit->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9]*")), edit));
            }
            edit->setReadOnly((control.style & kReadOnly) != 0);
            widget = edit;
            break;
        }
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(m_client);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            // Typing must give exactly what was typed; the dialog does its own prefix search.
            combo->setCompleter(nullptr);
            combo->setDuplicatesEnabled(true);
            // The template's height is that of the dropped list.
            int closed = std::min(rect.height(), m_units.charHeight + kComboFieldExtra);
            int rowHeight = std::max(1, m_units.charHeight);
            combo->setMaxVisibleItems(std::max(1, (rect.height() - closed) / rowHeight));
            rect.setHeight(closed);
            widget = combo;
            break;
        }
        case ControlKind::ListBox: {
            auto* list = new QListWidget(m_client);
            // Scrolling by item makes the scroll bar's value a row index, the unit that
            // UserScrolled and the state's topRow are exchanged in.
            list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            list->setVerticalScrollBarPolicy((control.style & kVScroll) ? Qt::ScrollBarAsNeeded
                                                                        : Qt::ScrollBarAlwaysOff);
            list->setUniformItemSizes(true);
            widget = list;
            break;
        }
        case ControlKind::SpinnerList:
            widget = new SpinnerList(m_client);
            break;
    }
    // Applied after the switch because the icon and combo box cases change the rectangle.
    widget->setGeometry(rect);
    return widget;
}

// The handlers keep the identifier by value, tell the dialog what happened and then call
// AfterUserAction, in that order, so that the copy back shows the dialog's answer.
void DialogWindow::ConnectUser(const ControlTemplate& control, QWidget* widget) {
    int id = control.id;
    if (id == kIdStatic) {
        return;  // a control without an identifier reports nothing
    }
    switch (control.kind) {
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
            // The clicked signal comes from a press or click(), not from the setChecked call in
            // Mirror.
            connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this,
                    [this, id] {
                        if (!m_mirroring) {
                            m_dialog.UserClicked(id);
                            AfterUserAction(id);
                        }
                    });
            break;
        case ControlKind::Label:
            // Only a notifying static emits clicks; whether it notifies may change while it runs.
            connect(static_cast<StaticText*>(widget), &StaticText::clicked, this, [this, id] {
                m_dialog.UserClicked(id);
                AfterUserAction(id);
            });
            break;
        case ControlKind::Edit:
            // textEdited is emitted for the user's edits only; setText does not raise it.
            connect(static_cast<QLineEdit*>(widget), &QLineEdit::textEdited, this,
                    [this, id](const QString& text) {
                        if (!m_mirroring) {
                            m_dialog.UserEditedText(id, text.toStdString());
                            AfterUserAction(id);
                        }
                    });
            break;
        case ControlKind::ComboBox: {
            auto* combo = static_cast<QComboBox*>(widget);
            connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                    [this, id](const QString& text) {
                        if (!m_mirroring) {
                            // Set before the dialog is told, because AfterUserAction runs Mirror,
                            // which reads it to select the completed part. Cleared afterwards, so
                            // a later change by the program is not taken for typing.
                            m_typed = {id, text};
                            m_dialog.UserEditedText(id, text.toStdString());
                            AfterUserAction(id);
                            m_typed = {};
                        }
                    });
            connect(combo, &QComboBox::currentIndexChanged, this, [this, id](int row) {
                // Row -1 means that nothing is current, as after a clear, and is not reported as a
                // choice.
                if (!m_mirroring && row >= 0) {
                    m_dialog.UserSelected(id, row);
                    AfterUserAction(id);
                }
            });
            break;
        }
        case ControlKind::ListBox: {
            auto* list = static_cast<QListWidget*>(widget);
            connect(list, &QListWidget::currentRowChanged, this, [this, id](int row) {
                if (!m_mirroring && row >= 0) {
                    m_dialog.UserSelected(id, row);
                    AfterUserAction(id);
                }
            });
            connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this,
                    [this, id](int top) {
                        if (!m_mirroring) {
                            m_dialog.UserScrolled(id, top);
                            AfterUserAction(id);
                        }
                    });
            break;
        }
        case ControlKind::SpinnerList: {
            auto* spinner = static_cast<SpinnerList*>(widget);
            connect(spinner, &SpinnerList::scrollRequested, this, [this, id](int top) {
                m_dialog.UserScrolled(id, top);
                AfterUserAction(id);
            });
            connect(spinner, &SpinnerList::rowClicked, this, [this, id](int row) {
                m_dialog.UserSelected(id, row);
                AfterUserAction(id);
            });
            break;
        }
        case ControlKind::GroupBox:
        case ControlKind::Icon:
            break;
    }
}

// Copies one control's state to its widget. It has to run with m_mirroring set, as FlushState
// does, or setCurrentRow and the like would be reported to the dialog as user actions.
void DialogWindow::Mirror(int id) {
    const ControlState* state = m_dialog.FindControl(id);
    QWidget* widget = ControlWidget(id);
    // An identifier may have no widget: reject and Enter pass kIdCancel and kIdOk whether or not
    // the template has such a control.
    if (!state || !widget) {
        return;
    }
    QString text = ToQt(state->text);
    QString caption = Caption(state->text, state->style);
    widget->setEnabled(state->enabled);
    switch (state->kind) {
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::PushButton:
        case ControlKind::DefPushButton: {
            auto* button = static_cast<QAbstractButton*>(widget);
            if (button->text() != caption) {
                button->setText(caption);
            }
            if (IsButtonKind(state->kind)) {
                // A radio button can be unchecked here only because MakeControl turned
                // autoExclusive off; Qt refuses to uncheck the checked button of an exclusive
                // group. Any check value other than 0 shows as checked.
                button->setChecked(state->check != 0);
            }
            break;
        }
        case ControlKind::GroupBox:
            static_cast<QGroupBox*>(widget)->setTitle(caption);
            break;
        case ControlKind::Label: {
            auto* label = static_cast<StaticText*>(widget);
            label->SetText(text);
            label->SetNotify((state->style & kNotify) != 0);
            label->update();  // the paint hook may answer differently now
            break;
        }
        case ControlKind::Icon:
            widget->update();
            break;
        case ControlKind::Edit: {
            auto* edit = static_cast<QLineEdit*>(widget);
            // The limit goes in before the text, since a longer new text would be cut to the old
            // limit.
            edit->setMaxLength(state->textLimit > 0 ? state->textLimit : kUnlimitedEditLength);
            // Setting equal text would still move the cursor to the end, which would disturb a
            // user typing in the middle.
            if (edit->text() != text) {
                edit->setText(text);
            }
            break;
        }
        case ControlKind::ComboBox: {
            auto* combo = static_cast<QComboBox*>(widget);
            // Rows come before the selection, which is an index into them. Qt makes row 0 current
            // when an empty combo box is filled, so the index is compared only afterwards.
            SetRows(combo, ToQt(state->rows));
            if (combo->currentIndex() != state->selection) {
                combo->setCurrentIndex(state->selection);
                // As on the platform, a row chosen by the program shows selected in the field,
                // so the next keystroke replaces it.
                combo->lineEdit()->selectAll();
            }
            if (state->textLimit > 0) {
                combo->lineEdit()->setMaxLength(state->textLimit);
            }
            // Comes after the row is chosen, because choosing one writes its text into the field,
            // while the dialog's text need not match a row.
            if (combo->currentText() != text) {
                combo->setEditText(text);
            }
            // A row found from what the user is typing: the typed letters stay, the rest of
            // the row shows selected, so the next letter extends the search.
            if (m_typed.id == id && !m_typed.text.isEmpty() && text.size() > m_typed.text.size() &&
                text.startsWith(m_typed.text, Qt::CaseInsensitive)) {
                // The negative length selects backwards from the end and leaves the cursor after
                // the typed part. For "ab" typed and "Abbey" found this is setSelection(5, -3),
                // which selects "bey".
                combo->lineEdit()->setSelection(
                    static_cast<int>(text.size()),
                    static_cast<int>(m_typed.text.size() - text.size()));
            }
            break;
        }
        case ControlKind::ListBox: {
            auto* list = static_cast<QListWidget*>(widget);
            SetRows(list, ToQt(state->rows));
            // Repeated on each pass, because a refill creates items without a size hint and the
            // height can change while the rows stay the same.
            if (state->itemHeight > 0) {
                for (int i = 0; i < list->count(); ++i) {
                    list->item(i)->setSizeHint(QSize(0, state->itemHeight));
                }
            }
            if (list->currentRow() != state->selection) {
                list->setCurrentRow(state->selection);
            }
            // Set after the current row, since making a row current can scroll the list.
            list->verticalScrollBar()->setValue(state->topRow);
            break;
        }
        case ControlKind::SpinnerList: {
            auto* spinner = static_cast<SpinnerList*>(widget);
            spinner->SetRows(ToQt(state->rows));
            spinner->SetItemHeight(state->itemHeight);
            spinner->SetTopRow(state->topRow);
            spinner->SetSelection(state->selection);
            break;
        }
    }
}

void DialogWindow::MarkDirty(int id) {
    m_dirty.insert(id);
    if (!m_flushQueued) {
        m_flushQueued = true;
        // Many changes come in a row (a list filled row by row): show them once.
        QMetaObject::invokeMethod(this, &DialogWindow::FlushState, Qt::QueuedConnection);
    }
}

// Also called directly, ahead of a queued call. The queued one then finds an empty set and does
// nothing.
void DialogWindow::FlushState() {
    m_flushQueued = false;
    std::set<int> dirty;
    // Taking the set first keeps the loop's set unchanged; identifiers marked while mirroring
    // collect in m_dirty for the next flush.
    dirty.swap(m_dirty);
    // The old value is restored so that a nested call does not end the mirroring of the outer one.
    bool wasMirroring = m_mirroring;
    m_mirroring = true;
    for (int id : dirty) {
        Mirror(id);
    }
    m_mirroring = wasMirroring;
}

void DialogWindow::AfterUserAction(int id) {
    // The widget may have changed itself (a check box toggles on a click); the dialog's state is
    // what counts, including when it refused the action.
    m_dirty.insert(id);
    // Choosing one radio button can uncheck another, and Qt does not do that here, so the checks
    // of all identified check boxes and radio buttons are shown again.
    for (const ControlTemplate& control : m_dialog.Template().controls) {
        if (control.id != kIdStatic && IsButtonKind(control.kind)) {
            m_dirty.insert(control.id);
        }
    }
    // Flushed now instead of through the queue, because the combo box handler clears m_typed as
    // soon as this returns.
    FlushState();
}

// Inside exec the modal loop must be left with done; otherwise hiding is enough. Neither passes
// through reject, so ending the dialog does not trigger OnCancel.
void DialogWindow::OnEnded(int result) {
    if (m_running) {
        done(result);
    } else {
        hide();
    }
}

void DialogWindow::Start() {
    // The listeners are attached before OnInitDialog, so that an end requested during
    // initialisation reaches OnEnded.
    m_dialog.SetStateListener([this](int id) { MarkDirty(id); });
    m_dialog.SetEndListener([this](int result) { OnEnded(result); });
    m_dialog.OnInitDialog();
    // Each control is copied once, whether or not OnInitDialog touched it, because the widgets so
    // far show only the template's values.
    for (int id : m_dialog.ControlIds()) {
        m_dirty.insert(id);
    }
    FlushState();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

int DialogWindow::Run() {
    Start();
    // The dialog may end during initialisation. Entering exec then would wait for an end that has
    // already been reported.
    if (m_dialog.IsEnded()) {
        return m_dialog.Result();
    }
    m_running = true;
    exec();
    // Cleared before the EndDialog call below, so an end reported from there hides the window
    // instead of calling done on a loop that has already returned.
    m_running = false;
    if (!m_dialog.IsEnded()) {
        // The run was cut short (the program is ending): the dialog counts as cancelled.
        m_dialog.EndDialog(kIdCancel);
    }
    return m_dialog.Result();
}

// Does not call QDialog::reject: the dialog decides what cancelling does, and the window closes
// only once the dialog ends.
void DialogWindow::reject() {
    m_dialog.OnCancel();
    AfterUserAction(kIdCancel);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* radio = qobject_cast<QRadioButton*>(watched);
        int key = static_cast<QKeyEvent*>(event)->key();
        int delta = (key == Qt::Key_Down || key == Qt::Key_Right) ? 1
                    : (key == Qt::Key_Up || key == Qt::Key_Left)  ? -1
                                                                  : 0;
        if (radio && delta != 0) {
            // Finds the identifier by widget. A radio button without one is not in the map, and
            // its key takes the normal route.
            for (const auto& [id, widget] : m_byId) {
                if (widget == radio) {
                    return StepRadio(id, delta);
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Enter without modifiers is handled here and not passed to QDialog, which has its own rule for
// default buttons.
void DialogWindow::keyPressEvent(QKeyEvent* event) {
    bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || event->modifiers() != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget());
        focused && focused->isEnabled()) {
        // click() emits clicked, so the dialog hears of it through the same handler as for the
        // mouse.
        focused->click();
        return;
    }
    const QList<QPushButton*> buttons = m_client->findChildren<QPushButton*>();
    auto byDefault =
        std::find_if(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->isDefault(); });
    if (byDefault != buttons.end()) {
        // A disabled default button still uses up the key: nothing happens, and OnOK is not called
        // in its place.
        if ((*byDefault)->isEnabled()) {
            (*byDefault)->click();
        }
        return;
    }
    m_dialog.OnOK();
    AfterUserAction(kIdOk);
}

// The result tells eventFilter whether the key is used up. An identifier outside its own group
// gives false and leaves the key to the button.
bool DialogWindow::StepRadio(int id, int delta) {
    std::vector<int> group = m_dialog.RadioGroupOf(id);
    auto at = std::find(group.begin(), group.end(), id);
    if (at == group.end()) {
        return false;
    }
    int count = static_cast<int>(group.size());
    int index = static_cast<int>(at - group.begin());
    // The next enabled button, wrapping round the group.
    for (int step = 1; step < count; ++step) {
        // Adding count before the second remainder handles negative values: in a group of 3, going
        // back from index 0 gives (-1 % 3 + 3) % 3 = 2, the last button.
        int next = group[((index + delta * step) % count + count) % count];
        QWidget* widget = ControlWidget(next);
        if (widget && widget->isEnabled()) {
            widget->setFocus(Qt::TabFocusReason);
            // Reported as a click, since moving the focus alone tells the dialog nothing.
            m_dialog.UserClicked(next);
            AfterUserAction(next);
            return true;
        }
    }
    // With no other enabled button the choice stays, but the key is still used up so that the
    // focus does not leave the group.
    return true;
}

void DialogWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // Only the window without a title bar has a frame width. The raised panel shows because the
    // client area starts inside that border.
    if (m_frameWidth > 0) {
        QPainter painter(this);
        qDrawWinPanel(&painter, rect(), palette(), false);
    }
}

}  // namespace vextor::fw::qt
