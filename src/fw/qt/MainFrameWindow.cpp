#include "fw/qt/MainFrameWindow.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMenuBar>
#include <QProxyStyle>
#include <QWindow>

#include "fw/ResourceFiles.h"
#include "fw/qt/DialogUnits.h"
#include "fw/qt/StaticControls.h"

namespace vextor::fw::qt {

namespace {

constexpr int kMenuBarItemPadding = 5;

Qt::WindowFlags FlagsOf(const FrameWindow::Style& style) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (style.caption) {
        flags |= Qt::WindowTitleHint;
    }
    if (style.systemMenu) {
        // The system menu brings the close box with it.
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (style.minimizeBox) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (style.maximizeBox) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

QIcon FrameIcon(const std::string& resource) {
    QIcon icon;
    if (resource.empty()) {
        return icon;
    }
    // The large picture and the small one, as the icon resource holds them.
    for (const std::string& name : {resource + ".png", resource + "-16.png"}) {
        std::string path = FindResourceFile(name);
        if (!path.empty()) {
            icon.addFile(QString::fromStdString(path));
        }
    }
    return icon;
}

// Menu bar items as narrow as the platform's: the text and a few pixels each side.
class CompactMenuBarStyle : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize base = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_MenuBarItem) {
            base.setWidth(size.width() + 2 * kMenuBarItemPadding);
        }
        return base;
    }
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_MenuBarItemSpacing || metric == PM_MenuBarHMargin) {
            return 0;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QFont MenuFont() {
    return DialogFont(DialogTemplate{});
}

}  // namespace

bool QtPaintContext::StretchBitmap(const std::string& bitmapResource, PixelRect source,
                                   PixelRect target) {
    QPixmap pixmap = LoadResourcePixmap(bitmapResource);
    if (pixmap.isNull()) {
        return false;
    }
    // A plain copy: no smoothing, as a stretched block copy does.
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.drawPixmap(QRect(target.x, target.y, target.width, target.height), pixmap,
                         QRect(source.x, source.y, source.width, source.height));
    return true;
}

FrameViewWidget::FrameViewWidget(FrameWindow& frame, QWidget* parent)
    : QWidget(parent), m_frame(frame) {}

void FrameViewWidget::paintEvent(QPaintEvent*) {
    if (!m_frame.view) {
        return;
    }
    QPainter painter(this);
    QtPaintContext context(painter);
    m_frame.view->OnPaint(context);
}

MainFrameWindow::MainFrameWindow(FrameWindow& frame, App* app)
    : QMainWindow(nullptr, FlagsOf(frame.style)),
      m_frame(frame),
      m_app(app),
      m_view(new FrameViewWidget(frame, this)) {
    setWindowTitle(QString::fromStdString(frame.caption));
    setWindowIcon(FrameIcon(frame.iconResource));
    setCentralWidget(m_view);
    if (frame.menu) {
        QMenuBar* bar = menuBar();
        // The platform's menu font is the small dialog font; with it the whole bar fits across
        // the narrow window.
        bar->setFont(MenuFont());
        auto* compact = new CompactMenuBarStyle;
        compact->setParent(bar);
        bar->setStyle(compact);
        for (const MenuItem& item : frame.menu->bar) {
            if (item.kind != MenuItem::Kind::Submenu) {
                continue;  // the bar holds only submenus
            }
            QMenu* menu = bar->addMenu(QString::fromStdString(item.caption));
            menu->setFont(bar->font());
            FillMenu(menu, item.children);
            // An open menu is a modal loop: no timed task runs meanwhile.
            connect(menu, &QMenu::aboutToShow, this,
                    [this, menu] { m_openMenus[menu] = std::make_unique<ModalLoopScope>(); });
            connect(menu, &QMenu::aboutToHide, this, [this, menu] { m_openMenus.erase(menu); });
        }
    }
    m_target =
        QRect(frame.geometry.x, frame.geometry.y, frame.geometry.width, frame.geometry.height);
    ApplyGeometry();
    if (!frame.style.sizingBorder) {
        setFixedSize(size());
    }
}

MainFrameWindow::~MainFrameWindow() = default;

void MainFrameWindow::FillMenu(QMenu* menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        switch (item.kind) {
            case MenuItem::Kind::Separator:
                menu->addSeparator();
                break;
            case MenuItem::Kind::Submenu: {
                QMenu* submenu = menu->addMenu(QString::fromStdString(item.caption));
                submenu->setFont(menu->font());
                FillMenu(submenu, item.children);
            } break;
            case MenuItem::Kind::Command: {
                QAction* action = menu->addAction(QString::fromStdString(item.caption));
                action->setData(item.id);
                int id = item.id;
                connect(action, &QAction::triggered, this, [this, id] {
                    // The command runs once the menu has closed.
                    QMetaObject::invokeMethod(
                        this,
                        [this, id] {
                            if (m_app) {
                                m_app->DispatchCommand(id);
                            }
                        },
                        Qt::QueuedConnection);
                });
                break;
            }
        }
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenuState(menu); });
}

void MainFrameWindow::UpdateMenuState(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->menu()) {
            continue;
        }
        CommandUI ui(action->data().toInt());
        if (m_app) {
            m_app->UpdateCommandUI(ui);
        } else {
            ui.Enable(false);
        }
        if (ui.Check()) {
            // Only a checked item shows a mark; an unchecked one looks like a plain item.
            action->setCheckable(*ui.Check());
            action->setChecked(*ui.Check());
        }
        if (ui.Text()) {
            action->setText(QString::fromStdString(*ui.Text()));
        }
        if (ui.Enabled()) {
            action->setEnabled(*ui.Enabled());
        }
    }
}

void MainFrameWindow::ApplyGeometry() {
    if (m_target.width() <= 0 || m_target.height() <= 0) {
        return;
    }
    // The frame asks for the whole window; the window system adds its frame outside the client
    // area, so the client gets what is left once the frame's size is known.
    QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    m_appliedMargins = margins;
    resize(std::max(1, m_target.width() - margins.left() - margins.right()),
           std::max(1, m_target.height() - margins.top() - margins.bottom()));
    move(m_target.topLeft());
}

bool MainFrameWindow::event(QEvent* event) {
    bool handled = QMainWindow::event(event);
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WinIdChange:
            // The window manager's frame becomes known some time after the window shows.
            if (isVisible() && windowHandle() &&
                windowHandle()->frameMargins() != m_appliedMargins && !isMinimized()) {
                ApplyGeometry();
            }
            break;
        default:
            break;
    }
    return handled;
}

void MainFrameWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

}  // namespace vextor::fw::qt
