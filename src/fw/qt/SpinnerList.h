#pragma once

#include <QFrame>
#include <QStringList>
#include <QToolButton>

namespace vextor::fw::qt {

// A list one row high that shows the row at its top and scrolls by its up and down arrows (and
// the wheel and arrow keys). It only asks to scroll; the owner decides and sets the top row.
class SpinnerList : public QFrame {
    Q_OBJECT
public:
    explicit SpinnerList(QWidget* parent);

    void SetRows(const QStringList& rows);
    const QStringList& Rows() const { return m_rows; }
    void SetTopRow(int row);
    int TopRow() const { return m_topRow; }
    void SetSelection(int row);
    void SetItemHeight(int height);
    // The text of the row that shows, empty when the list is empty.
    QString VisibleText() const;

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

signals:
    // The user asked for `topRow` at the top (always within the rows).
    void scrollRequested(int topRow);
    // The user clicked the row that shows.
    void rowClicked(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Step(int delta);
    QRect TextRect() const;
    void UpdateArrows();

    QStringList m_rows;
    int m_topRow = 0;
    int m_selection = -1;
    int m_itemHeight = 0;
    QToolButton* m_up;
    QToolButton* m_down;
};

}  // namespace vextor::fw::qt
