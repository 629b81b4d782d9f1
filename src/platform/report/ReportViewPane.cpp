/*
 * Shows a report's pages in a widget and keeps laying the report out while the user already reads
 * it. setReport builds a Layout that writes through a ViewSink into doc_ and the group tree, works
 * until a first page exists, then leaves the rest to a zero-interval timer that calls layoutSlice.
 * A non-null layout_ means the layout is still under way; layoutDone ends it after success, cancel
 * or a later failure. Printing and exporting go through document(), which completes the layout
 * first, so they get the whole report and not just the pages so far.
 */
#include "platform/report/ReportViewPane.h"
#include "platform/base/AppError.h"
#include "platform/forms/Hourglass.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orl::report {

namespace {
// One string for the whole program, handed out by reference so that the setter and printDocument
// share it. Empty means no printer was chosen and the default one is used.
QString &printerName()
{
    static QString name;
    return name;
}
} // namespace

QString programPrinterName()
{
    return printerName();
}

void setProgramPrinterName(const QString &name)
{
    printerName() = name;
}

void printDocument(const Document &doc)
{
    // Starts on the default printer; a chosen name replaces it below.
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName().isEmpty())
        printer.setPrinterName(printerName());
    // Coordinates then start at the paper's edge instead of the printer's printable area.
    printer.setFullPage(true);
    // Tested after the name is set, so that it is the chosen printer that is checked.
    if (!printer.isValid())
        throw AppError(kOwnFirstNumber, QStringLiteral("Orlanbrooke.Report"),
                       QStringLiteral("No printer is installed."));
    doc.print(printer);
}

// Draws one page of the pane's document on a grey ground. The pane sets doc, page and zoom
// directly, and must then resize and update the widget itself.
class PageWidget : public QWidget {
public:
    // paintEvent fills the whole rectangle, so Qt need not clear the background first, which
    // avoids flicker.
    explicit PageWidget(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    const Document *doc = nullptr;
    int page = 0;
    int zoom = 100;

    QSize pageSize() const
    {
        if (!doc)
            return {0, 0};
        // 100 percent is the page at the screen's real size.
        const double pxPerMm = logicalDpiX() / 25.4 * zoom / 100.0;
        // At 96 dpi and 100 percent a 210 mm page is 210 * 96 / 25.4 = 793 pixels wide, cut to
        // whole pixels; at 50 percent it is 396.
        return {int(doc->pageWidth * pxPerMm), int(doc->pageHeight * pxPerMm)};
    }
    // The 24 pixels are the 12 pixel margin that paintEvent leaves on both sides; the two must
    // change together.
    QSize sizeHint() const override { return pageSize() + QSize(24, 24); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        if (!doc || doc->pageCount() == 0)
            return;
        const QSize s = pageSize();
        // Centred when the widget is wider than the page, but never closer than 12 pixels to the
        // left edge: a 793 pixel page in a 1000 pixel widget starts at 103.
        const QRectF target(std::max(12, (width() - s.width()) / 2), 12, s.width(), s.height());
        // The shadow is drawn first, so that the page covers all but its right and lower rims.
        p.fillRect(target.translated(3, 3), QColor(70, 70, 70));
        doc->paintPage(p, page, target);
    }
};

ReportViewPane::ReportViewPane(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CRViewer1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new QToolBar(this);
    layout->addWidget(bar_);

    auto add = [&](const QString &name, const QString &text, auto fn) {
        QAction *a = bar_->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    // An exception must not leave a slot into Qt's event loop, so a failed print ends here and
    // goes to onError when the window has set it.
    add(QStringLiteral("actPrint"), tr("Print"), [this] {
        try {
            PrintReport();
        } catch (const std::exception &e) {
            if (onError)
                onError(e);
        }
    });
    bar_->addSeparator();
    // The paging buttons pass page numbers unchecked, even -1 for the last page of an empty
    // document, because showPage clamps them.
    add(QStringLiteral("actFirst"), tr("|<"), [this] { showPage(0); });
    add(QStringLiteral("actPrev"), tr("<"), [this] { showPage(page_ - 1); });
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lblPage"));
    pageLabel_->setMinimumWidth(90);
    pageLabel_->setAlignment(Qt::AlignCenter);
    bar_->addWidget(pageLabel_);
    add(QStringLiteral("actNext"), tr(">"), [this] { showPage(page_ + 1); });
    add(QStringLiteral("actLast"), tr(">|"), [this] { showPage(doc_.pageCount() - 1); });
    bar_->addSeparator();
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("cboZoom"));
    for (int z : {25, 50, 75, 100, 125, 150, 200, 400})
        zoomBox_->addItem(QStringLiteral("%1%").arg(z), z);
    bar_->addWidget(zoomBox_);
    // activated comes from the user's choice alone, so the setCurrentIndex call in Zoom does not
    // lead back here.
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) { Zoom(zoomBox_->itemData(i).toInt()); });
    bar_->addSeparator();
    add(QStringLiteral("actExportPdf"), tr("PDF"), [this] { exportAs(QStringLiteral("pdf")); });
    add(QStringLiteral("actExportCsv"), tr("CSV"), [this] { exportAs(QStringLiteral("csv")); });
    add(QStringLiteral("actExportText"), tr("Text"), [this] { exportAs(QStringLiteral("txt")); });
    bar_->addSeparator();
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("prgLayout"));
    progress_->setMaximumWidth(200);
    // A widget in a toolbar is shown and hidden through its action, hence the action is kept
    // beside the progress bar.
    progressAction_ = bar_->addWidget(progress_);
    progressAction_->setVisible(false);
    cancel_ = add(QStringLiteral("actCancel"), tr("Cancel"), [this] { cancelLayout(); });
    cancel_->setVisible(false);
    slices_ = new QTimer(this);
    // An interval of 0 fires as soon as the window's waiting events are handled, so slices
    // alternate with painting and clicks.
    slices_->setInterval(0);
    connect(slices_, &QTimer::timeout, this, [this] { layoutSlice(); });

    split_ = new QSplitter(this);
    tree_ = new QTreeWidget(split_);
    tree_->setObjectName(QStringLiteral("GroupTree"));
    tree_->setHeaderHidden(true);
    // The item carries its group's page number, counted from 0, in UserRole; addGroup and
    // setDocument put it there.
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int) {
        if (item)
            showPage(item->data(0, Qt::UserRole).toInt());
    });
    scroll_ = new QScrollArea(split_);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pageWidget_ = new PageWidget(scroll_);
    pageWidget_->doc = &doc_;
    scroll_->setWidget(pageWidget_);
    split_->addWidget(tree_);
    split_->addWidget(scroll_);
    split_->setStretchFactor(1, 1);
    split_->setSizes({200, 800});
    layout->addWidget(split_, 1);
}

// Defined here because the header only declares ViewSink, and deleting the unique_ptr's object
// needs the full class.
ReportViewPane::~ReportViewPane() = default;

// Pages and group nodes go into the pane's document as they are laid out.
class ReportViewPane::ViewSink : public DocumentSink {
public:
    ViewSink(Document &doc, ReportViewPane &pane) : DocumentSink(doc), pane_(pane) {}
    // Called during layout, so the tree grows together with the pages.
    void group(const GroupNode &node) override
    {
        DocumentSink::group(node);
        pane_.addGroup(node);
    }

private:
    ReportViewPane &pane_;
};

// parents_ holds the latest item of each level on the current path. Cutting it to g.level entries
// leaves the parent last: after levels 0, 1, 1 a new level 1 node keeps one entry and hangs under
// the level 0 item. If a level was skipped, resize pads with null and the node goes to the top of
// the tree.
void ReportViewPane::addGroup(const GroupNode &g)
{
    parents_.resize(size_t(g.level));
    QTreeWidgetItem *item = parents_.empty() || !parents_.back() ? new QTreeWidgetItem(tree_)
                                                                 : new QTreeWidgetItem(parents_.back());
    item->setText(0, g.text);
    item->setData(0, Qt::UserRole, g.page);
    item->setExpanded(true);
    parents_.push_back(item);
}

void ReportViewPane::setReport(std::shared_ptr<const Report> report, db::Connection &cn)
{
    slices_->stop();
    // The layout goes before the sink, because it was built on a reference to it.
    layout_.reset();
    sink_.reset();
    tree_->clear();
    parents_.clear();
    doc_ = Document();
    doc_.pageWidth = report->page().pageWidth();
    doc_.pageHeight = report->page().pageHeight();
    doc_.landscape = report->page().landscape;
    // Keeps the report alive for layout_, which works on *report_ after this method has returned.
    // The connection is not owned here, so the caller has to keep it until layingOut() is false.
    report_ = std::move(report);
    page_ = 0;
    sink_ = std::make_unique<ViewSink>(doc_, *this);
    layout_ = std::make_unique<Layout>(*report_, cn, *sink_);
    // Laid out here until the first page is done and a moment has passed;
    // most reports are done by then.
    QElapsedTimer clock;
    clock.start();
    try {
        // Both conditions must hold to leave early: a first page that takes longer than
        // firstSliceMs is still finished here.
        while (layout_->advance(1))
            if (doc_.pageCount() > 0 && clock.elapsed() >= firstSliceMs)
                break;
    } catch (...) {
        // Nothing is left to resume after a failure here, and the caller gets the exception
        // instead of onLayoutError.
        layout_.reset();
        sink_.reset();
        report_.reset();
        throw;
    }
    if (layout_->done()) {
        layoutDone();
        return;
    }
    const qint64 rows = layout_->countRows();
    // A range of 0 to 0 turns the bar into a busy indicator when no row count is known. Larger
    // counts are capped, as the bar counts in int.
    progress_->setRange(0, rows > 0 ? int(std::min<qint64>(rows, INT_MAX)) : 0);
    progress_->setValue(int(std::min<qint64>(layout_->rowsRead(), progress_->maximum())));
    progressAction_->setVisible(true);
    cancel_->setVisible(true);
    showPage(0);
    slices_->start();
}

void ReportViewPane::layoutSlice()
{
    if (!layout_) {
        slices_->stop();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    try {
        // About 40 ms of work per slice, then control returns to the event loop so that the window
        // keeps answering.
        while (layout_->advance(1))
            if (clock.elapsed() >= 40)
                break;
    } catch (...) {
        // The exception is held first and reported last: by the time onLayoutError runs, the timer
        // is stopped and the pane shows the pages it has, so the handler may open a dialog or
        // start another report.
        const std::exception_ptr e = std::current_exception();
        layout_->stop();
        layoutDone();
        if (onLayoutError)
            onLayoutError(e);
        return;
    }
    if (layout_->done()) {
        layoutDone();
        return;
    }
    if (progress_->maximum() > 0)
        progress_->setValue(int(std::min<qint64>(layout_->rowsRead(), progress_->maximum())));
    updateLabel();
}

void ReportViewPane::layoutDone()
{
    slices_->stop();
    // The sink is finished while it still exists, also after a cancel or an error, so the partial
    // document is closed in the same way.
    if (sink_)
        sink_->finish();
    layout_.reset();
    sink_.reset();
    report_.reset();
    progressAction_->setVisible(false);
    cancel_->setVisible(false);
    // Stays on the page the user is reading. It comes after layout_ is cleared, so the label loses
    // its plus sign.
    showPage(page_);
}

// Runs the remaining layout in one go. A failure is thrown to the caller and does not reach
// onLayoutError, so print and export report it through their own handlers.
void ReportViewPane::finishLayout()
{
    if (!layout_)
        return;
    try {
        const orl::forms::Hourglass hourglass;
        layout_->run();
    } catch (...) {
        layout_->stop();
        layoutDone();
        throw;
    }
    layoutDone();
}

void ReportViewPane::cancelLayout()
{
    if (!layout_)
        return;
    layout_->stop();
    layoutDone();
}

// Returns the pane's own document, not a copy; the next setReport or setDocument replaces its
// contents.
const Document &ReportViewPane::document()
{
    finishLayout();
    return doc_;
}

void ReportViewPane::setDocument(Document doc)
{
    // A running layout writes into doc_ through the sink, so it is dropped before doc_ is
    // replaced.
    slices_->stop();
    layout_.reset();
    sink_.reset();
    report_.reset();
    parents_.clear();
    doc_ = std::move(doc);
    tree_->clear();
    std::vector<QTreeWidgetItem *> parents;
    // A finished document brings its group nodes with it, so the tree is built at once by the
    // parent rule of addGroup, with a local path in place of parents_.
    for (const GroupNode &g : doc_.groupTree) {
        parents.resize(size_t(g.level));
        QTreeWidgetItem *item = parents.empty() || !parents.back() ? new QTreeWidgetItem(tree_)
                                                                   : new QTreeWidgetItem(parents.back());
        item->setText(0, g.text);
        item->setData(0, Qt::UserRole, g.page);
        parents.push_back(item);
    }
    tree_->expandAll();
    showPage(0);
}

void ReportViewPane::setDisplayGroupTree(bool on)
{
    tree_->setVisible(on);
}

void ReportViewPane::setEnableGroupTree(bool on)
{
    tree_->setEnabled(on);
}

bool ReportViewPane::groupTreeShown() const
{
    // isHidden tells the tree's own setting, even while the window around it is not shown yet.
    return !tree_->isHidden();
}

bool ReportViewPane::groupTreeEnabled() const
{
    return tree_->isEnabled();
}

void ReportViewPane::Zoom(int percent)
{
    zoom_ = std::clamp(percent, 10, 800);
    // A zoom that is not in the list, such as 110, gives -1 and leaves the box as it was.
    const int i = zoomBox_->findData(zoom_);
    if (i >= 0)
        zoomBox_->setCurrentIndex(i);
    pageWidget_->zoom = zoom_;
    // sizeHint depends on the zoom, so the zoom is set first.
    pageWidget_->resize(pageWidget_->sizeHint());
    pageWidget_->update();
}

void ReportViewPane::showPage(int page)
{
    // Clamps to the pages laid out so far: with 5 pages, 9 becomes 4, and an empty document gives
    // 0.
    page_ = std::clamp(page, 0, std::max(0, doc_.pageCount() - 1));
    pageWidget_->page = page_;
    updateLabel();
    pageWidget_->resize(pageWidget_->sizeHint());
    pageWidget_->update();
}

void ReportViewPane::updateLabel()
{
    const QString text = tr("Page %1 of %2").arg(doc_.pageCount() ? page_ + 1 : 0).arg(doc_.pageCount());
    // While the rest is laid out, the count is the pages so far.
    pageLabel_->setText(layout_ ? text + u'+' : text);
}

void ReportViewPane::PrintReport()
{
    printDocument(document());
}

void ReportViewPane::exportAs(const QString &kind)
{
    // Without a window to ask for the file name the export buttons do nothing.
    if (!askFileName)
        return;
    const QString filter = kind == u"pdf"   ? tr("PDF Files (*.pdf)")
                           : kind == u"csv" ? tr("Comma Separated Values (*.csv)")
                                            : tr("Text Files (*.txt)");
    // Asked before document() is called, so a cancelled dialog does not force the rest of the
    // layout.
    const QString path = askFileName(filter, kind);
    if (path.isEmpty())
        return;
    try {
        // Inside the try because completing the layout can fail too; that failure is reported like
        // one of the export itself.
        const Document &doc = document();
        if (kind == u"pdf")
            exportPdf(doc, path);
        else if (kind == u"csv")
            exportCsv(doc, path);
        else
            exportText(doc, path);
    } catch (const std::exception &e) {
        if (onError)
            onError(e);
    }
}

} // namespace orl::report
