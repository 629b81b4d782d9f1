/*
 * Keeps one of two tables, PERIODS or FiscalYears, in a window with a list tab and an edit tab;
 * periods() picks the texts, columns and statements. Entering the edit tab loads the row selected
 * in the list by its key, and Add empties the boxes and unlocks the key. A save checks the input,
 * writes the row and its log line in one transaction, and returns to the list or, while adding, to
 * empty boxes. The flags adding_, changed_ and warned_ carry the state between tabs, buttons and
 * box checks. Failures in the inner steps travel up to the event handlers, which end the program.
 */
#include "books/periods/PeriodFileWindow.h"

#include "controls/Formats.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_periods.h"
#include "core/module1_windows.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Closing.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

using orl::forms::Icon;
using orl::forms::MsgBox;
using orl::forms::OKOnly;
using orl::forms::tx;
using orl::forms::Yes;
using orl::forms::YesNo;

// The trail names the window ("in Orlanbrooke.frmPeriod.UpdateList").
#define PFW_PROC(proc)                                                 \
    const QByteArray pfw_loc_ = QByteArray(object()) + "." + (proc);   \
    static constexpr int pfw_base_ = __LINE__;                         \
    try {
// Closes the try that PFW_PROC opened, so the two must stand in the same function. This ending is
// for methods called by another guarded method: it passes the failure on with this location added.
// ProgramEnded goes through untouched, since it is the program stopping and not a failure to
// report.
#define PFW_RAISES                                                     \
    }                                                                  \
    catch (const ::orl::forms::ProgramEnded &) { throw; }              \
    catch (...) { ::orl::trail::raise(pfw_loc_.constData(), __FILE__, pfw_base_); }
// The ending for methods run directly by an event, where no caller is left to handle a failure: it
// is shown and the program ends.
#define PFW_ENDS                                                       \
    }                                                                  \
    catch (const ::orl::forms::ProgramEnded &) { throw; }              \
    catch (...) { ::orl::trail::showAndEnd(pfw_loc_.constData(), __FILE__, pfw_base_); }

namespace {
// A stored date as the grid and the boxes show it: the workstation's short
// form with a four-digit year, which the save reads back as the same day.
QString pfwShownDate(const QString &stored)
{
    // Only the first ten characters count, so a time part is dropped: "2026-01-31T00:00:00" is
    // read as 2026-01-31. Text that is no such date is shown as it is stored.
    const QDate d = QDate::fromString(stored.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? orl::controls::shortDate(d) : stored;
}

// Accepts the characters 0 to 9 only, so signs, blanks and the digits of other scripts fail. Empty
// text fails too, which means that true promises at least one digit.
bool pfwDigits(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Exactly yyyymm, with a year from 0001 and a month from 01 to 12: 202612 passes, while 202613,
// 20261 and 000001 do not.
bool pfwIsPeriod(const QString &p)
{
    if (p.size() != 6 || !pfwDigits(p))
        return false;
    const int month = p.right(2).toInt();
    return p.left(4).toInt() >= 1 && month >= 1 && month <= 12;
}

// The typed text stands between angle quotes, as in "Period «202613» is not valid.", so that stray
// blanks or an empty box can be seen.
QString pfwInvalidPeriod(const QString &p)
{
    return QStringLiteral("Period ") + QChar(0xAB) + p + QChar(0xBB) + QStringLiteral(" is not valid.");
}
} // namespace

// Builds both tabs for the given kind and fills the list at the end through Form_Load. The voucher
// box, the sort frame and its options are made only for periods, so other methods test those
// pointers before using them.
PeriodFileWindow::PeriodFileWindow(Kind kind, QWidget *parent) : QDialog(parent), kind_(kind)
{
    setObjectName(QString::fromLatin1(object()));
    setWindowTitle(periods() ? QStringLiteral("Periods") : QStringLiteral("Fiscal Years"));
    auto *top = new QHBoxLayout(this);
    tabAcct = new QTabWidget(this);
    tabAcct->setObjectName(QStringLiteral("tabAcct"));
    top->addWidget(tabAcct, 1);

    // List
    auto *listPage = new QWidget;
    auto *listLayout = new QVBoxLayout(listPage);
    grdAccts = new QTableWidget(listPage);
    grdAccts->setObjectName(QStringLiteral("grdAccts"));
    grdAccts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAccts->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAccts->setSelectionMode(QAbstractItemView::SingleSelection);
    grdAccts->verticalHeader()->setVisible(false);
    grdAccts->horizontalHeader()->setStretchLastSection(false);
    listLayout->addWidget(grdAccts, 1);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search"), listPage));
    txtSearch = new QLineEdit(listPage);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    searchRow->addWidget(txtSearch, 1);
    listLayout->addLayout(searchRow);
    tabAcct->addTab(listPage, QStringLiteral("List"));

    // Edit/Add
    auto *editPage = new QWidget;
    auto *editLayout = new QVBoxLayout(editPage);
    auto *fields = new QGridLayout;
    auto box = [&](const char *name, const QString &label, int row) {
        auto *b = new QLineEdit(editPage);
        b->setObjectName(QString::fromLatin1(name));
        fields->addWidget(new QLabel(label, editPage), row, 0);
        fields->addWidget(b, row, 1);
        orl::forms::enterMovesNext(b);
        return b;
    };
    // Holds the key of either table, the period or the fiscal year, and the statements further
    // down read it from here.
    txtPeriod = box("txtPeriod", periods() ? QStringLiteral("Period (yyyymm)") : QStringLiteral("Fiscal Year"), 0);
    txtStart = box("txtStart", QStringLiteral("Start Date"), 1);
    txtEnd = box("txtEnd", QStringLiteral("End Date"), 2);
    if (periods())
        txtAPVoucher = box("txtAPVoucher", QStringLiteral("AP Voucher #"), 3);
    fields->setColumnStretch(1, 1);
    editLayout->addLayout(fields);
    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch();
    const char *saveCaptions[] = {"&Save", "&Cancel"};
    for (int i = 0; i < 2; ++i) {
        cmdOpt[i] = new QPushButton(QString::fromLatin1(saveCaptions[i]), editPage);
        cmdOpt[i]->setObjectName(QStringLiteral("cmdOpt_%1").arg(i));
        saveRow->addWidget(cmdOpt[i]);
        connect(cmdOpt[i], &QPushButton::clicked, this, [this, i] { cmdOpt_Click(i); });
    }
    editLayout->addLayout(saveRow);
    editLayout->addStretch();
    tabAcct->addTab(editPage, QStringLiteral("Edit/Add"));

    // The buttons, and below them the sort options of the periods.
    auto *side = new QVBoxLayout;
    fraButtons = new QGroupBox(periods() ? QString() : QStringLiteral("Options"), this);
    fraButtons->setObjectName(QStringLiteral("fraButtons"));
    auto *buttons = new QVBoxLayout(fraButtons);
    // The position in this list is the index that cmdOption_Click switches on, so a caption cannot
    // be moved without changing the cases there.
    const char *captions[] = {"&Close", "&Add", "&Delete", "&Print", "&Help"};
    for (int i = 0; i < 5; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), fraButtons);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        cmdOption[i]->setMinimumWidth(tx(1200));
        buttons->addWidget(cmdOption[i]);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    // Esc and the close box press Close while it is enabled.
    orl::forms::closeThrough(this, [this] {
        if (cmdOption[0]->isEnabled())
            cmdOption[0]->click();
    });
    side->addWidget(fraButtons);
    if (periods()) {
        fraSorting = new QGroupBox(QStringLiteral("Sorting"), this);
        fraSorting->setObjectName(QStringLiteral("fraSorting"));
        auto *sorts = new QVBoxLayout(fraSorting);
        const char *sortCaptions[] = {"Period", "Start "};
        for (int i = 0; i < 2; ++i) {
            optSort[i] = new QRadioButton(QString::fromLatin1(sortCaptions[i]), fraSorting);
            optSort[i]->setObjectName(QStringLiteral("optSort_%1").arg(i));
            sorts->addWidget(optSort[i]);
            connect(optSort[i], &QRadioButton::clicked, this, [this, i] { optSort_Click(i); });
        }
        side->addWidget(fraSorting);
    }
    side->addStretch();
    top->addLayout(side);

    // A push button in a QDialog is an auto-default button that Enter can press. This is turned
    // off for every button, so the loop has to come after the last one is created; keyPressEvent
    // stops the Enter key itself.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Close, Add, Help and Cancel can be pressed without the check of the box that has the focus.
    // Otherwise a key that already exists would hold the user in txtPeriod with no way to cancel.
    for (QPushButton *b : {cmdOption[0], cmdOption[1], cmdOption[4], cmdOpt[1]})
        orl::forms::setCausesValidation(b, false);
    orl::forms::setValidator(txtPeriod, [this](bool &cancel) { txtPeriod_Validate(cancel); });
    // The two kinds help with the dates differently: periods fill an empty date box when it
    // receives the focus, fiscal years warn about a bad date when it is left.
    if (periods()) {
        txtStart->installEventFilter(this);
        txtEnd->installEventFilter(this);
    } else {
        for (QLineEdit *b : {txtStart, txtEnd})
            orl::forms::setValidator(b, [this, b](bool &) { dateBox_Validate(b); });
    }
    // The key box is not in this list, so typing a key alone does not count as a change.
    QList<QLineEdit *> marked{txtStart, txtEnd};
    if (txtAPVoucher)
        marked << txtAPVoucher;
    for (QLineEdit *b : marked)
        connect(b, &QLineEdit::textChanged, this, [this, b] {
            // textChanged also fires when the code sets a text, which is why LoadAcct puts
            // changed_ back to false after filling the boxes.
            changed_ = true;
            // The warning belonged to the old text. Once the box is edited its entry is dropped,
            // and a save may name the box again. The loop variable is a reference, so the
            // assignment reaches the array itself.
            for (QLineEdit *&w : warned_)
                if (w == b)
                    w = nullptr;
        });

    // For fiscal years the voucher box is null and is skipped without breaking the chain, so Tab
    // goes from txtEnd straight to Save.
    QWidget *order[] = {txtPeriod, txtStart, txtEnd, txtAPVoucher, cmdOpt[0], cmdOpt[1]};
    QWidget *previous = nullptr;
    for (QWidget *w : order) {
        if (!w)
            continue;
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    module1::LockTextBox(txtPeriod, true);

    // Connected only now because the first addTab already changes the current tab; an earlier
    // connection would have run tabAcct_Click before the buttons it switches existed.
    connect(tabAcct, &QTabWidget::currentChanged, this, [this](int i) { tabAcct_Click(i); });
    connect(grdAccts, &QTableWidget::cellDoubleClicked, this, [this] { grdAccts_DblClick(); });
    Form_Load();
}

// A missing cell gives an empty text instead of being left out, so the position in the result is
// always the row number.
QStringList PeriodFileWindow::column(int c) const
{
    QStringList out;
    for (int r = 0; r < grdAccts->rowCount(); ++r)
        out << (grdAccts->item(r, c) ? grdAccts->item(r, c)->text() : QString());
    return out;
}

// Compares the exact text of the first column and takes the first match. Without a match the
// selection stays as it was.
bool PeriodFileWindow::selectKey(const QString &key)
{
    for (int r = 0; r < grdAccts->rowCount(); ++r)
        if (grdAccts->item(r, 0) && grdAccts->item(r, 0)->text() == key) {
            grdAccts->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

// Empty when no row is current, which the callers take as nothing to load, keep or delete.
QString PeriodFileWindow::currentKey() const
{
    const int r = grdAccts->currentRow();
    return r >= 0 && grdAccts->item(r, 0) ? grdAccts->item(r, 0)->text() : QString();
}

void PeriodFileWindow::keyPressEvent(QKeyEvent *e)
{
    // Enter presses no button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

bool PeriodFileWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed for periods only. It fills in a default date and then passes the
    // event on, so the box still handles its focus as usual.
    if (event->type() == QEvent::FocusIn && (watched == txtStart || watched == txtEnd)) {
        auto *b = static_cast<QLineEdit *>(watched);
        // A focus the period box's check took back is no arrival.
        if (QApplication::focusWidget() == b)
            defaultDate(b);
    }
    return QDialog::eventFilter(watched, event);
}

void PeriodFileWindow::Form_Load()
{
    PFW_PROC("Form_Load");
    // Must be set before UpdateList, which puts this column name into its ORDER BY.
    sortColumn_ = QStringLiteral("Period");
    if (optSort[0])
        optSort[0]->setChecked(true);
    changed_ = false;
    // Add becomes available on the edit tab, through tabAcct_Click; Print and Help have no action
    // behind them.
    cmdOption[1]->setEnabled(false);
    cmdOption[3]->setEnabled(false);
    cmdOption[4]->setEnabled(false);
    UpdateList();
    // Comes after UpdateList because the columns exist only once the query has been read: four for
    // periods, three for fiscal years, which leave the last width unused.
    const int widths[] = {900, 1700, 1700, 1400};
    // Starts with what the columns cannot use, the frame on both sides and the vertical scroll
    // bar, and then adds each column's width.
    int shown = 2 * grdAccts->frameWidth() + grdAccts->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grdAccts->columnCount() && c < 4; ++c) {
        grdAccts->setColumnWidth(c, tx(widths[c]));
        shown += tx(widths[c]);
    }
    // The window opens wide enough to show every column.
    grdAccts->setMinimumWidth(shown);
    tabAcct->setCurrentIndex(0);
    PFW_ENDS;
}

// Reads the whole list again and keeps the selection by key, not by row number, so the same record
// stays selected after a new sort order or an added row.
void PeriodFileWindow::UpdateList()
{
    PFW_PROC("UpdateList");
    // Taken before the rows are cleared, since the key is read from the grid itself.
    const QString keep = currentKey();
    // A column name cannot be a bound parameter, so sortColumn_ is joined to the text; Form_Load
    // and optSort_Click give it one of two fixed names. The aliases become the grid's headings.
    const QString sql =
        periods() ? QStringLiteral("SELECT Period AS \"PERIOD\", PD_Start AS \"PERIOD START\", PD_END AS \"PERIOD END\", "
                                   "APVoucher AS \"AP VOUCHER\" FROM PERIODS ORDER BY ") +
                        sortColumn_
                  : QStringLiteral("SELECT FiscalYear AS \"Year\", StartDate AS \"Start Date\", EndDate AS \"End Date\" "
                                   "FROM FiscalYears ORDER BY StartDate");
    orl::db::Recordset rs = module1::Connection->OpenForwardOnly(sql);
    const QStringList headings = rs.columnNames();
    grdAccts->clearContents();
    grdAccts->setRowCount(0);
    grdAccts->setColumnCount(int(headings.size()));
    grdAccts->setHorizontalHeaderLabels(headings);
    for (int r = 0; !rs.eof(); rs.MoveNext(), ++r) {
        grdAccts->insertRow(r);
        for (int c = 0; c < int(headings.size()); ++c) {
            const QString text = rs.Fields(c).toString();
            // Both queries return their dates in columns 1 and 2. The key in column 0 must stay
            // exactly as stored, because currentKey hands it back to the statements as a
            // parameter.
            auto *item = new QTableWidgetItem(c == 1 || c == 2 ? pfwShownDate(text) : text);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grdAccts->setItem(r, c, item);
        }
    }
    rs.Close();
    // When the kept key is gone, as after a delete, the first row is selected. In an empty table
    // nothing is, and currentKey returns an empty text.
    if (!selectKey(keep) && grdAccts->rowCount() > 0)
        grdAccts->setCurrentCell(0, 0);
    grdAccts->viewport()->update();
    PFW_RAISES;
}

void PeriodFileWindow::optSort_Click(int index)
{
    PFW_PROC("optSort_Click");
    sortColumn_ = index == 0 ? QStringLiteral("Period") : QStringLiteral("PD_Start");
    // Keeps the option in step when the method is called from code. It does not start the handler
    // again, which is connected to clicked, a signal setChecked does not send.
    optSort[index]->setChecked(true);
    UpdateList();
    PFW_ENDS;
}

void PeriodFileWindow::tabAcct_Click(int index)
{
    PFW_PROC("tabAcct_Click");
    if (index == 1) {
        changed_ = false;
        const QString key = currentKey();
        // With an empty list there is nothing to load; the boxes stay as they are, and Add is the
        // way to the first record.
        if (!key.isEmpty()) {
            // Has to come before LoadAcct, which takes the key from this box.
            txtPeriod->setText(key);
            module1::LockTextBox(txtPeriod, true);
            adding_ = false;
            LoadAcct();
            module1::SaveUserLog((periods() ? QStringLiteral("Selected Period: ") : QStringLiteral("Selected Fiscal Year: ")) +
                                 txtPeriod->text());
        }
        // While a record is being edited, Close and Delete are off and Add is on; the list tab
        // turns this round. Esc also goes through Close, so it does not shut the window from the
        // edit tab.
        cmdOption[0]->setEnabled(false);
        cmdOption[2]->setEnabled(false);
        cmdOption[1]->setEnabled(true);
        if (fraSorting)
            fraSorting->setEnabled(false);
    } else {
        txtSearch->clear();
        cmdOption[0]->setEnabled(true);
        cmdOption[2]->setEnabled(true);
        cmdOption[1]->setEnabled(false);
        if (fraSorting)
            fraSorting->setEnabled(true);
        grdAccts->viewport()->update();
    }
    PFW_ENDS;
}

void PeriodFileWindow::grdAccts_DblClick()
{
    PFW_PROC("grdAccts_DblClick");
    changed_ = false;
    // Loads nothing itself: the change of tab runs tabAcct_Click, which reads the selected record.
    tabAcct->setCurrentIndex(1);
    PFW_ENDS;
}

void PeriodFileWindow::LoadAcct()
{
    PFW_PROC("LoadAcct");
    // Both queries return key, start and end in the same order, so the code below can use the
    // positions 0 to 2 for either kind; position 3 exists for periods only.
    orl::db::Recordset rs =
        periods() ? module1::Connection->Open(
                        QStringLiteral("SELECT Period, PD_Start, PD_END, APVoucher FROM PERIODS WHERE Period = ?"),
                        {txtPeriod->text()})
                  : module1::Connection->Open(
                        QStringLiteral("SELECT FiscalYear, StartDate, EndDate FROM FiscalYears WHERE FiscalYear = ?"),
                        {txtPeriod->text()});
    if (!rs.eof()) {
        txtPeriod->setText(rs.Fields(0).toString());
        txtStart->setText(pfwShownDate(rs.Fields(1).toString()));
        txtEnd->setText(pfwShownDate(rs.Fields(2).toString()));
        // A NULL voucher number is shown as an empty box, and saveSteps turns an empty box back
        // into NULL.
        if (txtAPVoucher)
            txtAPVoucher->setText(rs.Fields(3).IsNull() ? QString() : rs.Fields(3).toString());
    }
    rs.Close();
    // Filling the boxes has just set this flag through textChanged; a freshly loaded record counts
    // as unchanged.
    changed_ = false;
    PFW_RAISES;
}

// The first and the last day of the typed month, for an empty box; a
// month 13 is January of the year after, a month 0 December of the year before.
void PeriodFileWindow::defaultDate(QLineEdit *b)
{
    PFW_PROC(b == txtStart ? "txtStart_GotFocus" : "txtEnd_GotFocus");
    const QString p = txtPeriod->text();
    // A date already in the box is never replaced. Five digits are enough: 20261 is read as month
    // 1 of 2026.
    if (!b->text().isEmpty() || p.size() < 5 || !pfwDigits(p))
        return;
    const int year = p.left(4).toInt();
    const int month = p.mid(4, 2).toInt();
    if (year < 1)
        return;
    // Counting months from January carries over the year's end without a special case: 202613
    // starts at 2026-01-01, adds 12 months and gives 2027-01-01.
    const QDate first = QDate(year, 1, 1).addMonths(month - 1);
    // The last day is the day before the next month begins, which settles leap years as well:
    // 202602 gives 2026-02-01, then 2026-03-01, then 2026-02-28.
    const QDate day = b == txtStart ? first : first.addMonths(1).addDays(-1);
    // The carry can leave the four-digit years, as 999913 does with the year 10000; the box then
    // stays empty.
    if (day.isValid() && day.year() >= 1 && day.year() <= 9999)
        b->setText(orl::controls::shortDate(day));
    PFW_ENDS;
}

// Asked when the key box is left and twice during a save, where the second answer chooses between
// update and insert.
bool PeriodFileWindow::keyExists(const QString &key) const
{
    orl::db::Recordset rs =
        periods() ? module1::Connection->Open(QStringLiteral("SELECT 1 FROM PERIODS WHERE Period = ?"), {key})
                  : module1::Connection->Open(QStringLiteral("SELECT 1 FROM FiscalYears WHERE FiscalYear = ?"), {key});
    return !rs.eof();
}

void PeriodFileWindow::txtPeriod_Validate(bool &cancel)
{
    PFW_PROC("txtPeriod_Validate");
    // Only a new record is checked, since the key of a loaded one is bound to exist. Setting
    // cancel keeps the focus in the box.
    if (adding_ && keyExists(txtPeriod->text())) {
        MsgBox(QStringLiteral("Code already exists!"), OKOnly, Icon::Exclamation);
        cancel = true;
    }
    PFW_ENDS;
}

// Fiscal years: a box left without a date is named, and the focus moves on.
void PeriodFileWindow::dateBox_Validate(QLineEdit *b)
{
    PFW_PROC(b == txtStart ? "txtStart_Validate" : "txtEnd_Validate");
    if (!orl::controls::readDate(b->text()).isValid()) {
        MsgBox(QStringLiteral("Please enter a valid date."), OKOnly, Icon::Information);
        // Remembers that this box has had its message, so a save that follows with the same text
        // does not show it a second time.
        warned_[b == txtStart ? 0 : 1] = b;
    }
    PFW_ENDS;
}

// The steps called here have no error handling of their own, so their failures are shown by this
// method's PFW_ENDS.
void PeriodFileWindow::cmdOption_Click(int index)
{
    PFW_PROC("cmdOption_Click");
    switch (index) {
    case 0:
        module1::SaveUserLog(periods() ? QStringLiteral("Closed File Maintenance | Period")
                                       : QStringLiteral("Closed File Maintenance | Fiscal Year"));
        accept();
        break;
    case 1:
        addSteps();
        break;
    case 2:
        deleteSteps();
        break;
    default:
        // Print and Help have no action.
        break;
    }
    PFW_ENDS;
}

void PeriodFileWindow::cmdOpt_Click(int index)
{
    PFW_PROC("cmdOpt_Click");
    if (index == 0)
        saveSteps();
    else
        cancelSteps();
    PFW_ENDS;
}

// Runs from the Add button and again after each save of a new record, so that several can be typed
// in a row.
void PeriodFileWindow::addSteps()
{
    if (changed_ && MsgBox(QStringLiteral("Changes to the previuos record will not be saved!"),
                           YesNo | orl::forms::DefaultButton1, Icon::Question, QStringLiteral("Warning")) != Yes)
        return;
    // Clearing a filled box fires textChanged, which also removes an old warning for it from
    // warned_.
    for (QLineEdit *b : {txtPeriod, txtStart, txtEnd, txtAPVoucher})
        if (b)
            b->clear();
    adding_ = true;
    module1::LockTextBox(txtPeriod, false);
    // Add stays off until the edit tab is entered again.
    cmdOption[1]->setEnabled(false);
    txtPeriod->setFocus();
}

// What a save writes must read back as it was meant: checked before anything
// is written.
bool PeriodFileWindow::inputAccepted()
{
    const QString key = txtPeriod->text();
    const QDate start = orl::controls::readDate(txtStart->text());
    const QDate end = orl::controls::readDate(txtEnd->text());
    // Shows the message, puts the focus on the box at fault and returns false, so that each check
    // can end the method in one statement.
    auto refuse = [](const QString &text, Icon icon, QLineEdit *focus) {
        MsgBox(text, OKOnly, icon);
        focus->setFocus();
        return false;
    };
    if (periods()) {
        if (!pfwIsPeriod(key))
            return refuse(pfwInvalidPeriod(key), Icon::Exclamation, txtPeriod);
        if (!start.isValid())
            return refuse(QStringLiteral("Please enter a valid date."), Icon::Information, txtStart);
        if (!end.isValid())
            return refuse(QStringLiteral("Please enter a valid date."), Icon::Information, txtEnd);
        const QDate first = module1::GetPeriodStartDate(key);
        const QDate last = module1::GetPeriodEndDate(key);
        // For 202602 the dates 2026-02-03 to 2026-02-28 pass, a start of 2026-01-31 is refused
        // here and an end of 2026-03-01 by the next check. Equal dates are accepted, so a period
        // may last one day. An end before the month needs no test, as it would also lie before the
        // start.
        if (start < first || start > last || start > end)
            return refuse(QStringLiteral("Date is not covered by the period."), Icon::Exclamation, txtStart);
        if (end > last)
            return refuse(QStringLiteral("Date is not covered by the period."), Icon::Exclamation, txtEnd);
        const QString voucher = txtAPVoucher->text().trimmed();
        // An empty number is allowed. Otherwise it must be all digits and fit into 64 bits: "-5"
        // fails in pfwDigits, and twenty nines fail in toLongLong, which then sets whole to false.
        bool whole = voucher.isEmpty();
        if (!whole && pfwDigits(voucher))
            voucher.toLongLong(&whole);
        if (!whole)
            return refuse(QStringLiteral("Please enter a valid AP voucher number."), Icon::Exclamation, txtAPVoucher);
        return true;
    }
    // The name of a fiscal year has no fixed form; it only must not be blank.
    if (key.trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter the fiscal year."), Icon::Exclamation, txtPeriod);
    for (int i = 0; i < 2; ++i) {
        QLineEdit *b = i == 0 ? txtStart : txtEnd;
        if ((i == 0 ? start : end).isValid())
            continue;
        // The leaving warning has named this text already.
        if (warned_[i] == b) {
            b->setFocus();
            return false;
        }
        return refuse(QStringLiteral("Please enter a valid date."), Icon::Information, b);
    }
    // Stricter than for periods: a fiscal year cannot begin and end on the same day.
    if (!(start < end))
        return refuse(QStringLiteral("Please enter a valid date."), Icon::Information, txtEnd);
    return true;
}

void PeriodFileWindow::saveSteps()
{
    // Also when Save is reached by its key, without the focus leaving the box.
    if (!orl::forms::validateFocusedFor(cmdOpt[0]))
        return;
    if (!inputAccepted())
        return;
    const QString key = txtPeriod->text();
    // Asked again although the key box has its own check, because the same key may have been
    // stored since the focus left that box.
    if (adding_ && keyExists(key)) {
        MsgBox(QStringLiteral("Code already exists!"), OKOnly, Icon::Exclamation);
        txtPeriod->setFocus();
        return;
    }
    orl::db::Connection &cn = *module1::Connection;
    const QDate start = orl::controls::readDate(txtStart->text());
    const QDate end = orl::controls::readDate(txtEnd->text());
    {
        // Within this block the name tx means the transaction and hides the size function tx()
        // used for the layout.
        orl::db::Transaction tx(cn);
        // The table decides between update and insert, not adding_. A loaded record that was
        // deleted in the meantime is therefore inserted again and logged as created.
        const bool existed = keyExists(key);
        if (periods()) {
            const QString v = txtAPVoucher->text().trimmed();
            // An empty QVariant is stored as NULL. The conversion cannot fail here, since
            // inputAccepted has already tried it on the same text.
            const QVariant voucher = v.isEmpty() ? QVariant() : QVariant(v.toLongLong());
            if (existed)
                cn.Execute(QStringLiteral("UPDATE PERIODS SET PD_Start = ?, PD_END = ?, APVoucher = ? WHERE Period = ?"),
                           {start, end, voucher, key});
            else
                cn.Execute(QStringLiteral("INSERT INTO PERIODS (Period, PD_Start, PD_END, APVoucher) VALUES (?, ?, ?, ?)"),
                           {key, start, end, voucher});
            module1::SaveUserLog((existed ? QStringLiteral("Edited File Maintenance | Period : ")
                                          : QStringLiteral("Created File Maintenance | Period : ")) +
                                 key);
        } else {
            if (existed)
                cn.Execute(QStringLiteral("UPDATE FiscalYears SET StartDate = ?, EndDate = ? WHERE FiscalYear = ?"),
                           {start, end, key});
            else
                cn.Execute(QStringLiteral("INSERT INTO FiscalYears (FiscalYear, StartDate, EndDate) VALUES (?, ?, ?)"),
                           {key, start, end});
            module1::SaveUserLog((existed ? QStringLiteral("Edited Fiscal Year : ") : QStringLiteral("Created Fiscal Year : ")) +
                                 key);
        }
        // The record and its log line become permanent together, so the log does not tell of a
        // save that failed.
        tx.commit();
    }
    // A fiscal year saved while adding shows in the list at its next reading.
    if (periods() || !adding_)
        UpdateList();
    if (adding_) {
        // Has to be cleared before addSteps, which would otherwise ask about losing the changes
        // that have just been saved.
        changed_ = false;
        addSteps();
    } else {
        tabAcct->setCurrentIndex(0);
        adding_ = false;
    }
}

void PeriodFileWindow::cancelSteps()
{
    // The question comes only when there is a key and a change; a new record without a key is
    // dropped without asking.
    if (!txtPeriod->text().trimmed().isEmpty() && changed_) {
        if (MsgBox(QStringLiteral("Changes will be ignored! Do you wish to Cancel?"), YesNo | orl::forms::DefaultButton1,
                   Icon::Question, QStringLiteral("Warning")) != Yes)
            return;
        module1::SaveUserLog((periods() ? QStringLiteral("Ignore changes in File Maintenance | Period: ")
                                        : QStringLiteral("Ignore changes in File Maintenance | Fiscal Yeart : ")) +
                             txtPeriod->text());
    }
    // Also brings in the fiscal years stored while adding, which saveSteps left out of the list.
    UpdateList();
    tabAcct->setCurrentIndex(0);
    adding_ = false;
}

void PeriodFileWindow::deleteSteps()
{
    // The record to delete is the one selected in the list, not the one in the edit boxes; Delete
    // is enabled on the list tab only.
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    orl::db::Connection &cn = *module1::Connection;
    if (periods()) {
        // One row in any of the seven tables is enough to refuse the delete. Each table has its
        // own placeholder, so another table needs another key in the list of values. Fiscal years
        // go straight to the question.
        orl::db::Recordset used = cn.Open(
            QStringLiteral("SELECT 1 FROM AP WHERE Period = ? UNION ALL SELECT 1 FROM CDB WHERE Period = ? "
                           "UNION ALL SELECT 1 FROM JV WHERE Period = ? UNION ALL SELECT 1 FROM CRB WHERE Period = ? "
                           "UNION ALL SELECT 1 FROM AR WHERE Period = ? UNION ALL SELECT 1 FROM GL WHERE Period = ? "
                           "UNION ALL SELECT 1 FROM BegBalance WHERE Period = ?"),
            {key, key, key, key, key, key, key});
        if (!used.eof()) {
            MsgBox(QStringLiteral("Period '") + key + QStringLiteral("' is in use and cannot be deleted."), OKOnly,
                   Icon::Exclamation);
            return;
        }
    }
    if (MsgBox(QStringLiteral("Are you sure you want to delete Period '") + key + QStringLiteral("' ?"),
               YesNo | orl::forms::DefaultButton1, Icon::Question, QStringLiteral("Warning!")) != Yes)
        return;
    {
        orl::db::Transaction tx(cn);
        if (periods()) {
            cn.Execute(QStringLiteral("DELETE FROM PERIODS WHERE Period = ?"), {key});
            module1::SaveUserLog(QStringLiteral("Deleted File Maintenance | Period : ") + key);
        } else {
            cn.Execute(QStringLiteral("DELETE FROM FiscalYears WHERE FiscalYear = ?"), {key});
            module1::SaveUserLog(QStringLiteral("Deleted File Maintenance | Fiscal Year: ") + key);
        }
        tx.commit();
    }
    // The deleted key can no longer be found, so the selection falls to the first remaining row.
    UpdateList();
}
