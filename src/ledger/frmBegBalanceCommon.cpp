#include "ledger/frmBegBalanceCommon.h"

#include "controls/ctlGrid.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/base/NumberText.h"
#include "platform/forms/Seam.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTableView>
#include <QRegularExpression>

namespace begbal {

using orl::Money;

int yearOf(const QString &text)
{
    static const QRegularExpression four(QStringLiteral("^[0-9]{4}$"));
    const QString t = text.trimmed();
    if (!four.match(t).hasMatch())
        return 0;
    const int y = t.toInt();
    return y >= 1999 ? y : 0;
}

bool checkAmountEntry(ctlGrid *grid)
{
    const QString text = grid->TextEntry().trimmed();
    if (text.isEmpty())
        return true;
    const orl::NumberRead<Money> read = module1::ReadAmount(text);
    if (read.status == orl::NumberStatus::TooLarge) {
        orl::forms::MsgBox(orl::amountTooLargeMessage(), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return false;
    }
    if (!read.ok()) {
        orl::forms::MsgBox(QStringLiteral("Invalid Input!"), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return false;
    }
    // Cents are what is stored; the cell shows what will be.
    grid->setTextEntry(module1::FormatAmount(read.value.roundHalfEven(2)));
    return true;
}

std::optional<Totals> columnTotals(const ctlGrid *grid, qint16 keyCol, qint16 debitCol, qint16 creditCol)
{
    Totals t;
    for (qint16 r = 1; r < grid->Rows(); ++r) {
        if (keyCol >= 0 && grid->GetText(r, keyCol).trimmed().isEmpty())
            continue;
        const auto d = t.debit.plus(module1::RegionalAmount(grid->GetText(r, debitCol)).value_or(Money()));
        const auto c = t.credit.plus(module1::RegionalAmount(grid->GetText(r, creditCol)).value_or(Money()));
        if (!d || !c)
            return std::nullopt;
        t.debit = *d;
        t.credit = *c;
    }
    if (!t.debit.minus(t.credit))
        return std::nullopt;
    return t;
}

void showTotals(const std::optional<Totals> &t, QLineEdit *debits, QLineEdit *credits, QLineEdit *difference)
{
    if (!t) {
        for (QLineEdit *e : {debits, credits, difference})
            e->clear();
        orl::forms::MsgBox(orl::amountTooLargeMessage(), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return;
    }
    debits->setText(module1::FormatAmount(t->debit));
    credits->setText(module1::FormatAmount(t->credit));
    difference->setText(module1::FormatAmount(t->debit - t->credit));
}

void clearGrid(ctlGrid *grid)
{
    grid->setRows(2);
    for (qint16 c = 0; c < grid->Cols(); ++c)
        grid->SetText(1, c, QString());
    grid->setRow(1);
    grid->setCol(1);
}

namespace {
class StaleFocusFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        return event->type() == QEvent::FocusIn && QApplication::focusWidget() != obj;
    }
};
} // namespace

void dropStaleGridFocus(ctlGrid *grid)
{
    grid->grdGrid()->installEventFilter(new StaleFocusFilter(grid));
}

QString stateOf(const QString &sql, const QVariantList &values)
{
    orl::db::Recordset rs = module1::Connection->Open(sql, values);
    QStringList rows;
    for (; !rs.eof(); rs.MoveNext()) {
        QStringList cells;
        for (int c = 0; c < rs.FieldCount(); ++c)
            cells << rs.Fields(c).toString();
        rows << cells.join(u'\x1f');
    }
    return rows.join(u'\x1e');
}

QString shown(Money amount)
{
    return module1::FormatAmount(amount);
}

} // namespace begbal
