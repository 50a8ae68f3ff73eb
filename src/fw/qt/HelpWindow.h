#pragma once

#include <QString>
#include <QTextBrowser>

namespace vextor::fw::qt {

// The program's own help window: an HTML file in a text browser, for a desktop where no web
// browser can be started. Links within the file and to files beside it open in the window;
// links to the web go to the desktop's opener.
class HelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    HelpWindow();

    // Shows the file at `path` and brings the window to the front; false when the file cannot
    // be read.
    bool ShowFile(const QString& path);
};

}  // namespace vextor::fw::qt
