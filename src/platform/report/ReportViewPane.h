#pragma once
// The viewer control: pages of a rendered report with paging, zoom, a group
// tree that jumps to the group's page, printing, and its own exports (PDF,
// CSV, text). A report given to it is laid out as the viewer shows it: the
// first page shows as soon as it is laid out and a long report goes on in
// slices between the window's events, with a progress bar and a Cancel.
#include "platform/report/Render.h"

#include <QPrinter>
#include <QWidget>
#include <exception>

class QTreeWidgetItem;
#include <functional>

class QComboBox;
class QLabel;
class QProgressBar;
class QTimer;
class QScrollArea;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QAction;

namespace orl::db { class Connection; }

namespace orl::report {

class PageWidget;
class Report;

class ReportViewPane : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewPane(QWidget *parent = nullptr);
    ~ReportViewPane() override;

    void setDocument(Document doc);
    // Lays the report out into the pane (the report is kept until its layout
    // is done). Returns once the first page is laid out; a failure there
    // reaches the caller, a later one `onLayoutError`.
    void setReport(std::shared_ptr<const Report> report, db::Connection &cn);
    // The document, laid out to its end first.
    const Document &document();
    // Lays out the rest now (the busy cursor shows).
    void finishLayout();
    // Ends the layout where it stands: the pages laid out stay.
    void cancelLayout();
    bool layingOut() const { return layout_ != nullptr; }
    // How long setReport lays out at once (once the first page is done)
    // before it goes on between the window's events.
    int firstSliceMs = 200;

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
    // Reports a failure of the layout after the first page (the layout has
    // stopped).
    std::function<void(std::exception_ptr)> onLayoutError;

    QTreeWidget *groupTree() const { return tree_; }

    QProgressBar *progressBar() const { return progress_; }

private:
    class ViewSink;
    void exportAs(const QString &kind);
    void addGroup(const GroupNode &node);
    void layoutSlice();
    void layoutDone();
    void updateLabel();

    Document doc_;
    std::shared_ptr<const Report> report_;
    std::unique_ptr<ViewSink> sink_;
    std::unique_ptr<Layout> layout_;
    std::vector<QTreeWidgetItem *> parents_;
    QTimer *slices_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QAction *cancel_ = nullptr;
    QAction *progressAction_ = nullptr;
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
