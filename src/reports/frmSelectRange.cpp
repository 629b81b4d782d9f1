/*
 * Asks for the two ends of a range and hands them back through the caller's strings. The kind in
 * rangeTable_ decides which values are proposed, which table a value must exist in and whether it
 * has to be a year. ShowDialog stores kind and texts, lets Form_Load fill the boxes and then shows
 * the window modally. The boxes are checked when they are left and once more on OK, which alone
 * moves the typed values into startRange_ and endRange_.
 */
#include "reports/frmSelectRange.h"
#include "reports/DialogWidth.h"
#include "reports/modDialogDates.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "core/clsParameters.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// A number written through a format mask of "0" (a digit, zero when there
// is none) and "#" (a digit when there is one); other characters stand as
// they are. Digits beyond the mask go in front, so no digit is lost.
QString formatNumber(qint64 value, const QString &mask)
{
    const bool negative = value < 0;
    const QString digits = QString::number(negative ? -value : value);
    if (mask.isEmpty())
        return negative ? u'-' + digits : digits;
    // The text is built from right to left and turned round at the end, because digits have to be
    // matched to the mask from the units upward. With mask "A-000", 7 gives "700-A" here and
    // "A-007" in the end.
    QString reversed;
    int d = int(digits.size()) - 1;
    int rest = 0;   // where digits beyond the mask go, counted from the right
    for (int i = int(mask.size()) - 1; i >= 0; --i) {
        const QChar m = mask.at(i);
        if (m == u'0' || m == u'#') {
            if (d >= 0)
                reversed += digits.at(d--);
            else if (m == u'0')
                reversed += u'0';
            // Remembers the spot just left of the leftmost placeholder met so far, so that surplus
            // digits land next to the number and not before a prefix.
            rest = int(reversed.size());
        } else {
            reversed += m;
        }
    }
    // With mask "A-000" and 12345 the loop above leaves "543-A" and rest at 3. Inserting 2 and
    // then 1 there gives "54321-A", which reads "A-12345" when turned round.
    for (; d >= 0; --d)
        reversed.insert(rest++, digits.at(d));
    QString out;
    for (int i = int(reversed.size()) - 1; i >= 0; --i)
        out += reversed.at(i);
    return negative ? u'-' + out : out;
}

bool isNumber(const QString &text, double &value)
{
    // Takes an optional sign and a plain decimal such as "12", "12." or ".5". Exponents, group
    // separators and blank text are refused, and value is then left unset.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return false;
    value = t.toDouble();
    return true;
}

// True when `to` comes before `from`: as numbers when both are numbers, so
// that 10 is not taken as lower than 9; otherwise as text.
bool endsBeforeStart(const QString &from, const QString &to)
{
    double a = 0, b = 0;
    // Equal ends are in order, so a range of a single value passes.
    if (isNumber(from, a) && isNumber(to, b))
        return b < a;
    // Text is compared character by character, so codes with the same prefix and zero-padded to
    // the same width sort like their numbers: "A-009" comes before "A-010".
    return QString::compare(to, from, Qt::CaseSensitive) < 0;
}

// A year is four digits that make a date on the first of January.
bool isYear(const QString &text)
{
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    // The date test refuses "0000", which has four digits but is no year to QDate. The text must
    // come in trimmed, as the pattern allows no blanks.
    return fourDigits.match(text).hasMatch() && QDate(text.toInt(), 1, 1).isValid();
}

// The query that tells whether a value exists in the table of its kind.
QString existenceQuery(qint32 rangeTable)
{
    switch (rangeTable) {
    case 0:
    case 1:
        return QStringLiteral("SELECT 1 FROM AP WHERE Voucher = ? LIMIT 1");
    case 2:
        return QStringLiteral("SELECT 1 FROM CHECKS WHERE CheckNo = ? LIMIT 1");
    case 3:
        return QStringLiteral("SELECT 1 FROM CDB WHERE CVNo = ? LIMIT 1");
    case 5:
        return QStringLiteral("SELECT 1 FROM PERIODS WHERE Period = ? LIMIT 1");
    // An empty query means that there is no table to check against; kinds 4 and 6 end here too.
    default:
        return QString();
    }
}

} // namespace

frmSelectRange::frmSelectRange(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectRange"));
    setWindowTitle(QStringLiteral("Range"));
    modReports::WidenForTitle(this);
    auto *layout = new QHBoxLayout(this);

    frame1 = new QGroupBox(QStringLiteral("Enter Parameters"), this);
    frame1->setObjectName(QStringLiteral("frame1"));
    auto *grid = new QGridLayout(frame1);
    const char *labels[] = {"&From", "&To"};
    for (int i = 0; i < 2; ++i) {
        lblLabel2[i] = new QLabel(QString::fromLatin1(labels[i]), frame1);
        lblLabel2[i]->setObjectName(QStringLiteral("lblLabel2_%1").arg(i));
        txtAPV[i] = new QLineEdit(frame1);
        txtAPV[i]->setObjectName(QStringLiteral("txtAPV%1").arg(i));
        // The buddy makes the mnemonic in the label, such as Alt+F for "&From", move the focus to
        // its box.
        lblLabel2[i]->setBuddy(txtAPV[i]);
        grid->addWidget(lblLabel2[i], i, 0);
        grid->addWidget(txtAPV[i], i, 1);
        orl::forms::enterMovesNext(txtAPV[i]);
        // The index is captured by value, since the loop variable is gone by the time the
        // validator runs.
        orl::forms::setValidator(txtAPV[i], [this, i](bool &cancel) { txtAPV_Validate(i, cancel); });
    }
    layout->addWidget(frame1, 1);

    // The number of a button is also its index in cmdOption and the argument of cmdOption_Click;
    // entry 2 stays null.
    modDialogDates::addButtonColumn(this, layout, cmdOption, {{0, "&Ok"}, {1, "&Cancel", false}, {3, "&Help"}},
                                    [this](int i) { cmdOption_Click(i); });
    cmdOption[3]->setEnabled(false);

    setTabOrder(txtAPV[0], txtAPV[1]);
    setTabOrder(txtAPV[1], cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);
    setTabOrder(cmdOption[1], cmdOption[3]);
}

bool frmSelectRange::ShowDialog(qint32 paramRangeTable, QString &paramStartRange, QString &paramEndRange)
{
    ORL_PROC("frmSelectRange.ShowDialog");
    // These fields must be set before Form_Load, which chooses the proposal from them.
    rangeTable_ = paramRangeTable;
    startRange_ = paramStartRange;
    endRange_ = paramEndRange;
    Form_Load();
    txtAPV[0]->setFocus(Qt::OtherFocusReason);
    orl::forms::ShowModal(this);
    // Copied back after Cancel as well. The caller then gets its own texts again, except for kind
    // 4, where Form_Load has emptied them.
    paramStartRange = startRange_;
    paramEndRange = endRange_;
    return accepted_;
    ORL_ENDS_OR(false);
    return false;
}

void frmSelectRange::Form_Load()
{
    ORL_PROC("frmSelectRange.Form_Load");
    // Loaded before anything is proposed, because GetLastCVVoucher takes its number mask from
    // these parameters.
    module1::Parameters().LoadParameters(module1::Client);
    accepted_ = false;
    txtAPV[0]->clear();
    txtAPV[1]->clear();
    // Kind 4 ignores the caller's texts and starts from the last printed number.
    if (rangeTable_ == 4) {
        startRange_.clear();
        endRange_.clear();
    }
    // The caller's texts are used only when both are filled; one alone is dropped.
    if (!startRange_.trimmed().isEmpty() && !endRange_.trimmed().isEmpty()) {
        txtAPV[0]->setText(startRange_);
        txtAPV[1]->setText(endRange_);
    } else if (rangeTable_ == 3) {
        // Without a next number there is no last check voucher to propose.
        orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT CVNo FROM SYS"));
        if (!rs.eof() && !rs.Fields(QStringLiteral("CVNo")).IsNull()) {
            // SYS holds the next number to give out, so the last one is one lower: 151 with mask
            // "00000" proposes "00150" for both ends.
            txtAPV[0]->setText(formatNumber(rs.Fields(QStringLiteral("CVNo")).toInt() - 1, module1::CVFormat));
            txtAPV[1]->setText(txtAPV[0]->text());
        }
    }
    if (rangeTable_ == 4) {
        const QString last = GetLastCVVoucher();
        txtAPV[0]->setText(last);
        txtAPV[1]->setText(last);
    }
    ORL_RAISES;
}

// Tries the number in SYS itself first and takes its printed number if there is one, then falls
// back on the number before it. With 151 in SYS it looks for 151 and then for 150. The numbers go
// through the mask because CVNo is looked up by its formatted text.
QString frmSelectRange::GetLastCVVoucher()
{
    ORL_PROC("frmSelectRange.GetLastCVVoucher");
    orl::db::Connection &cn = *module1::Connection;
    orl::db::Recordset sys = cn.Open(QStringLiteral("SELECT CVNo FROM SYS"));
    if (sys.eof() || sys.Fields(QStringLiteral("CVNo")).IsNull())
        return QString();
    const qint64 next = sys.Fields(QStringLiteral("CVNo")).toInt();
    const QString mask = module1::Parameters().CVFormat();
    const QString sql = QStringLiteral("SELECT PrintCVNo FROM CDB2 WHERE CVNo = ?");
    orl::db::Recordset rs = cn.Open(sql, {formatNumber(next, mask)});
    if (!rs.eof() && !rs.text(QStringLiteral("PrintCVNo")).isEmpty())
        return rs.text(QStringLiteral("PrintCVNo"));
    rs = cn.Open(sql, {formatNumber(next - 1, mask)});
    return rs.eof() ? QString() : rs.text(QStringLiteral("PrintCVNo"));
    ORL_RAISES;
}

bool frmSelectRange::CheckValue(int index)
{
    const QString typed = txtAPV[index]->text();
    const QString value = typed.trimmed();
    // A blank box passes here; cmdOption_Click refuses it before calling this.
    if (value.isEmpty())
        return true;
    const QString sql = existenceQuery(rangeTable_);
    // The test for an empty query comes first, so that kinds without a table never reach the
    // database.
    if (!sql.isEmpty() && module1::Connection->Open(sql, {value}).eof()) {
        orl::forms::MsgBox(QStringLiteral("Record not found! Please enter another."), orl::forms::OKOnly,
                           orl::forms::Icon::Exclamation);
        return false;
    }
    if (rangeTable_ == 6 && !isYear(value)) {
        orl::forms::MsgBox(QStringLiteral("\u00AB") + typed + QStringLiteral("\u00BB") +
                               QStringLiteral(" is not a valid year. Please type a correct year."),
                           orl::forms::OKOnly, orl::forms::Icon::Information);
        return false;
    }
    return true;
}

bool frmSelectRange::CheckOrder()
{
    if (!endsBeforeStart(txtAPV[0]->text(), txtAPV[1]->text()))
        return true;
    orl::forms::MsgBox(
        QStringLiteral("The ending value must be higher or same as the beginning value. Please re-check."),
        orl::forms::OKOnly, orl::forms::Icon::Information);
    return false;
}

// Only ever raises cancel and never lowers it. The order is checked on leaving the second box
// alone, so a higher start can be typed before the end is raised to match.
void frmSelectRange::txtAPV_Validate(int index, bool &cancel)
{
    ORL_PROC("frmSelectRange.txtAPV_Validate");
    if (txtAPV[index]->text().trimmed().isEmpty())
        return;
    if (!CheckValue(index))
        cancel = true;
    if (index == 1 && !CheckOrder())
        cancel = true;
    ORL_ENDS;
}

void frmSelectRange::cmdOption_Click(int index)
{
    ORL_PROC("frmSelectRange.cmdOption_Click");
    // The checks stop at the first failure and put the focus on the box to correct; a wrong order
    // points to the second box. The result fields change only after all of them have passed.
    modDialogDates::answerOkCancel(this, index, accepted_, [this] {
        // Both values are checked again here: a box can be changed after
        // it was left, and a blank one was never checked.
        for (int i = 0; i < 2; ++i) {
            if (txtAPV[i]->text().trimmed().isEmpty()) {
                orl::forms::MsgBox(QStringLiteral("Please do not leave the field blank."), orl::forms::OKOnly,
                                   orl::forms::Icon::Exclamation);
                txtAPV[i]->setFocus(Qt::OtherFocusReason);
                return false;
            }
            if (!CheckValue(i)) {
                txtAPV[i]->setFocus(Qt::OtherFocusReason);
                return false;
            }
        }
        if (!CheckOrder()) {
            txtAPV[1]->setFocus(Qt::OtherFocusReason);
            return false;
        }
        startRange_ = txtAPV[0]->text().trimmed();
        endRange_ = txtAPV[1]->text().trimmed();
        return true;
    });
    ORL_ENDS;
}

// Leaves startRange_ and endRange_ alone, so ShowDialog returns them as Form_Load left them.
void frmSelectRange::reject()
{
    // Cancel, Escape and the close box: nothing accepted.
    accepted_ = false;
    QDialog::reject();
}
