#pragma once
// The program's own PDF writer for report pages: texts in the standard PDF
// fonts (Helvetica, Times, Courier, in the Windows code page they share),
// lines and boxes, each page's content compressed and written as the page
// comes, so a long report is never held whole.
//
// The texts are fitted as the painter fits them on the screen (the same
// elisions, the same line breaks, the same baselines), measured with the
// report's own fonts; only the glyphs drawn are the standard fonts', placed
// by their widths in the alignment of their boxes.
#include "platform/report/Render.h"

#include <QString>
#include <memory>

class QIODevice;

namespace orl::report {

class PdfWriter {
public:
    // Pages of pageWidth x pageHeight millimetres, written to `out`; `path`
    // names the file in errors.
    PdfWriter(QIODevice &out, const QString &path, double pageWidth, double pageHeight);
    ~PdfWriter();
    PdfWriter(const PdfWriter &) = delete;
    PdfWriter &operator=(const PdfWriter &) = delete;

    // Whether every text of the page can be drawn in the standard fonts: a
    // character outside their code page (or a control character) cannot.
    static bool canWrite(const Page &page);

    // Writes one page. A text that still holds the page count's placeholder
    // is written by finish(), when the count is known, in its place among the
    // page's texts.
    void page(const Page &page);
    // The texts that waited for the page count, the page tree, the cross-
    // reference table: the file is complete.
    void finish(int pageCount);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace orl::report
