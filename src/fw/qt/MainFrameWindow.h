#pragma once

#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QRect>
#include <map>
#include <memory>

#include "fw/App.h"
#include "fw/FrameWindow.h"
#include "fw/UiHost.h"

namespace vextor::fw::qt {

// Drawing for a view's paint handler, on a Qt painter.
class QtPaintContext : public PaintContext {
public:
    explicit QtPaintContext(QPainter& painter) : m_painter(painter) {}
    bool StretchBitmap(const std::string& bitmapResource, PixelRect source,
                       PixelRect target) override;

private:
    QPainter& m_painter;
};

// The client area below the menu bar; its frame's view paints it.
class FrameViewWidget : public QWidget {
    Q_OBJECT
public:
    FrameViewWidget(FrameWindow& frame, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FrameWindow& m_frame;
};

// The main window of a frame: caption, icon, menu bar (its items routed to the application's
// command map) and the view.
class MainFrameWindow : public QMainWindow {
    Q_OBJECT
public:
    // `app` may be null (no commands, every item grayed).
    MainFrameWindow(FrameWindow& frame, App* app);
    ~MainFrameWindow() override;

    FrameViewWidget* View() const { return m_view; }
    // The whole window's rectangle that the frame asks for.
    QRect TargetGeometry() const { return m_target; }

signals:
    // The user closed the window (or Close was called).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void FillMenu(QMenu* menu, const std::vector<MenuItem>& items);
    void UpdateMenuState(QMenu* menu);
    void ApplyGeometry();

    FrameWindow& m_frame;
    App* m_app;
    FrameViewWidget* m_view;
    QRect m_target;
    QMargins m_appliedMargins;
    std::map<QMenu*, std::unique_ptr<ModalLoopScope>> m_openMenus;
};

}  // namespace vextor::fw::qt
