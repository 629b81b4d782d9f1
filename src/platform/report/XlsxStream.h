#pragma once
// A workbook of one sheet written row by row straight into its file. It holds
// the parts libxlsxwriter writes in its constant-memory mode, byte for byte
// the same XML (texts inline, formats numbered as the cells first show them),
// but the sheet is made and compressed in one pass as its rows come: the
// library prints every cell into a temporary file, reads it back into a zip
// of its own at its default compression, which a long report then copies
// again to the chosen name.
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orl::report {

class XlsxStream {
public:
    // The bounds of a sheet: a cell beyond them, or a text longer than a
    // cell holds, is left out, as the library leaves it out.
    static constexpr std::uint32_t kRows = 1048576;
    static constexpr std::uint32_t kColumns = 16384;
    static constexpr std::size_t kTextChars = 32767;

    struct Cell {
        enum Kind : std::uint8_t { Number, Text } kind = Number;
        std::uint32_t column = 0;
        int style = -1;               // from style(); -1 is the default format
        double number = 0;
        const char *utf8 = nullptr;   // a text, not necessarily ended by a NUL
        std::size_t size = 0;
    };

    // Written to `path` through FileWriter: whole, or not at all.
    explicit XlsxStream(const QString &path);
    ~XlsxStream();
    XlsxStream(const XlsxStream &) = delete;
    XlsxStream &operator=(const XlsxStream &) = delete;

    // A cell format by its number format and weight; -1 for the default one.
    int style(const std::string &numFormat, bool bold);

    // Whether a text is one the sheet keeps (not empty, not too long).
    static bool keeps(const char *utf8, std::size_t size);
    // The spreadsheet's day number of a date and time.
    static double dayNumber(int year, int month, int day, int hour, int minute, double second);

    // Before the first row: the sheet's used range (rows and columns from 0;
    // none when `used` is false) and each column's width in characters, at
    // least one (< 0: the default).
    void begin(bool used, std::uint32_t firstRow, std::uint32_t firstColumn, std::uint32_t lastRow,
               std::uint32_t lastColumn, const std::vector<int> &widths);
    // One row's cells, in any order: the last of a column is kept. Rows come
    // in increasing order.
    void row(std::uint32_t row, std::vector<Cell> &cells);
    // The rest of the parts, then the file takes its name.
    void finish();

private:
    class Zip;
    void cell(const Cell &c);
    std::string stylesXml() const;

    struct Style {
        std::string numFormat;
        bool bold;
        int xf = -1;   // its place among the cell formats, once a cell showed it
    };
    QString path_;
    std::unique_ptr<Zip> zip_;
    std::vector<Style> styles_;
    std::vector<int> shown_;   // the styles in the order cells first showed them
    bool anyRow_ = false;
    std::uint32_t row_ = 0;
};

} // namespace orl::report
