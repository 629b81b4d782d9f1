#pragma once
// The viewer control: pages of a rendered report with paging, zoom, a group
// tree that jumps to the group's page, printing, and its own exports (PDF,
// CSV, text).
#include "platform/report/Render.h"

#include <QPrinter>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QScrollArea;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QAction;

namespace orl::report {

class PageWidget;

class ReportViewPane : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewPane(QWidget *parent = nullptr);

    void setDocument(Document doc);
    const Document &document() const { return doc_; }

    void setDisplayGroupTree(bool on);
    void setEnableGroupTree(bool on);
    bool groupTreeShown() const;
    bool groupTreeEnabled() const;

    void ViewReport() { showPage(0); }
    void Zoom(int percent);
    int zoom() const { return zoom_; }
    int currentPage() const { return page_; }
    void showPage(int page);

    // Prints through the program's printer (the one chosen last, else the
    // default); no dialog.
    void PrintReport();

    // Where the pane's own export buttons ask for a file name: returns the
    // chosen path, empty when cancelled. Set by the window that holds the pane.
    std::function<QString(const QString &filter, const QString &suffix)> askFileName;
    // Reports an export failure (the window's error box).
    std::function<void(const std::exception &)> onError;

    QTreeWidget *groupTree() const { return tree_; }

private:
    void exportAs(const QString &kind);

    Document doc_;
    int page_ = 0;
    int zoom_ = 100;
    QToolBar *bar_ = nullptr;
    QLabel *pageLabel_ = nullptr;
    QComboBox *zoomBox_ = nullptr;
    QSplitter *split_ = nullptr;
    QTreeWidget *tree_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    PageWidget *pageWidget_ = nullptr;
};

// The printer this program prints on: chosen in the printer dialog, kept for
// the run without changing the desktop's default printer.
QString programPrinterName();
void setProgramPrinterName(const QString &name);
// Prints a document on the program's printer.
void printDocument(const Document &doc);

} // namespace orl::report
