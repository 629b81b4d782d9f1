/*
 * Builds and runs a modal picker in which the user ticks advances and sets how much of each to
 * apply. ShowDialog sets the supplier and voucher, has the grid laid out and filled, and then
 * blocks until the dialog closes. From then on the grid's cells are the working state: clicks and
 * amount changes rewrite them, and the total and the returned list are read back from them. Rows
 * count from 1 in most methods, with row 0 as the header, whereas the table widget counts from 0.
 */
#include "controls/frmSearchAdvances.h"

#include "controls/Formats.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "core/clsParameters.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {
using orl::forms::tx;
using orl::forms::ty;
// Positions are given in the design's units and converted here, so the numbers passed in are not
// pixels.
void place(QWidget *w, int l, int t, int wd, int h) { w->setGeometry(tx(l), ty(t), tx(wd), ty(h)); }

// Character 252 is a check mark only in the Wingdings font, which tick() sets on the cell; in
// another font it shows as a letter.
const QChar kTick(252);
// These indexes also fix the order of the captions and widths in InitGrird, so a column added or
// moved must change in all three places. kCols is one more than the last index.
enum Col { cMark = 0, cCVNo = 1, cDisplay = 2, cDate = 3, cBlank = 4, cAmount = 5, cBalance = 6, cApplied = 7,
           cNewBalance = 8, cAcct = 9, cParticulars = 10, kCols = 11 };
} // namespace

frmSearchAdvances::frmSearchAdvances(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSearchAdvances"));
    setModal(true);
    // The design's caption is replaced on opening; the title says what is listed.
    setWindowTitle(QStringLiteral("Advances"));
    setFixedSize(tx(10905), ty(6540));
    setFont(QFont(QStringLiteral("Segoe UI"), 9));

    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("Shape1"));
    band->setAutoFillBackground(true);
    QPalette pal = band->palette();
    pal.setColor(QPalette::Window, QColor(244, 247, 253));
    band->setPalette(pal);
    place(band, 0, 0, 10965, 510);

    lblSupplier = new QLabel(QStringLiteral("#Supplier#"), this);
    lblSupplier->setObjectName(QStringLiteral("lblSupplier"));
    QFont bf = font();
    bf.setBold(true);
    lblSupplier->setFont(bf);
    place(lblSupplier, 825, 210, 5850, 255);

    auto *title = new QLabel(QStringLiteral("Advances"), this);
    title->setObjectName(QStringLiteral("lblSTitle"));
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont tf(QStringLiteral("Calibri"));
    tf.setPointSizeF(14.25);
    tf.setBold(true);
    title->setFont(tf);
    place(title, 1845, 90, 8805, 345);

    auto *frame = new QGroupBox(QStringLiteral("Records List"), this);
    frame->setObjectName(QStringLiteral("fraDispWinFrame"));
    place(frame, 60, 660, 8730, 5715);

    grdDispWindow = new QTableWidget(1, 2, frame);
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));
    grdDispWindow->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDispWindow->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDispWindow->setTabKeyNavigation(false);
    grdDispWindow->verticalHeader()->hide();
    place(grdDispWindow, 135, 270, 8475, 4965);

    cmdChangeAmount = new QPushButton(QStringLiteral("Change Amount"), frame);
    cmdChangeAmount->setObjectName(QStringLiteral("cmdChangeAmount"));
    cmdChangeAmount->setFocusPolicy(Qt::ClickFocus);
    cmdChangeAmount->setAutoDefault(false);
    place(cmdChangeAmount, 135, 5310, 1830, 345);

    auto *lblAmount = new QLabel(QStringLiteral("Amount"), frame);
    lblAmount->setObjectName(QStringLiteral("lblAmount"));
    lblAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lblAmount, 5445, 5355, 1275, 225);

    txtAmount = new QLineEdit(frame);
    txtAmount->setObjectName(QStringLiteral("txtAmount"));
    txtAmount->setAlignment(Qt::AlignRight);
    place(txtAmount, 6855, 5310, 1755, 315);

    cmdSelect = new QPushButton(QStringLiteral("&Ok"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setAutoDefault(false);
    place(cmdSelect, 8880, 780, 1815, 480);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    orl::forms::setCausesValidation(cmdCancel, false);
    place(cmdCancel, 8880, 1320, 1815, 480);

    setTabOrder(grdDispWindow, cmdCancel);
    setTabOrder(cmdCancel, cmdSelect);
    setTabOrder(cmdSelect, txtAmount);

    connect(grdDispWindow, &QTableWidget::cellClicked, this, [this](int r, int c) {
        ORL_PROC("frmSearchAdvances.grdDispWindow_Click");
        grdDispWindow_Click(r, c);
        ORL_ENDS;
    });
    connect(grdDispWindow, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        ORL_PROC("frmSearchAdvances.grdDispWindow_DblClick");
        if (cmdSelect->isEnabled())
            cmdSelect_Click();
        ORL_ENDS;
    });
    connect(cmdChangeAmount, &QPushButton::clicked, this, [this] {
        ORL_PROC("frmSearchAdvances.cmdChangeAmount_Click");
        cmdChangeAmount_Click();
        ORL_ENDS;
    });
    connect(cmdSelect, &QPushButton::clicked, this, [this] {
        ORL_PROC("frmSearchAdvances.cmdSelect_Click");
        cmdSelect_Click();
        ORL_ENDS;
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        ORL_PROC("frmSearchAdvances.cmdCancel_Click");
        cmdCancel_Click();
        ORL_ENDS;
    });
    // The filter sees the grid's key presses before the grid does, which lets Enter act as OK
    // there.
    grdDispWindow->installEventFilter(this);
}

bool frmSearchAdvances::ShowDialog(QString &VendorID, QString &Company, QString &Voucher,
                                   std::vector<clsDocumentAmount> &AdvancesList)
{
    ORL_PROC("frmSearchAdvances.ShowDialog");
    // Each showing uses a window of its own.
    frmSearchAdvances w(QApplication::activeWindow());
    // These must be set before Form_Load, which shows the company and passes the other two to the
    // stored procedure.
    w.vendorId_ = VendorID;
    w.company_ = Company;
    w.voucher_ = Voucher;
    w.Form_Load();
    orl::forms::ShowModal(&w);
    if (w.isVisible())
        w.hide();
    if (!w.ok_)
        return false;
    // Copied only after OK, so a cancelled dialog leaves the caller's list as it was. OK with
    // nothing ticked still returns true and hands back an empty list.
    AdvancesList = w.list_;
    return true;
    ORL_ENDS_OR(false);
}

// Any text in the mark column counts as a tick, so unticking has to empty the cell.
bool frmSearchAdvances::isTicked(int row) const
{
    return !cellText(row, cMark).isEmpty();
}

QString frmSearchAdvances::cellText(int row, int col) const
{
    // Row 0 reads the header and row 1 is the widget's row 0. A cell that has no item yet reads as
    // empty text.
    if (row == 0) {
        const QTableWidgetItem *h = grdDispWindow->horizontalHeaderItem(col);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem *it = grdDispWindow->item(row - 1, col);
    return it ? it->text() : QString();
}

// Creates the item on first use, after which the grid owns it. Unlike cellText it has no header
// case, so row must be 1 or more.
void frmSearchAdvances::setCell(int row, int col, const QString &text)
{
    QTableWidgetItem *it = grdDispWindow->item(row - 1, col);
    if (!it) {
        it = new QTableWidgetItem;
        grdDispWindow->setItem(row - 1, col, it);
    }
    it->setText(text);
}

void frmSearchAdvances::Form_Load()
{
    ORL_PROC("frmSearchAdvances.Form_Load");
    lblSupplier->setText(company_);
    // The columns have to be in place before the load writes cells into them.
    InitGrird();
    LoadAdvancesToApply();
    ORL_ENDS;
}

void frmSearchAdvances::InitGrird()
{
    ORL_PROC("frmSearchAdvances.InitGrird");
    grdDispWindow->setColumnCount(kCols);
    const QStringList captions = {QStringLiteral("Mark"), QStringLiteral("*"), QStringLiteral("Chk Voucher"),
                                  QStringLiteral("Chk Date"), QString(), QStringLiteral("Orig Amount"),
                                  QStringLiteral("Balance"), QStringLiteral("Applied"), QStringLiteral("New Balance"),
                                  QStringLiteral("Acct"), QStringLiteral("Particulars")};
    grdDispWindow->setHorizontalHeaderLabels(captions);
    // A width of 0 hides the column, -1 keeps the grid's default, and a positive width is in
    // design units. Hidden columns still hold data that other methods read: the balance limits the
    // applied amount, and the voucher number in column 1 goes back to the caller.
    const int widths[kCols] = {300, 0, 1500, -1, 0, -1, 0, -1, 0, 0, 3000};
    for (int c = 0; c < kCols; ++c) {
        grdDispWindow->setColumnHidden(c, widths[c] == 0);
        if (widths[c] > 0)
            grdDispWindow->setColumnWidth(c, tx(widths[c]));
    }
    ORL_ENDS;
}

// Also makes the row current. The text is set before the font because setCell creates the item
// when there is none, and the next line uses it without a check.
void frmSearchAdvances::tick(int row, bool on)
{
    grdDispWindow->setCurrentCell(row - 1, cMark);
    setCell(row, cMark, on ? QString(kTick) : QString());
    grdDispWindow->item(row - 1, cMark)->setFont(QFont(QStringLiteral("Wingdings"), font().pointSize()));
}

void frmSearchAdvances::LoadAdvancesToApply()
{
    ORL_PROC("frmSearchAdvances.LoadAdvancesToApply");
    orl::db::Recordset rs =
        module1::Connection->Call(QStringLiteral("sp_Load_AdvancesToApply"), {vendorId_, voucher_});
    // Shrinks to one emptied row, so an earlier fill leaves nothing behind and a supplier without
    // advances shows a single blank line.
    grdDispWindow->setRowCount(1);
    for (int c = 0; c < kCols; ++c)
        setCell(1, c, QString());
    if (rs.RecordCount() == 0)
        return;
    const QString acct = module1::Parameters().value(QStringLiteral("ADVANCESTOSUPPLIERCODE"));
    int row = 0;
    int lastTicked = 0;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const orl::Money balance = rs.money(QStringLiteral("Balance"));
        const orl::Money toApply = rs.money(QStringLiteral("AmountToApply"));
        // Skipped only when both amounts are zero: a balance of 0 with 500 to apply is still
        // listed.
        if (balance == orl::Money() && toApply == orl::Money())
            continue;
        // Counts the rows kept, not the records read, so skipped records leave no gaps. The first
        // one kept reuses the blank row, and the grid grows from the second on.
        ++row;
        if (row > grdDispWindow->rowCount())
            grdDispWindow->setRowCount(row);
        // Has to come before the tick below, since it empties the mark column too.
        for (int c = 0; c < kCols; ++c)
            setCell(row, c, QString());
        if (!rs.text(QStringLiteral("Mark")).isEmpty()) {
            tick(row, true);
            lastTicked = row;
        }
        setCell(row, cCVNo, rs.text(QStringLiteral("CVNo")));
        setCell(row, cDisplay, rs.text(QStringLiteral("DisplayCVNo")));
        setCell(row, cDate, orl::controls::shortDate(rs.Fields(QStringLiteral("cvDate")).toDate()));
        setCell(row, cBlank, QString());
        setCell(row, cAmount, module1::FormatAmount(rs.money(QStringLiteral("Amount"))));
        setCell(row, cBalance, module1::FormatAmount(balance));
        // With a balance of 1,000 and 400 to apply, the row shows 400 applied and a new balance of
        // 600. With nothing to apply both cells stay blank.
        if (toApply > orl::Money()) {
            setCell(row, cApplied, module1::FormatAmount(toApply));
            setCell(row, cNewBalance, module1::FormatAmount(balance - toApply));
        } else {
            setCell(row, cApplied, QString());
            setCell(row, cNewBalance, QString());
        }
        setCell(row, cAcct, acct);
        setCell(row, cParticulars, rs.text(QStringLiteral("Particulars")));
    }
    if (row == 0)
        return;
    // The particulars show in full, wrapped within their column.
    grdDispWindow->setWordWrap(true);
    const QFontMetrics fm(font());
    // At least 1, because the width is a divisor below.
    const int w = qMax(1, grdDispWindow->columnWidth(cParticulars));
    for (int r = 1; r <= row; ++r) {
        // Estimates the wrapped lines from the text's width on one line: 450 pixels in a 200-pixel
        // column gives 450 / 200 + 1 = 3. An exact multiple gets one line extra, and empty text
        // still gets one.
        const int lines = fm.horizontalAdvance(cellText(r, cParticulars)) / w + 1;
        // The height is capped at 32767 / 15 = 2184 pixels, however long the text.
        grdDispWindow->setRowHeight(r - 1, qMin(fm.height() * lines + 4, 32767 / 15));
    }
    // Ends on the last row that came ticked, or on the first row when none did.
    grdDispWindow->setCurrentCell((lastTicked ? lastTicked : 1) - 1, cMark);
    ORL_ENDS;
}

// The change button stays enabled only while the latest click was in the Applied column. A click
// in the mark column flips the tick, and ItemCheck must then adjust the amounts before Recompute
// adds them up.
void frmSearchAdvances::grdDispWindow_Click(int r, int c)
{
    const int row = r + 1;
    cmdChangeAmount->setEnabled(false);
    if (c == cApplied)
        cmdChangeAmount->setEnabled(true);
    if (c == cMark && row >= 1) {
        tick(row, !isTicked(row));
        ItemCheck(row);
    }
    Recompute();
}

void frmSearchAdvances::ItemCheck(int row)
{
    ORL_PROC("frmSearchAdvances.ItemCheck");
    if (isTicked(row)) {
        // A fresh tick applies the whole balance, but an amount already entered is kept: with a
        // balance of 1,000, a blank cell becomes 1,000 while 250 stays 250.
        if (module1::Value(cellText(row, cApplied)) == orl::Money()) {
            setCell(row, cApplied, cellText(row, cBalance));
            setCell(row, cNewBalance, QString());
        }
    } else {
        // Unticking drops the entered amount, so ticking the row again starts from the full
        // balance.
        setCell(row, cApplied, QString());
        setCell(row, cNewBalance, cellText(row, cBalance));
    }
    ORL_ENDS;
}

void frmSearchAdvances::Recompute()
{
    ORL_PROC("frmSearchAdvances.Recompute");
    // The total is what OK hands back: the ticked rows only.
    orl::Money total;
    // With 300 and 200 on ticked rows and 500 on an unticked one, the total is 500.
    for (int r = 1; r <= grdDispWindow->rowCount(); ++r)
        if (isTicked(r))
            total = total + module1::Value(cellText(r, cApplied));
    txtAmount->setText(module1::FormatAmount(total));
    ORL_ENDS;
}

void frmSearchAdvances::cmdChangeAmount_Click()
{
    // With no current cell the widget reports -1, which becomes row 0 and ends the method.
    const int row = grdDispWindow->currentRow() + 1;
    if (row < 1)
        return;
    const QString answer = orl::forms::InputBox(QStringLiteral("Enter new amount:"), QString(), cellText(row, cApplied));
    const auto value = orl::controls::readNumber(answer);
    // A negative amount applies nothing; it is refused like a text that is no number.
    if (!value || *value < orl::Money())
        return;
    const orl::Money balance = module1::Value(cellText(row, cBalance));
    // The limit is inclusive: against a balance of 1,000, an entry of 1,000 is accepted and
    // 1,000.01 is refused with the message. Zero is accepted too.
    if (*value > balance) {
        orl::forms::MsgBox(QStringLiteral("Amount to apply must not be greater than the balance ") +
                           module1::FormatAmount(balance) + QStringLiteral("."));
        return;
    }
    // Entering an amount does not tick the row. It joins the total once the row is ticked, and
    // ItemCheck then keeps it unless it is zero.
    setCell(row, cApplied, module1::FormatAmount(*value));
    Recompute();
}

void frmSearchAdvances::cmdSelect_Click()
{
    // Rebuilt from the grid on each OK, and complete before accept() ends the modal loop, since
    // ShowDialog copies it afterwards. Each entry carries the hidden voucher number, the displayed
    // one and the applied amount.
    list_.clear();
    for (int r = 1; r <= grdDispWindow->rowCount(); ++r) {
        if (!isTicked(r))
            continue;
        clsDocumentAmount d;
        d.Document = cellText(r, cCVNo);
        d.Document2 = cellText(r, cDisplay);
        d.Amount = module1::Value(cellText(r, cApplied));
        list_.push_back(d);
    }
    ok_ = true;
    accept();
}

void frmSearchAdvances::cmdCancel_Click()
{
    ok_ = false;
    // Calls the base version by name because this class's reject() calls cmdCancel_Click, and a
    // plain reject() would recurse without end.
    QDialog::reject();
}

// Escape and the window's close button arrive here through QDialog, so they take the same path as
// Cancel and leave ok_ false.
void frmSearchAdvances::reject()
{
    ORL_PROC("frmSearchAdvances.cmdCancel_Click");
    cmdCancel_Click();
    ORL_ENDS;
}

bool frmSearchAdvances::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == grdDispWindow && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        // Return is the main key and Enter the keypad one. Both are consumed even when OK is
        // disabled, so they go no further than the grid.
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            ORL_PROC("frmSearchAdvances.grdDispWindow_KeyPress");
            if (cmdSelect->isEnabled())
                cmdSelect_Click();
            return true;
            ORL_ENDS_OR(true);
        }
    }
    return QDialog::eventFilter(obj, event);
}
