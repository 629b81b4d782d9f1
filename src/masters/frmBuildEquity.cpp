/*
 * Shows and saves five equity figures for one report year, one row of EQUITY per year. Leaving the
 * year box loads its figures and a stamp of their state, Edit opens the boxes for typing, and Save
 * writes them together with a log line in one transaction. shownYear_ and stamp_ link loading to
 * saving: they let a save notice that the same year was changed elsewhere in the meantime. A
 * successful save closes the window, while a refused or failed one leaves it open with its
 * entries.
 */
#include "masters/frmBuildEquity.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_logs.h"
#include "platform/base/AppError.h"
#include "platform/base/Money.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "platform/db/Transaction.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Must stay in the same order as the boxes array in txtReportYear_Validate, which pairs the two by
// index.
const char *const kColumns[] = {"CapitalStock", "Authorized", "Issued", "Subscribed", "Treasury"};

// A figure as plain text: no grouping, no trailing zeros.
QString plain(const orl::Money &m)
{
    // The four fixed decimals guarantee a point, and the point stops the loop: "1500.0000" shrinks
    // to "1500." and then to "1500", keeping the zeros of the whole number. "12.5000" becomes
    // "12.5", and zero becomes "0".
    QString t = m.toFixed(4);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t;
}

const orl::forms::WindowDef frmBuildEquityWindow("frmBuildEquity", {"EQ", "the Equity figures"}, [](QWidget *parent) {
    frmBuildEquity w(parent);
    orl::forms::ShowModal(&w);
});
} // namespace

frmBuildEquity::frmBuildEquity(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBuildEquity"));
    setWindowTitle(QStringLiteral("File Maintenance"));
    auto *top = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Equity"));
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    top->addWidget(heading);

    auto *yearRow = new QHBoxLayout;
    yearRow->addWidget(new QLabel(QStringLiteral("Year")));
    txtReportYear = new QLineEdit;
    txtReportYear->setObjectName(QStringLiteral("txtReportYear"));
    yearRow->addWidget(txtReportYear);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"));
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    yearRow->addWidget(cmdEdit);
    top->addLayout(yearRow);

    fraInfo = new QGroupBox;
    auto *grid = new QGridLayout(fraInfo);
    // box points to the member pointer itself, so the loop can store each new QLineEdit in its
    // member.
    struct Row { QLineEdit **box; const char *name, *caption, *unit; };
    const Row rows[] = {
        {&txtCapitalStock, "txtCapitalStock", "Capital stock", "par value"},
        {&txtAuthorized, "txtAuthorized", "Authorized", "shares"},
        {&txtIssued, "txtIssued", "Issued/Outstanding", "shares"},
        {&txtSubscribed, "txtSubscribed", "Subscribed", "shares"},
        {&txtTreasury, "txtTreasury", "Treasury stock", "shares at cost "},
    };
    int r = 0;
    for (const Row &row : rows) {
        *row.box = new QLineEdit;
        (*row.box)->setObjectName(QString::fromLatin1(row.name));
        grid->addWidget(new QLabel(QString::fromLatin1(row.caption)), r, 0);
        grid->addWidget(*row.box, r, 1);
        grid->addWidget(new QLabel(QString::fromLatin1(row.unit)), r, 2);
        // The validator runs long after this loop, when row and rows are gone, so it captures a
        // copy of the widget pointer.
        QLineEdit *box = *row.box;
        orl::forms::setValidator(box, [box](bool &cancel) {
            const QString t = box->text().trimmed();
            // A figure past the range of amounts is as invalid as one that is
            // not a number: parse refuses it rather than answering no.
            bool valid = true;
            try {
                // An empty box is valid, so a figure may be left out.
                valid = t.isEmpty() || orl::Money::parse(t).has_value();
            } catch (const orl::AppError &) {
                valid = false;
            }
            if (!valid) {
                orl::forms::MsgBox(QStringLiteral("Invalid entry."), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
                cancel = true;
            }
        });
        orl::forms::enterMovesNext(box);
        ++r;
    }
    top->addWidget(fraInfo);

    auto *buttons = new QHBoxLayout;
    cmdClose = new QPushButton(QStringLiteral("C&lose"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdSave = new QPushButton(QStringLiteral("&Save"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    top->addLayout(buttons);

    setTabOrder(txtReportYear, cmdEdit);
    setTabOrder(cmdEdit, txtCapitalStock);
    setTabOrder(txtCapitalStock, txtAuthorized);
    setTabOrder(txtAuthorized, txtIssued);
    setTabOrder(txtIssued, txtSubscribed);
    setTabOrder(txtSubscribed, txtTreasury);
    setTabOrder(txtTreasury, cmdClose);
    setTabOrder(cmdClose, cmdSave);

    orl::forms::enterMovesNext(txtReportYear);
    // The year's check ignores its cancel flag and so never holds the user in the box; it serves
    // to load the figures once a valid year is entered.
    orl::forms::setValidator(txtReportYear, [this](bool &) { txtReportYear_Validate(); });
    // Close must work even while a box holds an invalid figure, so pressing it does not set off
    // the checks.
    orl::forms::setCausesValidation(cmdClose, false);
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    // The figures stay closed to typing until Edit is pressed with a valid year.
    fraInfo->setEnabled(false);
    txtReportYear->setFocus();
}

void frmBuildEquity::keyPressEvent(QKeyEvent *e)
{
    // Esc presses Close, with its log line.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        cmdClose->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// A year of four digits; looser texts ("5", "99") would file figures under a
// year no report asks for.
bool frmBuildEquity::validYear(const QString &year)
{
    // Length and range are both needed: "0999" has four characters but falls below the range, and
    // "02024" is in range as a number but has five.
    const QString t = year.trimmed();
    bool ok = false;
    const int y = t.toInt(&ok);
    return ok && t.size() == 4 && y >= 1753 && y <= 9999;
}

void frmBuildEquity::txtReportYear_Validate()
{
    ORL_PROC("frmBuildEquity.txtReportYear_Validate");
    const QString year = txtReportYear->text();
    // An invalid year leaves the figures, the stamp and shownYear_ as they were, so those three
    // still belong together.
    if (!validYear(year))
        return;
    // Read before the figures, so a save made elsewhere while they load still counts.
    stamp_.load(year);
    // cmdSave_Click compares against this to know whether stamp_ speaks for the year being saved.
    shownYear_ = year;
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("select CapitalStock, Authorized, Issued, Subscribed, Treasury from EQUITY where ReportYear = ?"),
        {year});
    QLineEdit *boxes[] = {txtCapitalStock, txtAuthorized, txtIssued, txtSubscribed, txtTreasury};
    for (int i = 0; i < 5; ++i) {
        // A year without a row starts empty, so another year's figures are
        // never saved under it.
        if (rs.eof()) {
            boxes[i]->clear();
            continue;
        }
        const orl::db::Field f = rs.Fields(QString::fromLatin1(kColumns[i]));
        // A NULL figure shows as an empty box, which keeps it apart from a stored zero.
        boxes[i]->setText(f.IsNull() ? QString() : plain(f.toMoney()));
    }
    ORL_ENDS;
}

void frmBuildEquity::cmdEdit_Click()
{
    ORL_PROC("frmBuildEquity.cmdEdit_Click");
    if (!validYear(txtReportYear->text()))
        return;
    // Must come before setFocus, as a disabled box cannot take the focus.
    fraInfo->setEnabled(true);
    txtCapitalStock->setFocus();
    ORL_ENDS;
}

void frmBuildEquity::SaveBuildEquityLog(const QString &year)
{
    // Has to run before the figures are written. Afterwards the year's row would be there in
    // either case, and a first save would be logged as an edit.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("select count(*) as N from EQUITY where ReportYear = ?"), {year});
    const bool existed = !rs.eof() && rs.Fields(QStringLiteral("N")).toInt() > 0;
    module1::SaveUserLog((existed ? QStringLiteral("Edited File Maintenance | Equity: ")
                                  : QStringLiteral("Created File Maintenance | Equity: ")) +
                         year);
}

void frmBuildEquity::cmdSave_Click()
{
    ORL_PROC("frmBuildEquity.cmdSave_Click");
    const QString year = txtReportYear->text();
    // The year is checked again because its own validator lets an invalid one pass without a
    // message.
    if (!validYear(year)) {
        orl::forms::MsgBox(QStringLiteral("Invalid entry."), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        txtReportYear->setFocus();
        return;
    }
    // The procedure takes its arguments by position: the year first, then the figures in the order
    // of the boxes.
    QVariantList args{year};
    QLineEdit *boxes[] = {txtCapitalStock, txtAuthorized, txtIssued, txtSubscribed, txtTreasury};
    for (QLineEdit *b : boxes)
        args << module1::Value(b->text()).toFixed(2);
    orl::db::Connection &cn = *module1::Connection;
    // The log line and the figures stand or fall together.
    orl::db::Transaction tx(cn);
    // Figures shown for this year are not written over a save of it made at
    // another workstation since they were read (a year first saved there
    // counts too).
    if (const QString changed = year == shownYear_ ? stamp_.changedRefusal() : QString(); !changed.isEmpty()) {
        // Ends the transaction before the message, so that it is not held open while the user
        // reads.
        tx.rollback();
        orl::forms::MsgBox(changed, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return;
    }
    try {
        // The order matters: the log line looks at the table before the update, the stamp moves on
        // inside the same transaction, and stamp_ is told of the commit only once it has gone
        // through.
        SaveBuildEquityLog(year);
        cn.Call(QStringLiteral("sp_Update_Equity"), args);
        stamp_.advance(year);
        tx.commit();
        stamp_.committed();
    } catch (const orl::AppError &e) {
        // What the books refuse (busy, say) is told by the trail in its own
        // words after the rollback; the window stays as it is either way.
        if (e.refusal())
            throw;
        tx.rollback();
        orl::forms::MsgBox(QStringLiteral("Saving unsuccessful. ") + e.description() + QStringLiteral("."),
                           orl::forms::OKOnly, orl::forms::Icon::Critical);
        return;
    }
    orl::forms::MsgBox(QStringLiteral("Saving successful."), orl::forms::OKOnly, orl::forms::Icon::Information);
    // Reached only after the commit, so an accepted dialog means the figures were stored.
    accept();
    ORL_ENDS;
}

void frmBuildEquity::cmdClose_Click()
{
    ORL_PROC("frmBuildEquity.cmdClose_Click");
    // Written on each close by this button, whether or not a figure was changed.
    module1::SaveUserLog(QStringLiteral("Ignore changes in File Maintenance | Equity : ") + txtReportYear->text());
    done(QDialog::Rejected);
    ORL_ENDS;
}

// Hands over the definition above, which other sources cannot name themselves.
void orl_register_masters_frmBuildEquity()
{
    orl::forms::registerWindow(frmBuildEquityWindow);
}
