/*
 * Shows one bank's checks in a child window of the main window and passes the selected one to the
 * adjustment window. Opening takes the type from the book's handover through ShowDialog, which
 * fills the bank drop-down once; the checks themselves come with the Load button. LoadOrders notes
 * the bank it listed and gives each row a status text, and that text decides both the row's
 * picture and whether the Stale button works. Void, link and stale read the current row together
 * with the noted bank. When the adjustment window answers 1, its report is shown and the list is
 * loaded again.
 */
#include "books/checkinquiry/frmListStaledChecks.h"

#include "books/checkinquiry/frmCheckStale.h"
#include "books/disbursements/CDBHandover.h"
#include "controls/Formats.h"
#include "controls/frmSearchVoucher.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/forms/Mdi.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The small pictures of the list and its legend, keyed as the rows' status.
QIcon lscPicture(const QString &key)
{
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::darkGray);
    // Any key other than "stale" gets the green dot, so a further status would look like a posted
    // check until it has a colour of its own here.
    p.setBrush(key == u"stale" ? QColor(230, 120, 30) : QColor(40, 160, 70));
    p.drawEllipse(1, 1, 12, 12);
    return QIcon(pm);
}

// Turns twips, 1440 to the inch, into pixels at the widget's horizontal resolution. The fraction
// is dropped: 3500 twips at 96 dpi is 233.3, giving 233.
int lscTwips(const QWidget *w, int twips)
{
    return int(twips * w->logicalDpiX() / 1440.0);
}

// Not modal: the opener goes on at once and the window stays beside the book.
const orl::forms::WindowDef frmListStaledChecksWindow("frmListStaledChecks", [](QWidget *parent) {
    // An opener that passes no parent gets the main window, so the child has a host either way.
    QWidget *main = parent ? parent : module1::MainWindow();
    QWidget *w = orl::forms::showMdiChild(main, QStringLiteral("frmListStaledChecks"),
                                          [main] { return new frmListStaledChecks(main); });
    // The mode is read from the handover only now, after the window exists, so the opener must
    // have set it before asking for this window.
    if (auto *list = qobject_cast<frmListStaledChecks *>(w))
        list->ShowDialog(cdbbook::Handover.mode);
});
} // namespace

// Only builds and connects the widgets. No data is read here; that waits for ShowDialog and then
// for the Load button.
frmListStaledChecks::frmListStaledChecks(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmListStaledChecks"));
    setWindowTitle(QStringLiteral("List of Posted Checks"));
    auto *main = new QVBoxLayout(this);
    auto *band = new QHBoxLayout;
    auto *fraTopLeft = new QGroupBox(this);
    fraTopLeft->setObjectName(QStringLiteral("fraTopLeft"));
    auto *tl = new QHBoxLayout(fraTopLeft);
    auto *lblLabel7 = new QLabel(QStringLiteral("Account"), fraTopLeft);
    lblLabel7->setObjectName(QStringLiteral("lblLabel7"));
    cmbAccount = new QComboBox(fraTopLeft);
    cmbAccount->setObjectName(QStringLiteral("cmbAccount"));
    cmbAccount->setEditable(false);
    cmbAccount->setMinimumWidth(lscTwips(this, 3500));
    cmdLoad = new QPushButton(QStringLiteral("&Load"), fraTopLeft);
    cmdLoad->setObjectName(QStringLiteral("cmdLoad"));
    tl->addWidget(lblLabel7);
    tl->addWidget(cmbAccount, 1);
    tl->addWidget(cmdLoad);
    auto *fraTopRight = new QGroupBox(this);
    fraTopRight->setObjectName(QStringLiteral("fraTopRight"));
    auto *tr = new QHBoxLayout(fraTopRight);
    txtSearch = new QLineEdit(fraTopRight);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    tr->addWidget(txtSearch);
    band->addWidget(fraTopLeft, 1);
    band->addWidget(fraTopRight, 1);
    main->addLayout(band);

    auto *body = new QHBoxLayout;
    auto *listColumn = new QVBoxLayout;
    auto *lblLabel15 = new QLabel(QStringLiteral("Checks"), this);
    lblLabel15->setObjectName(QStringLiteral("lblLabel15"));
    listColumn->addWidget(lblLabel15);
    lvwChecks = new QTreeWidget(this);
    lvwChecks->setObjectName(QStringLiteral("lvwChecks"));
    lvwChecks->setRootIsDecorated(false);
    lvwChecks->setAllColumnsShowFocus(true);
    // The count, the labels and the widths below follow the order of the Col enum. A column added
    // or moved there has to change in all three places here.
    lvwChecks->setColumnCount(10);
    lvwChecks->setHeaderLabels({QStringLiteral("Check No."), QStringLiteral("Payee"), QStringLiteral("Amount"),
                                QStringLiteral("Chk. Date"), QStringLiteral("Disb. No."), QStringLiteral("Voucher"),
                                QStringLiteral("Check ID"), QStringLiteral("Date Voided"), QStringLiteral("Batch"),
                                QStringLiteral("Status")});
    // A width of 0 hides the column. Check ID and Status are hidden this way but still carry text,
    // and the status text is what lvwChecks_ItemClick reads.
    const int widths[10] = {1300, 3500, 1440, 1440, 1440, 1440, 0, 1440, 1440, 0};
    for (int c = 0; c < 10; ++c) {
        lvwChecks->setColumnHidden(c, widths[c] == 0);
        if (widths[c] > 0)
            lvwChecks->setColumnWidth(c, lscTwips(this, widths[c]));
    }
    lvwChecks->headerItem()->setTextAlignment(colAmount, Qt::AlignRight);
    lvwChecks->header()->setSectionsClickable(true);
    // The tree's own sorting stays off, so rows keep the server's order while LoadOrders fills
    // them cell by cell. Sorting happens only on a header click, in lvwChecks_ColumnClick.
    lvwChecks->setSortingEnabled(false);
    listColumn->addWidget(lvwChecks, 1);
    body->addLayout(listColumn, 1);

    auto *fraOptions = new QGroupBox(this);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    auto *ov = new QVBoxLayout(fraOptions);
    cmdSave = new QPushButton(QStringLiteral("&Void"), fraOptions);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdLink = new QPushButton(QStringLiteral("&Link to JV"), fraOptions);
    cmdLink->setObjectName(QStringLiteral("cmdLink"));
    cmdStale = new QPushButton(QStringLiteral("&Stale / Replace"), fraOptions);
    cmdStale->setObjectName(QStringLiteral("cmdStale"));
    cmdCancel = new QPushButton(QStringLiteral("&Close"), fraOptions);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton *b : {cmdSave, cmdLink, cmdStale, cmdCancel}) {
        b->setAutoDefault(false);
        ov->addWidget(b);
    }
    ov->addStretch(1);
    lblLegend = new QLabel(QStringLiteral("Legend:"), fraOptions);
    lblLegend->setObjectName(QStringLiteral("lblLegend"));
    ov->addWidget(lblLegend);
    // The keys are the status texts LoadOrders writes, and the pictures come from the same
    // function as the rows' icons, so legend and list cannot drift apart in colour.
    const struct { const char *key, *text, *image, *label; } legend[] = {
        {"stale", "Six month old checks", "Image1", "lblSixMonth"}, {"posted", "Posted checks", "Image2", "Label1"}};
    for (const auto &l : legend) {
        auto *row = new QHBoxLayout;
        auto *image = new QLabel(fraOptions);
        image->setObjectName(QString::fromLatin1(l.image));
        image->setPixmap(lscPicture(QString::fromLatin1(l.key)).pixmap(14, 14));
        auto *text = new QLabel(QString::fromLatin1(l.text), fraOptions);
        text->setObjectName(QString::fromLatin1(l.label));
        row->addWidget(image);
        row->addWidget(text, 1);
        ov->addLayout(row);
    }
    body->addWidget(fraOptions);
    main->addLayout(body, 1);

    connect(cmdLoad, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdLoad_Click(); }));
    connect(cmdSave, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdSave_Click(); }));
    connect(cmdLink, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdLink_Click(); }));
    connect(cmdStale, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdStale_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdCancel_Click(); }));
    connect(lvwChecks, &QTreeWidget::itemClicked, this,
            orl::trail::guarded([this](QTreeWidgetItem *item, int) { lvwChecks_ItemClick(item); }));
    connect(lvwChecks->header(), &QHeaderView::sectionClicked, this,
            orl::trail::guarded([this](int column) { lvwChecks_ColumnClick(column); }));
    connect(txtSearch, &QLineEdit::textChanged, this, orl::trail::guarded([this](auto &&...) { txtSearch_Change(); }));
    resize(lscTwips(this, 14000), lscTwips(this, 7000));
}

frmListStaledChecks::~frmListStaledChecks() = default;

// The type is stored on every call, but the bank list is loaded on the first one only, so showing
// the window again keeps the chosen bank and the listed rows. A changed type takes effect at the
// next LoadOrders.
qint16 frmListStaledChecks::ShowDialog(const QString &transType)
{
    ORL_PROC("frmListStaledChecks.ShowDialog");
    TransType = transType;
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    show();
    raise();
    return 0;
    ORL_ENDS_OR(0);
}

// Works from the month number and steps back a year when it falls below 1: March gives 3 - 6 = -3,
// which becomes month 9 of the year before, and June gives 0, which becomes December.
QDate frmListStaledChecks::SixMonthLimit(const QDate &today)
{
    int year = today.year();
    int month = today.month() - 6;
    if (month < 1) {
        month += 12;
        --year;
    }
    // Counting days from the 1st avoids an invalid date when the target month is shorter. For 31
    // August 2024 it is 1 February plus 30 days, which is 2 March 2024.
    return QDate(year, month, 1).addDays(today.day() - 1);
}

void frmListStaledChecks::Form_Load()
{
    ORL_PROC("frmListStaledChecks.Form_Load");
    LoadBankAccounts();
    // No row has been clicked yet, so there is no status that would allow staling.
    cmdStale->setEnabled(false);
    ORL_ENDS;
}

// Fills the drop-down and BankIds side by side: entry i of one belongs to entry i of the other.
// Both are emptied together and grow together, and selectedBankId depends on that.
void frmListStaledChecks::LoadBankAccounts()
{
    ORL_PROC("frmListStaledChecks.LoadBankAccounts");
    cmbAccount->clear();
    BankIds.clear();
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT BankId, Description, Acct FROM BANK "
                                                                     "ORDER BY BankId"));
    // Stays -1 until an account matches. The first match in BankId order wins, later ones are
    // ignored, and without a match the first bank is chosen.
    int preselect = -1;
    for (; !rs.eof(); rs.MoveNext()) {
        cmbAccount->addItem(rs.text(QStringLiteral("Description")));
        BankIds.push_back(qint16(rs.Fields(QStringLiteral("BankId")).toInt()));
        // The GL bank code of the settings names an account: its bank is the default.
        if (preselect < 0 && !module1::CSHAcct.trimmed().isEmpty() &&
            rs.text(QStringLiteral("Acct")).trimmed().compare(module1::CSHAcct.trimmed(), Qt::CaseInsensitive) == 0)
            preselect = cmbAccount->count() - 1;
    }
    // Without banks the index stays at -1, which LoadOrders takes as nothing to load.
    if (cmbAccount->count() > 0)
        cmbAccount->setCurrentIndex(preselect >= 0 ? preselect : 0);
    ORL_ENDS;
}

// Answers 0 when no entry is selected or the index lies outside BankIds, so callers never index
// past the list.
qint16 frmListStaledChecks::selectedBankId() const
{
    const int i = cmbAccount->currentIndex();
    return i >= 0 && size_t(i) < BankIds.size() ? BankIds[size_t(i)] : 0;
}

void frmListStaledChecks::cmdLoad_Click()
{
    ORL_PROC("frmListStaledChecks.cmdLoad_Click");
    LoadOrders();
    ORL_ENDS;
}

void frmListStaledChecks::LoadOrders()
{
    ORL_PROC("frmListStaledChecks.LoadOrders");
    // No bank to choose: nothing to load.
    if (cmbAccount->currentIndex() < 0) {
        lvwChecks->clear();
        lvwChecks->setEnabled(false);
        txtSearch->setEnabled(false);
        cmdStale->setEnabled(false);
        return;
    }
    // Worked out once before the loop, so that all rows are measured against the same day.
    const QDate limit = SixMonthLimit(QDate::currentDate());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back on every way out of the method, also when the database
    // call throws.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    listedBankId_ = selectedBankId();
    listedBankDesc_ = cmbAccount->currentText();
    // "NEW" asks with 5 and every other type with 6. The batch column below follows the same split
    // and stays blank for "NEW".
    orl::db::Recordset rs = module1::Connection->Call(
        QStringLiteral("sp_GetOutCheck"), {QString(), QString(), TransType == u"NEW" ? QStringLiteral("5") : QStringLiteral("6"),
                                           QString(), QString::number(listedBankId_)});
    lvwChecks->clear();
    // Taken before the loop moves the recordset on. An empty answer disables both the list and the
    // search box, and txtSearch_Change does nothing while its box is disabled.
    const bool any = !rs.eof();
    lvwChecks->setEnabled(any);
    txtSearch->setEnabled(any);
    for (; !rs.eof(); rs.MoveNext()) {
        // Search and adjustment both identify a row by its check number, so a record without one
        // is left out.
        if (rs.Fields(QStringLiteral("CheckNo")).IsNull())
            continue;
        auto *it = new QTreeWidgetItem(lvwChecks);
        it->setText(colCheckNo, rs.text(QStringLiteral("CheckNo")));
        it->setText(colPayee, rs.text(QStringLiteral("Payee")));
        // A Null amount stays blank, so that it is not mistaken for an amount of zero.
        it->setText(colAmount, rs.Fields(QStringLiteral("Amount")).IsNull()
                                   ? QString()
                                   : module1::FormatAmount(rs.money(QStringLiteral("Amount"))));
        it->setTextAlignment(colAmount, Qt::AlignRight | Qt::AlignVCenter);
        const QDate chkDate = rs.Fields(QStringLiteral("ChkDate")).toDate();
        // Header clicks sort by the cell text, and year-month-day text sorts in date order.
        it->setText(colChkDate, chkDate.isValid() ? chkDate.toString(QStringLiteral("yyyy-MM-dd")) : QString());
        it->setText(colDisbNo, rs.text(QStringLiteral("CVNo")));
        it->setText(colVoucher, rs.text(QStringLiteral("ApVoucher")));
        it->setText(colCheckId, rs.text(QStringLiteral("CheckId")));
        const QDate voided = rs.Fields(QStringLiteral("Date_Adjusted")).toDate();
        it->setText(colDateVoided, voided.isValid() ? orl::controls::shortDate(voided) : QString());
        it->setText(colBatch, TransType == u"NEW" ? QString() : rs.text(QStringLiteral("Batch")));
        QString status;
        // Age is tested before posting, so a posted check that is old enough shows as stale. With
        // a limit of 15 September 2023, a check of that day is stale and one of the 16th is not. A
        // check that is neither keeps an empty status, gets no picture and cannot be staled.
        if (chkDate.isValid() && chkDate <= limit)
            status = QStringLiteral("stale");
        else if (rs.Fields(QStringLiteral("Posted")).toBool())
            status = QStringLiteral("posted");
        it->setText(colStatus, status);
        if (!status.isEmpty())
            it->setIcon(colCheckNo, lscPicture(status));
    }
    // The reload removed the clicked row, so the button waits for a new click.
    cmdStale->setEnabled(false);
    ORL_RAISES;
}

// A row with any status enables staling, so a posted check qualifies before it is six months old.
// A null item or an empty status turns the button off.
void frmListStaledChecks::lvwChecks_ItemClick(QTreeWidgetItem *item)
{
    ORL_PROC("frmListStaledChecks.lvwChecks_ItemClick");
    cmdStale->setEnabled(item && !item->text(colStatus).isEmpty());
    ORL_ENDS;
}

// One flag serves all columns and flips on each click, so the first click sorts descending and the
// next ascending, even on another column.
void frmListStaledChecks::lvwChecks_ColumnClick(int column)
{
    ORL_PROC("frmListStaledChecks.lvwChecks_ColumnClick");
    descending_ = !descending_;
    lvwChecks->sortItems(column, descending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    ORL_ENDS;
}

// Jumps to the first row, in the order now displayed, whose check number begins with the typed
// text. Typing 10 finds 1001 but passes over 2010. An emptied box matches the first row, and text
// without a match leaves the selection as it was.
void frmListStaledChecks::txtSearch_Change()
{
    ORL_PROC("frmListStaledChecks.txtSearch_Change");
    if (!txtSearch->isEnabled())
        return;
    const QString typed = txtSearch->text().trimmed();
    for (int i = 0; i < lvwChecks->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = lvwChecks->topLevelItem(i);
        if (it->text(colCheckNo).startsWith(typed, Qt::CaseInsensitive)) {
            lvwChecks->setCurrentItem(it);
            lvwChecks->scrollToItem(it);
            return;
        }
    }
    ORL_ENDS;
}

// Created at the first void, link or stale and kept after that, so windows that are never used for
// an adjustment do not build one.
frmCheckStale &frmListStaledChecks::adjustment()
{
    if (!adjustment_)
        adjustment_ = new frmCheckStale(this);
    return *adjustment_;
}

// Shared by void ("NEW" with an empty batch) and link ("LINK" with the chosen batch). The
// parameter is separate from the member TransType, which only steers what the list loads. Without
// a current row nothing happens.
void frmListStaledChecks::SaveRoutine(const QString &transType, const QString &batchCode)
{
    ORL_PROC("frmListStaledChecks.SaveRoutine");
    QTreeWidgetItem *row = lvwChecks->currentItem();
    if (!row)
        return;
    frmCheckStale &w = adjustment();
    // Any answer but 1 leaves the list untouched and prints nothing.
    if (w.ShowVoidDialog(batchCode, row->text(colCheckNo), listedBankId_, listedBankDesc_, transType) != 1)
        return;
    w.DisplayReport();
    // Reloading deletes every row item, so the row pointer must not be used after this call.
    LoadOrders();
    ORL_RAISES;
}

void frmListStaledChecks::cmdSave_Click()
{
    ORL_PROC("frmListStaledChecks.cmdSave_Click");
    SaveRoutine(QStringLiteral("NEW"), QString());
    ORL_ENDS;
}

// Borrows the shared search window, so caption, criteria and query are all set before it is shown;
// otherwise values from an earlier search could remain. An empty result means that no voucher was
// chosen.
QString frmListStaledChecks::SearchJVByCode(qint16 bankId)
{
    ORL_PROC("frmListStaledChecks.SearchJVByCode");
    frmSearchVoucher &w = frmSearchVoucher::Default();
    w.SearchCaption = QStringLiteral("Journal Vouchers");
    w.Criteria = QString();
    // The bank goes into the text as a quoted number: bank 3 gives sp_Search_JV_ByCode '3'.
    w.Query = QStringLiteral("sp_Search_JV_ByCode '") + QString::number(bankId) + u'\'';
    w.Show();
    return w.Valid ? w.ResultCode : QString();
    ORL_ENDS_OR(QString());
}

void frmListStaledChecks::cmdLink_Click()
{
    ORL_PROC("frmListStaledChecks.cmdLink_Click");
    const QString batch = SearchJVByCode(listedBankId_);
    // Stopping here keeps "LINK" from reaching the adjustment window without a batch.
    if (batch.isEmpty())
        return;
    SaveRoutine(QStringLiteral("LINK"), batch);
    ORL_ENDS;
}

// The accounts payable code for staled checks has to be set up first, so its absence is reported
// before the adjustment window opens. After an answer of 1 it prints and reloads in the same order
// as SaveRoutine.
void frmListStaledChecks::cmdStale_Click()
{
    ORL_PROC("frmListStaledChecks.cmdStale_Click");
    if (module1::Parameters().StaleChecksAPCode().isEmpty()) {
        orl::forms::MsgBox(QStringLiteral("Please set up the code for ACCOUNTS PAYABLE - STALED/REPLACEMENT CHECKS."),
                           orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return;
    }
    QTreeWidgetItem *row = lvwChecks->currentItem();
    if (!row)
        return;
    frmCheckStale &w = adjustment();
    if (w.ShowStaleDialog(row->text(colCheckNo), listedBankId_, listedBankDesc_) != 1)
        return;
    w.DisplayReport();
    LoadOrders();
    ORL_ENDS;
}

// Inside an MDI frame this widget is only the content, so the frame is closed; standing alone, the
// widget closes itself. The log entry is written before either.
void frmListStaledChecks::cmdCancel_Click()
{
    ORL_PROC("frmListStaledChecks.cmdCancel_Click");
    module1::SaveUserLog(QStringLiteral("Close List of Posted Checks"));
    if (auto *sub = parentWidget(); sub && sub->inherits("QMdiSubWindow"))
        sub->close();
    else
        close();
    ORL_ENDS;
}

// A plain QWidget has no Escape handling like that of QDialog. Going through the button's click
// uses the same guarded handler as the mouse.
void frmListStaledChecks::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        cmdCancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The window definition is private to this source, so code elsewhere registers it through this
// function.
void orl_register_books_frmListStaledChecks()
{
    orl::forms::registerWindow(frmListStaledChecksWindow);
}
