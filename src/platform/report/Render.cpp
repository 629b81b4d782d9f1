#include "platform/report/Render.h"
#include "platform/base/AppError.h"
#include "platform/base/Money.h"
#include "platform/db/Connection.h"
#include "platform/report/Format.h"
#include "platform/report/Report.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>

namespace orl::report {

namespace {

const QString kPagesToken = QStringLiteral("\x01PAGES\x01");

// The rows a band is evaluated against: the current row and the range its
// sums run over.
struct Scope {
    const db::Recordset *rs = nullptr;
    int row = -1;
    int from = 0, to = -1;
};

struct PendingCell {
    int row;
    double x;
    double y;
    Cell cell;
};

class Layouter {
public:
    Layouter(const Report &main, db::Connection &cn) : main_(main), cn_(cn) {}

    Document run()
    {
        const PageSetup &p = main_.page();
        doc_.pageWidth = p.pageWidth();
        doc_.pageHeight = p.pageHeight();
        doc_.landscape = p.landscape;
        for (const Section &s : main_.Sections())
            if (s.kind == SectionKind::PageFooter)
                footerHeight_ += s.height;
        runReport(main_, 0, true);
        if (doc_.pages.empty())
            newPage(Scope{});
        finishPage();
        for (Page &page : doc_.pages)
            for (Element &e : page.elements)
                e.text.replace(kPagesToken, QString::number(doc_.pages.size()));
        mapColumns();
        return std::move(doc_);
    }

private:
    db::Recordset query(const Report &r)
    {
        if (r.sources().empty())
            return {};
        const DataSource &s = r.sources().front();
        QVariantList values;
        for (const QString &name : s.bind)
            values << bindableValue(*r.parameter(name));
        if (!s.procedure.isEmpty())
            return cn_.Call(s.procedure, values);
        QString sql = s.query;
        for (int t : s.tables) {
            const DatabaseTable &table = r.Tables()[t];
            sql.replace(u'{' + table.Name + u'}', table.qualifiedName());
        }
        return cn_.Open(sql, values);
    }

    void runReport(const Report &r, double xOffset, bool isMain)
    {
        const db::Recordset rs = query(r);
        const int n = int(rs.rows().size());
        const Scope all{&rs, n > 0 ? 0 : -1, 0, n - 1};

        for (const Section &s : r.Sections())
            if (s.kind == SectionKind::ReportHeader)
                placeBand(r, s, all, xOffset);

        const std::vector<Group> &groups = r.groups();
        const int g = int(groups.size());
        std::vector<int> start(g, 0);
        auto key = [&](int row, int level) {
            const int c = rs.indexOf(groups[level].field);
            if (c < 0)
                throw AppError(kOwnFirstNumber, QStringLiteral("Orlanbrooke.Report"),
                               QStringLiteral("The report %1 groups on %2, which its source does not return")
                                   .arg(r.fileName(), groups[level].field));
            const QVariant &v = rs.rows()[row][c];
            return v.isNull() ? QString() : v.toString();
        };
        auto groupEnd = [&](int row, int level) {
            int end = row;
            while (end + 1 < n) {
                bool same = true;
                for (int l = 0; l <= level && same; ++l)
                    same = key(end + 1, l) == key(row, l);
                if (!same)
                    break;
                ++end;
            }
            return end;
        };
        auto closeLevels = [&](int downTo, int lastRow) {
            for (int l = g - 1; l >= downTo; --l)
                for (const Section &s : r.Sections())
                    if (s.kind == SectionKind::GroupFooter && s.group == l)
                        placeBand(r, s, Scope{&rs, lastRow, start[l], lastRow}, xOffset);
        };

        for (int i = 0; i < n; ++i) {
            int changed = g;
            if (i == 0) {
                changed = 0;
            } else {
                for (int l = 0; l < g; ++l)
                    if (key(i, l) != key(i - 1, l)) {
                        changed = l;
                        break;
                    }
                closeLevels(changed, i - 1);
            }
            for (int l = changed; l < g; ++l) {
                start[l] = i;
                if (groups[l].newPage && i > 0)
                    breakPending_ = true;
                const Scope sc{&rs, i, i, groupEnd(i, l)};
                lastBandPage_ = -1;
                for (const Section &s : r.Sections())
                    if (s.kind == SectionKind::GroupHeader && s.group == l)
                        placeBand(r, s, sc, xOffset);
                if (isMain) {
                    if (lastBandPage_ < 0) {
                        ensurePage(sc);
                        lastBandPage_ = int(doc_.pages.size()) - 1;
                    }
                    doc_.groupTree.push_back({l, expand(groups[l].treeText, sc, r), lastBandPage_});
                }
            }
            for (const Section &s : r.Sections())
                if (s.kind == SectionKind::Detail)
                    placeBand(r, s, Scope{&rs, i, i, i}, xOffset);
        }
        if (n > 0)
            closeLevels(0, n - 1);

        for (const Section &s : r.Sections())
            if (s.kind == SectionKind::ReportFooter)
                placeBand(r, s, Scope{&rs, n > 0 ? n - 1 : -1, 0, n - 1}, xOffset);
    }

    void ensurePage(const Scope &sc)
    {
        if (doc_.pages.empty())
            newPage(sc);
    }

    void newPage(const Scope &sc)
    {
        const PageSetup &p = main_.page();
        doc_.pages.emplace_back();
        y_ = p.top;
        for (const Section &s : main_.Sections())
            if (s.kind == SectionKind::PageHeader) {
                emitBand(main_, s, sc, 0, y_, doc_.pages.size() == 1);
                y_ += s.height;
            }
        bodyBottom_ = doc_.pageHeight - p.bottom - footerHeight_;
        bodyEmpty_ = true;
        lastScope_ = sc;
    }

    void finishPage()
    {
        if (doc_.pages.empty())
            return;
        double y = doc_.pageHeight - main_.page().bottom - footerHeight_;
        for (const Section &s : main_.Sections())
            if (s.kind == SectionKind::PageFooter) {
                emitBand(main_, s, lastScope_, 0, y, false);
                y += s.height;
            }
    }

    void placeBand(const Report &r, const Section &s, const Scope &sc, double xOffset)
    {
        if (doc_.pages.empty()) {
            newPage(sc);
        } else if (breakPending_ || (y_ + s.height > bodyBottom_ + 1e-6 && !bodyEmpty_)) {
            finishPage();
            newPage(sc);
        }
        breakPending_ = false;
        const double top = y_;
        emitBand(r, s, sc, xOffset, top, true);
        lastBandPage_ = int(doc_.pages.size()) - 1;
        lastScope_ = sc;
        bodyEmpty_ = false;
        // Sub-reports print where they stand in the band, one below the other
        // when the one before ran further down.
        double subEnd = top;
        const size_t bandPage = doc_.pages.size();
        for (const ReportObject &o : s.ReportObjects) {
            if (o.Kind != ObjectKind::Subreport || !o.subreport)
                continue;
            const QJsonObject &d = o.definition;
            y_ = doc_.pages.size() == bandPage ? std::max(top + d.value(QStringLiteral("y")).toDouble(), subEnd)
                                               : subEnd;
            runReport(*o.subreport, xOffset + d.value(QStringLiteral("x")).toDouble(), false);
            subEnd = y_;
        }
        y_ = doc_.pages.size() == bandPage ? std::max(subEnd, top + s.height) : subEnd;
        if (s.newPageAfter)
            breakPending_ = true;
    }

    // Puts the band's objects on the current page at `top`; its cells become
    // one export row when `exportRow`.
    void emitBand(const Report &r, const Section &s, const Scope &sc, double xOffset, double top, bool exportRow)
    {
        Page &page = doc_.pages.back();
        const double left = main_.page().left + xOffset;
        const size_t firstCell = cells_.size();
        for (const ReportObject &o : s.ReportObjects) {
            const QJsonObject &d = o.definition;
            const double x = d.value(QStringLiteral("x")).toDouble();
            const double y = d.value(QStringLiteral("y")).toDouble();
            const double w = d.value(QStringLiteral("w")).toDouble(40);
            const double h = d.value(QStringLiteral("h")).toDouble(o.Kind == ObjectKind::Line ? 0 : 5);
            Element e;
            e.rect = QRectF(left + x, top + y, w, h);
            e.penWidth = d.value(QStringLiteral("width")).toDouble(0.2);
            switch (o.Kind) {
            case ObjectKind::Subreport:
                continue;
            case ObjectKind::Line:
                e.kind = Element::Line;
                page.elements.push_back(e);
                continue;
            case ObjectKind::Box:
                e.kind = Element::Box;
                page.elements.push_back(e);
                continue;
            case ObjectKind::Field:
            case ObjectKind::Text:
                break;
            }
            const QJsonObject font = d.value(QStringLiteral("font")).toObject();
            e.family = font.value(QStringLiteral("family")).toString(QStringLiteral("Sans Serif"));
            e.pointSize = font.value(QStringLiteral("size")).toDouble(9);
            e.bold = font.value(QStringLiteral("bold")).toBool();
            e.italic = font.value(QStringLiteral("italic")).toBool();
            const QString align = d.value(QStringLiteral("align")).toString();
            e.align = Qt::AlignVCenter | (align == u"right"    ? Qt::AlignRight
                                          : align == u"center" ? Qt::AlignHCenter
                                                               : Qt::AlignLeft);
            e.wrap = d.value(QStringLiteral("wrap")).toBool();

            Cell cell;
            cell.bold = e.bold;
            cell.format = d.value(QStringLiteral("format")).toString();
            const QString type = d.value(QStringLiteral("type")).toString();
            if (type == u"sum") {
                const QVariant v = sum(sc, d.value(QStringLiteral("field")).toString(), cell.format, r);
                cell.value = v;
                e.text = formatValue(v, cell.format);
            } else if (o.Kind == ObjectKind::Field) {
                const QVariant raw = fieldValue(sc, d.value(QStringLiteral("field")).toString(), r);
                cell.value = typedValue(raw, cell.format);
                e.text = formatValue(raw, cell.format);
            } else {
                e.text = expand(d.value(QStringLiteral("text")).toString(), sc, r);
                cell.value = e.text;
                cell.format.clear();
            }
            cell.text = e.text;
            page.elements.push_back(e);
            if (exportRow && !e.text.isEmpty() && !e.text.contains(kPagesToken)) {
                cells_.push_back({0, left + x, std::round(y * 2) / 2, cell});
            }
        }
        // Each line of the band is one export row.
        std::vector<double> ys;
        for (size_t i = firstCell; i < cells_.size(); ++i)
            ys.push_back(cells_[i].y);
        std::sort(ys.begin(), ys.end());
        ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
        for (size_t i = firstCell; i < cells_.size(); ++i)
            cells_[i].row = nextRow_ + int(std::lower_bound(ys.begin(), ys.end(), cells_[i].y) - ys.begin());
        nextRow_ += int(ys.size());
    }

    QVariant fieldValue(const Scope &sc, const QString &name, const Report &r) const
    {
        if (!sc.rs || sc.row < 0)
            return {};
        const int c = sc.rs->indexOf(name);
        if (c < 0)
            throw AppError(kOwnFirstNumber, QStringLiteral("Orlanbrooke.Report"),
                           QStringLiteral("The report %1 prints the field %2, which its source does not return")
                               .arg(r.fileName(), name));
        return sc.rs->rows()[sc.row][c];
    }

    QVariant sum(const Scope &sc, const QString &name, const QString &format, const Report &r) const
    {
        const bool money = format == u"money";
        Money m;
        double d = 0;
        if (sc.rs && sc.row >= 0) {
            const int c = sc.rs->indexOf(name);
            if (c < 0)
                throw AppError(kOwnFirstNumber, QStringLiteral("Orlanbrooke.Report"),
                               QStringLiteral("The report %1 sums the field %2, which its source does not return")
                                   .arg(r.fileName(), name));
            for (int i = sc.from; i <= sc.to; ++i) {
                const QVariant &v = sc.rs->rows()[i][c];
                if (money)
                    m += Money::fromDb(v);
                else
                    d += v.toDouble();
            }
        }
        return money ? QVariant::fromValue(m) : QVariant(d);
    }

    // "{Field}", "{Field:format}", "{?Parameter}", "{summary.comments}",
    // "{summary.title}", "{page}", "{pages}", "{count}".
    QString expand(const QString &text, const Scope &sc, const Report &r) const
    {
        static const QRegularExpression token(QStringLiteral("\\{([^{}]+)\\}"));
        QString out;
        int last = 0;
        auto it = token.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            out += text.mid(last, m.capturedStart() - last);
            last = m.capturedEnd();
            const QString inner = m.captured(1);
            const int colon = inner.indexOf(u':');
            const QString name = colon < 0 ? inner : inner.left(colon);
            const QString format = colon < 0 ? QString() : inner.mid(colon + 1);
            if (name == u"page")
                out += QString::number(doc_.pages.size());
            else if (name == u"pages")
                out += kPagesToken;
            else if (name == u"count")
                out += QString::number(sc.rs && sc.row >= 0 ? sc.to - sc.from + 1 : 0);
            else if (name == u"summary.comments")
                out += main_.SummaryComments;
            else if (name == u"summary.title")
                out += main_.SummaryTitle;
            else if (name.startsWith(u'?')) {
                const ParameterField *p = r.parameter(name.mid(1));
                if (!p)
                    throw AppError(kOwnFirstNumber, QStringLiteral("Orlanbrooke.Report"),
                                   QStringLiteral("The report %1 prints the parameter %2, which it does not declare")
                                       .arg(r.fileName(), name.mid(1)));
                // Under a format the value is read as its type (an amount
                // for a currency field); without one it prints as given.
                out += formatValue(format.isEmpty() || p->ValueType == FieldType::Date ||
                                           p->ValueType == FieldType::DateTime
                                       ? p->value()
                                       : bindableValue(*p),
                                   format);
            } else {
                out += formatValue(fieldValue(sc, name, r), format);
            }
        }
        out += text.mid(last);
        return out;
    }

    void mapColumns()
    {
        std::vector<double> xs;
        for (const PendingCell &c : cells_)
            xs.push_back(std::round(c.x * 2) / 2);
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        doc_.rows.assign(nextRow_, {});
        for (PendingCell &c : cells_) {
            const double x = std::round(c.x * 2) / 2;
            c.cell.column = int(std::lower_bound(xs.begin(), xs.end(), x) - xs.begin());
            doc_.rows[c.row].push_back(c.cell);
        }
        for (auto &row : doc_.rows)
            std::stable_sort(row.begin(), row.end(), [](const Cell &a, const Cell &b) { return a.column < b.column; });
    }

    const Report &main_;
    db::Connection &cn_;
    Document doc_;
    double y_ = 0, bodyBottom_ = 0, footerHeight_ = 0;
    bool bodyEmpty_ = true, breakPending_ = false;
    int lastBandPage_ = -1;
    Scope lastScope_;
    int nextRow_ = 0;
    std::vector<PendingCell> cells_;
};

} // namespace

Document Report::render(db::Connection &cn) const
{
    return Layouter(*this, cn).run();
}

// ---- Document --------------------------------------------------------------

QString Document::pageText(int page) const
{
    if (page < 0 || page >= pageCount())
        return {};
    std::map<int, std::vector<const Element *>> lines;
    for (const Element &e : pages[page].elements)
        if (e.kind == Element::Text && !e.text.isEmpty())
            lines[int(std::lround(e.rect.top() * 2))].push_back(&e);
    QStringList out;
    for (auto &[y, elems] : lines) {
        std::stable_sort(elems.begin(), elems.end(),
                         [](const Element *a, const Element *b) { return a->rect.left() < b->rect.left(); });
        QStringList parts;
        for (const Element *e : elems)
            parts << e->text;
        out << parts.join(u' ');
    }
    return out.join(u'\n');
}

QString Document::text() const
{
    QStringList out;
    for (int i = 0; i < pageCount(); ++i)
        out << pageText(i);
    return out.join(QStringLiteral("\n\f\n"));
}

void Document::paintPage(QPainter &painter, int page, const QRectF &target) const
{
    if (page < 0 || page >= pageCount())
        return;
    const double scale = target.width() / pageWidth;   // device pixels per millimetre
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(target, Qt::white);
    auto map = [&](const QRectF &r) {
        return QRectF(target.left() + r.left() * scale, target.top() + r.top() * scale, r.width() * scale,
                      r.height() * scale);
    };
    for (const Element &e : pages[page].elements) {
        const QRectF r = map(e.rect);
        switch (e.kind) {
        case Element::Line:
            painter.setPen(QPen(Qt::black, std::max(1.0, e.penWidth * scale)));
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case Element::Box:
            painter.setPen(QPen(Qt::black, std::max(1.0, e.penWidth * scale)));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            break;
        case Element::Text: {
            QFont f(e.family);
            f.setPixelSize(std::max(1, int(std::lround(e.pointSize * 25.4 / 72.0 * scale))));
            f.setBold(e.bold);
            f.setItalic(e.italic);
            painter.setFont(f);
            painter.setPen(Qt::black);
            int flags = e.align;
            if (e.wrap)
                flags |= Qt::TextWordWrap;
            const QString text = e.wrap ? e.text
                                        : QFontMetrics(f).elidedText(e.text, Qt::ElideRight, int(r.width()) + 1);
            painter.drawText(r, flags, text);
            break;
        }
        }
    }
    painter.restore();
}

void Document::print(QPagedPaintDevice &device, int fromPage, int toPage) const
{
    const QPageSize size(QSizeF(std::min(pageWidth, pageHeight), std::max(pageWidth, pageHeight)),
                         QPageSize::Millimeter);
    device.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    const int first = fromPage > 0 ? fromPage - 1 : 0;
    const int last = toPage > 0 ? std::min(toPage, pageCount()) - 1 : pageCount() - 1;
    QPainter p(&device);
    for (int i = first; i <= last; ++i) {
        if (i > first)
            device.newPage();
        paintPage(p, i, QRectF(0, 0, device.width(), device.width() * pageHeight / pageWidth));
    }
}

} // namespace orl::report
