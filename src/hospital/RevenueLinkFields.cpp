/*
 * Supplies what a window needs to edit revenue code links: the five code fields, the amount checks
 * and conversions, the row pictures and the write to RevenueCode. A typed amount passes the check
 * on its box, becomes a database value in percentValue or fixedValue, and is stored by
 * writeLinkRow; percentText and fixedText turn stored values back into text. An empty box and a
 * stored NULL stand for each other, and a typed zero is stored as NULL too.
 */
#include "hospital/RevenueLinkFields.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/base/NumberText.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/clsAccount.h"
#include "records/clsCostCenter.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTreeWidgetItem>

namespace hospital::revenue {

namespace {

// Column 0 holds the picture's key beside the icon, because a QIcon cannot be asked which picture
// it is.
constexpr int kPictureRole = Qt::UserRole + 1;

void fieldMessage(const QString &text)
{
    orl::forms::MsgBox(text, orl::forms::OKOnly, orl::forms::Icon::None);
}

} // namespace

// Fills grid rows 0 to 4, so the caller's own rows start at 5. Only the inpatient and department
// pass lists, the department label and the discount title's name vary by window; the other three
// account fields share "000-000".
LinkFields addLinkFields(QWidget *owner, QGridLayout *grid, const LinkFieldNames &names)
{
    const QStringList dashed{QStringLiteral("000-000")};
    auto field = [&](Lookup lookup, const QString &label, const char *box, const char *button, const QString &title,
                     int row, const QStringList &passes) {
        return new CodeField(lookup, label, QString::fromLatin1(box), QString::fromLatin1(button), title, grid, row,
                             owner, CodeField::hospitalStyle(CodeField::Browse::WholeListing, true, passes));
    };
    LinkFields f;
    f.in = field(Lookup::Account, QStringLiteral("Inpatient"), "txtCode", "cmdSearch", QStringLiteral("txtDesc"), 0,
                 names.inPasses);
    f.out = field(Lookup::Account, QStringLiteral("Outpatient"), "txtCode2", "cmdSearch2", QStringLiteral("txtDesc2"), 1,
                  dashed);
    f.cash = field(Lookup::Account, QStringLiteral("Cash"), "txtCode3", "cmdSearch3", QStringLiteral("txtDesc3"), 2,
                   dashed);
    f.dept = field(Lookup::CostCenter, names.deptLabel, "txtDept", "cmdDept", QStringLiteral("txtDeptName"), 3,
                   names.deptPasses);
    f.disc = field(Lookup::Account, QStringLiteral("Discount Code"), "txtDisc", "cmdDisc", names.discTitle, 4, dashed);
    return f;
}

// No value means an empty code or one not found. A code found with a blank title gives an empty
// string, so test for a value and not for emptiness.
std::optional<QString> storedTitle(Lookup lookup, const QString &code)
{
    if (code.isEmpty())
        return std::nullopt;
    if (lookup == Lookup::Account) {
        clsAccount a;
        a.Search(code, QStringLiteral("ALL"));
        if (a.Found)
            return a.AccountTitle;
    } else {
        clsCostCenter c;
        c.Search(code);
        if (c.Found)
            return c.Description;
    }
    return std::nullopt;
}

void addPercentCheck(QLineEdit *box)
{
    orl::forms::enterMovesNext(box);
    orl::forms::setValidator(box, [box](bool &cancel) {
        const orl::NumberRead<orl::Money> r = module1::ReadAmount(box->text());
        if (r.status == orl::NumberStatus::Empty)
            return;
        // Both ends are allowed: 0 and 100 pass, 100.01 and -1 are refused. An empty box has
        // already passed above, as no percent.
        if (!r.ok() || r.value < orl::Money() || orl::Money::fromInt(100) < r.value) {
            fieldMessage(QStringLiteral("Invalid entry. Input a number from 0 to 100."));
            cancel = true;
        }
    });
}

void addFixedCheck(QLineEdit *box)
{
    orl::forms::enterMovesNext(box);
    orl::forms::setValidator(box, [box](bool &cancel) {
        const orl::NumberRead<orl::Money> r = module1::ReadAmount(box->text());
        if (r.status == orl::NumberStatus::Empty)
            return;
        // Tested ahead of the general case so that an amount too large gets its own message and
        // not "Invalid entry."
        if (r.status == orl::NumberStatus::TooLarge) {
            fieldMessage(orl::amountTooLargeMessage());
            cancel = true;
        } else if (!r.ok() || r.value < orl::Money()) {
            fieldMessage(QStringLiteral("Invalid entry."));
            cancel = true;
        }
    });
}

// Empty, unreadable and zero text all give an invalid QVariant, which is stored as NULL. Nothing
// is reported for unreadable text, so the check of addPercentCheck has to run before. The percent
// is not rounded.
QVariant percentValue(const QString &text)
{
    const orl::NumberRead<orl::Money> r = module1::ReadAmount(text);
    if (!r.ok() || r.value == orl::Money())
        return QVariant();
    return r.value.toDb();
}

QVariant fixedValue(const QString &text)
{
    const orl::NumberRead<orl::Money> r = module1::ReadAmount(text);
    if (!r.ok())
        return QVariant();
    // Rounded before the zero test, so an amount that vanishes in rounding is stored as NULL:
    // 0.004 becomes 0.00 and then NULL, while 0.005 becomes 0.01.
    const orl::Money cents = r.value.roundHalfAway(2);
    if (cents == orl::Money())
        return QVariant();
    return cents.toDb();
}

// Only NULL gives an empty text; a zero that is in the table is formatted like other numbers.
QString percentText(const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return QString();
    return module1::GeneralNumber(orl::Money::fromDb(stored));
}

QString fixedText(const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return QString();
    return module1::FormatAmount(orl::Money::fromDb(stored));
}

namespace {
// A key other than "open", "close" or "question", an empty one included, falls through to the
// drawn cross.
QIcon picture(const QString &key)
{
    QStyle *s = QApplication::style();
    if (key == QStringLiteral("open"))
        return s->standardIcon(QStyle::SP_DirOpenIcon);
    if (key == QStringLiteral("close"))
        return s->standardIcon(QStyle::SP_DirClosedIcon);
    if (key == QStringLiteral("question"))
        return s->standardIcon(QStyle::SP_MessageBoxQuestion);
    // A red disc with a white cross.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc8, 0x1e, 0x1e));
    p.drawEllipse(1, 1, 14, 14);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(5, 5, 11, 11);
    p.drawLine(11, 5, 5, 11);
    return QIcon(pm);
}
} // namespace

void setPicture(QTreeWidgetItem *row, const QString &key)
{
    row->setIcon(0, picture(key));
    row->setData(0, kPictureRole, key);
}

// Gives an empty string for a null row as well as for a row that setPicture never touched.
QString pictureOf(const QTreeWidgetItem *row)
{
    return row ? row->data(0, kPictureRole).toString() : QString();
}

// Updates the link by RevenueID and ItemID, and inserts it when no row was hit. Columns and values
// are matched by position, so append to both lists together. A classification or discount that is
// not set is left out of the statement, so an update keeps what the table holds there.
void writeLinkRow(orl::db::Connection &cn, const LinkRow &r)
{
    QStringList columns{QStringLiteral("ChargeInAcct"), QStringLiteral("ChargeOutAcct"), QStringLiteral("CashAcct"),
                        QStringLiteral("Dept"), QStringLiteral("RFAmountPercent"), QStringLiteral("RFAmountFixed")};
    orl::db::Params values{r.chargeIn, r.chargeOut, r.cash, r.dept, r.percent, r.fixed};
    if (r.classification) {
        columns << QStringLiteral("Classification");
        values << *r.classification;
    }
    if (r.discount) {
        columns << QStringLiteral("DiscAcct");
        values << *r.discount;
    }
    QStringList sets;
    for (const QString &c : columns)
        sets << c + QStringLiteral(" = ?");
    orl::db::Params updateValues = values;
    // The two keys go last, as the WHERE clause follows the SET list; the insert below names them
    // first. values itself stays unchanged for that second use.
    updateValues << r.revenueID << r.itemID;
    if (cn.Execute(QStringLiteral("UPDATE RevenueCode SET %1 WHERE RevenueID = ? AND ItemID = ?").arg(sets.join(u',')),
                   updateValues) > 0)
        return;
    QStringList marks;
    // Two more marks than columns, for RevenueID and ItemID: the six fixed columns need 8, and 10
    // with both optional ones.
    for (int i = 0; i < columns.size() + 2; ++i)
        marks << QStringLiteral("?");
    orl::db::Params insertValues{r.revenueID, r.itemID};
    insertValues << values;
    cn.Execute(QStringLiteral("INSERT INTO RevenueCode (RevenueID, ItemID, %1) VALUES (%2)")
                   .arg(columns.join(u','), marks.join(u',')),
               insertValues);
}

// For example, 12 gives "K12".
QString rowKey(qint32 n)
{
    return QStringLiteral("K") + QString::number(n);
}

} // namespace hospital::revenue
