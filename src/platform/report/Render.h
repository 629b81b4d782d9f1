#pragma once
// A rendered report: pages of positioned elements in millimetres, the group
// tree, and the rows of cells the spreadsheet and CSV exports write. Painting
// works on any device (screen, printer, PDF).
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace orl::report {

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
};

struct Page {
    std::vector<Element> elements;
};

// One cell of the export grid: the typed value with its format, so that the
// spreadsheet keeps numbers, money and dates as such.
struct Cell {
    int column = 0;
    QVariant value;              // QString, double, qint64, Money, QDate, QDateTime
    QString text;                // as shown
    QString format;              // "money", "number:2", "date:MM/dd/yyyy", ...
    bool bold = false;
};

struct GroupNode {
    int level = 0;
    QString text;
    int page = 0;                // where the group begins
};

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

    // Paints one page filling `target` (device pixels) of the painter.
    void paintPage(QPainter &painter, int page, const QRectF &target) const;
    // Prints every page (or pages from..to, 1-based, 0 for all) on a printer
    // or PDF writer whose page layout is set up here.
    void print(QPagedPaintDevice &device, int fromPage = 0, int toPage = 0) const;
};

} // namespace orl::report
