/*
 * Draws a framed list that shows one row at a time beside an up and a down arrow. Arrow clicks,
 * wheel turns and the Up and Down keys meet in Step, which emits scrollRequested and leaves the
 * top row alone; the view moves once the owner answers with SetTopRow. A click on the row emits
 * rowClicked in the same way, without touching the selection. The arrows placed by resizeEvent
 * bound the area that painting and clicks use for the row.
 */
#include "fw/qt/SpinnerList.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QWheelEvent>

namespace vextor::fw::qt {

namespace {
constexpr int kTextIndent = 2;    // the platform's list rows start two pixels in
constexpr int kWheelNotch = 120;  // angle delta of one step of a mouse wheel
}  // namespace

SpinnerList::SpinnerList(QWidget* parent)
    : QFrame(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    for (QToolButton* arrow : {m_up, m_down}) {
        // Without focus of their own, the arrows leave the keyboard with the list after a click;
        // auto-repeat keeps stepping while one is held.
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setAutoRepeat(true);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { Step(-1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(+1); });
    UpdateArrows();
}

void SpinnerList::SetRows(const QStringList& rows) {
    if (rows != m_rows) {
        m_rows = rows;
        UpdateArrows();
        update();
    }
}

void SpinnerList::SetTopRow(int row) {
    if (row != m_topRow) {
        m_topRow = row;
        update();
    }
}

void SpinnerList::SetSelection(int row) {
    if (row != m_selection) {
        m_selection = row;
        update();
    }
}

void SpinnerList::SetItemHeight(int height) {
    if (height != m_itemHeight) {
        m_itemHeight = height;
        update();
    }
}

// The top row is not clamped when the rows change, so one past the end of a shorter list gives
// empty text here.
QString SpinnerList::VisibleText() const {
    return m_topRow >= 0 && m_topRow < m_rows.size() ? m_rows[m_topRow] : QString();
}

void SpinnerList::Step(int delta) {
    int wanted = m_topRow + delta;
    // With three rows and row 2 on top, a step of +1 gives 3 and emits nothing.
    if (wanted >= 0 && wanted < m_rows.size()) {
        emit scrollRequested(wanted);
    }
}

void SpinnerList::UpdateArrows() {
    // As the platform's list with an always-visible scroll bar: disabled when all rows show.
    bool scrollable = m_rows.size() > 1 && isEnabled();
    m_up->setEnabled(scrollable);
    m_down->setEnabled(scrollable);
}

QRect SpinnerList::TextRect() const {
    QRect area = contentsRect();
    // The text ends one pixel short of the up arrow, so this relies on resizeEvent having placed
    // it.
    area.setRight(m_up->geometry().left() - 1);
    if (m_itemHeight > 0 && m_itemHeight < area.height()) {
        area.setHeight(m_itemHeight);
    }
    return area;
}

void SpinnerList::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    QRect area = contentsRect();
    int arrowWidth =
        std::min(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), area.width() / 2);
    // In an area 21 high the up arrow gets 10 and the down arrow the other 11, so no gap is left.
    int upHeight = area.height() / 2;
    m_up->setGeometry(area.right() - arrowWidth + 1, area.top(), arrowWidth, upHeight);
    m_down->setGeometry(area.right() - arrowWidth + 1, area.top() + upHeight, arrowWidth,
                        area.height() - upHeight);
}

void SpinnerList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    QRect row = TextRect();
    QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    bool selected = m_selection >= 0 && m_selection == m_topRow;
    if (selected) {
        painter.fillRect(row, palette().color(group, QPalette::Highlight));
    }
    painter.setPen(palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(row.adjusted(kTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     VisibleText());
}

void SpinnerList::wheelEvent(QWheelEvent* event) {
    // Integer division drops part turns: 60 gives 0 and does nothing, while 240 gives 2 but still
    // moves a single row.
    int steps = event->angleDelta().y() / kWheelNotch;
    if (steps != 0) {
        Step(steps > 0 ? -1 : +1);
    }
    event->accept();
}

void SpinnerList::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
            Step(-1);
            break;
        case Qt::Key_Down:
            Step(+1);
            break;
        default:
            QFrame::keyPressEvent(event);
            return;
    }
    event->accept();
}

void SpinnerList::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && TextRect().contains(event->position().toPoint()) &&
        m_topRow < m_rows.size()) {
        setFocus(Qt::MouseFocusReason);
        emit rowClicked(m_topRow);
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void SpinnerList::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // UpdateArrows disables the buttons explicitly, so they would stay off after the list is
        // enabled again if this did not run.
        UpdateArrows();
    }
}

}  // namespace vextor::fw::qt
