#pragma once
// A rendered report: pages of positioned elements in millimetres, the group
// tree, and the rows of cells the spreadsheet and CSV exports write. Painting
// works on any device (screen, printer, PDF).
//
// The layout reads the rows of the source one by one and hands on each page
// when it is full and each export row when its band is placed (Layout and
// LayoutSink); Report::render collects them into a Document.
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace orl::db { class Connection; }

namespace orl::report {

class Report;

struct Element {
    enum Kind { Text, Line, Box } kind = Text;
    QRectF rect;                 // millimetres from the page's top-left corner
    QString text;
    QString family;
    double pointSize = 9;
    bool bold = false, italic = false;
    int align = 0;               // Qt::Alignment flags
    bool wrap = false;
    double penWidth = 0.2;       // millimetres, lines and boxes

    // Takes the text's look (font, alignment, wrapping) from another element
    // or from the template's object it shows.
    template <class Style>
    void setTextStyle(const Style &s)
    {
        family = s.family;
        pointSize = s.pointSize;
        bold = s.bold;
        italic = s.italic;
        align = s.align;
        wrap = s.wrap;
    }
};

struct Page {
    std::vector<Element> elements;
};

// One cell of the export grid: the typed value with its format, so that the
// spreadsheet keeps numbers, money and dates as such.
struct Cell {
    int column = 0;
    QVariant value;              // QString, double, Money, QDate, QDateTime (a
                                 // time read from the database's text is a UTC
                                 // QDateTime holding that wall-clock time)
    QString text;                // as shown
    QString format;              // "money", "number:2", "date:MM/dd/yyyy", ...
    bool bold = false;
};

struct GroupNode {
    int level = 0;
    QString text;
    int page = 0;                // where the group begins
};

// What an element shows for the page count ({pages}) until the count is known.
const QString &pageCountPlaceholder();
// Puts the page count in place of its placeholder.
void setPageCount(Page &page, int count);

class Document {
public:
    double pageWidth = 210, pageHeight = 297;   // millimetres
    bool landscape = false;
    std::vector<Page> pages;
    std::vector<GroupNode> groupTree;
    // One row per line of each band printed (the page header once, page
    // footers left out), cells ordered by column; the column of a cell is its left edge's position
    // among all the left edges of the template.
    std::vector<std::vector<Cell>> rows;

    int pageCount() const { return int(pages.size()); }
    // The text of a page, line by line from top to bottom, the elements of a
    // line joined by a blank in left-to-right order.
    QString pageText(int page) const;
    // Every page's text, pages separated by a form feed line.
    QString text() const;

    // Paints one page filling `target` (device pixels) of the painter. While
    // the page count is not known, {pages} shows the pages so far and "+".
    void paintPage(QPainter &painter, int page, const QRectF &target) const;
    // Prints every page (or pages from..to, 1-based, 0 for all) on a printer
    // or PDF writer whose page layout is set up here.
    void print(QPagedPaintDevice &device, int fromPage = 0, int toPage = 0) const;
};

// Paints pages one after the other on a printer or PDF writer, keeping the
// fonts it has set up. The first page sets the device's page layout.
class PagePrinter {
public:
    PagePrinter(QPagedPaintDevice &device, double pageWidth, double pageHeight, bool landscape);
    ~PagePrinter();
    void print(const Page &page);
    void end();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// A cell of an export row with the left edge its column comes from: a column
// is the rank of that edge (to half a millimetre) among the edges the whole
// report's rows use, which only the last row settles.
struct ExportCell {
    qint64 edge = 0;             // the left edge in half millimetres
    Cell cell;                   // its column not yet set
    // It shows a text: not a number, an amount or a date (a date that does
    // not read as one is a text), whether or not its value was kept.
    bool text = true;
};

// What a layout hands on as it goes.
class LayoutSink {
public:
    virtual ~LayoutSink() = default;
    // What the sink uses: a layout builds no elements for a sink without
    // pages, and no cells for one without rows.
    virtual bool wantsPages() const { return true; }
    virtual bool wantsRows() const { return true; }
    // A sink that writes the cells' texts alone gets no typed values
    // or formats with them: `ExportCell::text` says which are texts.
    virtual bool wantsValues() const { return true; }
    // A finished page: {pages} is still its placeholder.
    virtual void page(Page &&page) { (void)page; }
    // One export row, cells in the order of their columns.
    virtual void row(std::vector<ExportCell> &&cells) { (void)cells; }
    virtual void group(const GroupNode &node) { (void)node; }
};

// Lays a report out from its source's rows as they are read: the template is
// compiled once (objects, fonts, formats, columns), and only what the groups,
// totals and page numbers need is kept of the rows read.
class Layout {
public:
    Layout(const Report &report, db::Connection &cn, LayoutSink &sink);
    ~Layout();
    Layout(const Layout &) = delete;
    Layout &operator=(const Layout &) = delete;

    // Reads and lays out up to `rows` more rows of the report's source (the
    // sub-reports of a band are laid out whole with it); true while rows
    // remain.
    bool advance(int rows);
    // Lays out the rest.
    void run();
    // Ends the layout where it stands: the page begun is finished and handed
    // on, the rest is left out.
    void stop();
    bool done() const;

    // Pages begun so far (all of them once done).
    int pageCount() const;
    // Rows of the report's own source read so far.
    qint64 rowsRead() const;
    // Whether a page prints the page count ({pages}).
    bool printsPageCount() const;
    // The number of rows the source returns, by asking the database to count
    // them; -1 when it cannot tell.
    qint64 countRows() const;

    double pageWidth() const;
    double pageHeight() const;
    bool landscape() const;

private:
    class Engine;
    std::unique_ptr<Engine> d_;
};

// Collects what a layout hands on into a Document.
class DocumentSink : public LayoutSink {
public:
    explicit DocumentSink(Document &doc) : doc_(doc) {}
    void page(Page &&page) override;
    void row(std::vector<ExportCell> &&cells) override;
    void group(const GroupNode &node) override;
    // Puts in the page count and the columns of the rows.
    void finish();

private:
    Document &doc_;
    std::vector<std::vector<qint64>> edges_;
    std::vector<std::pair<int, int>> placeholders_;   // page, element
};

} // namespace orl::report
