/*
 * Sets up a text browser as a top-level window and loads a local file into it after checking that
 * it can be read.
 */
#include "fw/qt/HelpWindow.h"

#include <QFileInfo>
#include <QUrl>

namespace vextor::fw::qt {

namespace {
constexpr char kTitle[] = "Vextor Trainer Help";
constexpr int kWidth = 720;
constexpr int kHeight = 640;
}  // namespace

HelpWindow::HelpWindow() {
    setWindowFlag(Qt::Window, true);
    setWindowTitle(QString::fromLatin1(kTitle));
    setOpenLinks(true);
    setOpenExternalLinks(true);
    resize(kWidth, kHeight);
}

bool HelpWindow::ShowFile(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
        return false;
    }
    // Set before the source, so that names relative to the file's folder can be found while it
    // loads.
    setSearchPaths({file.absolutePath()});
    setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    show();
    raise();
    activateWindow();
    return true;
}

}  // namespace vextor::fw::qt
