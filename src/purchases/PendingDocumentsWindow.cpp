/*
 * Builds the dialog that the purchase recording windows derive from and keeps its list in step
 * with PendingDocuments. The derived window loads that collection, and fillList turns it into rows
 * whose hidden key column leads back to the document through documentOf. Buttons, menu items,
 * double-clicks and ticks end in virtual methods that the derived window supplies. openingSteps
 * has to run before the first fillList, because it decides whether rows get check boxes. Posting
 * stays disabled until allowPosting turns it on.
 */
#include "purchases/PendingDocumentsWindow.h"

#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "masters/MasterList.h"
#include "platform/forms/Input.h"
#include "reports/frmSelectDate.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Column 0 keeps the icon's number under this role, because a QIcon cannot be asked which number
// it was drawn from.
const int kPendingImageRole = Qt::UserRole + 41;

// The swatch colours of the legend; the row icons use the same.
QColor pendingColour(int index)
{
    // Numbers 2 to 4 have a legend entry; any other number, the regular 1 included, comes out
    // white.
    switch (index) {
    case 2: return QColor(255, 128, 0);
    case 3: return QColor(128, 255, 128);
    case 4: return QColor(128, 128, 255);
    default: return QColor(255, 255, 255);
    }
}

QFrame *pendingSwatch(int index, const QString &name, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFixedSize(orl::forms::tx(255), orl::forms::ty(225));
    f->setFrameShape(QFrame::Box);
    // Without this the frame would not paint its palette's Window colour, and the swatch would
    // show no colour of its own.
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, pendingColour(index));
    f->setPalette(p);
    return f;
}
} // namespace

// Lays out the widgets first and wires them at the end, so each connection finds its widget in
// place. The virtual methods are reached only from handlers that run later, when the derived
// window is complete.
PendingDocumentsWindow::PendingDocumentsWindow(const QString &objectName, const QString &title,
                                               const QString &viewMenuName, QWidget *parent)
    : QDialog(parent)
{
    using orl::forms::tx;
    using orl::forms::ty;
    setObjectName(objectName);
    // This caption lasts until openingSteps replaces it.
    setWindowTitle(QStringLiteral("Transaction Entry - Purchase Recording"));
    resize(tx(12270), ty(6915));

    auto *outer = new QVBoxLayout(this);
    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("Shape4"));
    band->setAutoFillBackground(true);
    {
        QPalette p = band->palette();
        p.setColor(QPalette::Window, QColor(0, 0, 128));
        p.setColor(QPalette::WindowText, Qt::white);
        band->setPalette(p);
    }
    auto *bandRow = new QHBoxLayout(band);
    imgTitle = new QLabel(band);
    imgTitle->setObjectName(QStringLiteral("imgTitle"));
    imgTitle->setPixmap(image(1).pixmap(24, 24));
    lblSTitle = new QLabel(title, band);
    lblSTitle->setObjectName(QStringLiteral("lblSTitle"));
    QFont big = lblSTitle->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    lblSTitle->setFont(big);
    bandRow->addWidget(imgTitle);
    bandRow->addWidget(lblSTitle, 1);
    outer->addWidget(band);

    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);

    Frame1 = new QGroupBox(QStringLiteral("Options"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *options = new QVBoxLayout(Frame1);
    cmdOptions3 = new QPushButton(QStringLiteral("&Post"), Frame1);
    cmdOptions3->setObjectName(QStringLiteral("cmdOptions3"));
    cmdOptions5 = new QPushButton(QStringLiteral("&Refresh"), Frame1);
    cmdOptions5->setObjectName(QStringLiteral("cmdOptions5"));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), Frame1);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdOptions6 = new QPushButton(QStringLiteral("E&xit"), Frame1);
    cmdOptions6->setObjectName(QStringLiteral("cmdOptions6"));
    for (QPushButton *b : {cmdOptions3, cmdOptions5, cmdPrint, cmdOptions6}) {
        // In a QDialog an auto-default button is pressed by Enter; switching that off keeps Enter
        // in the supplier box for moving on.
        b->setAutoDefault(false);
        b->setMinimumHeight(ty(600));
        options->addWidget(b);
    }
    options->addStretch(1);
    // Leaving the window must not depend on the supplier box holding a valid code.
    orl::forms::setCausesValidation(cmdOptions6, false);
    body->addWidget(Frame1);

    auto *right = new QVBoxLayout;
    body->addLayout(right, 1);
    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto *supplierRow = new QHBoxLayout(Frame3);
    Label4 = new QLabel(QStringLiteral("Supplier :"), Frame3);
    Label4->setObjectName(QStringLiteral("Label4"));
    txtSupplierID = new QLineEdit(Frame3);
    txtSupplierID->setObjectName(QStringLiteral("txtSupplierID"));
    txtSupplierID->setMaximumWidth(tx(1800));
    cmdSearch = new QPushButton(QStringLiteral("..."), Frame3);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);
    cmdSearch->setFixedWidth(tx(375));
    orl::forms::setCausesValidation(cmdSearch, false);
    txtSearch = new QLineEdit(Frame3);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    supplierRow->addWidget(Label4);
    supplierRow->addWidget(txtSupplierID);
    supplierRow->addWidget(cmdSearch);
    supplierRow->addWidget(txtSearch, 1);
    right->addWidget(Frame3);

    Frame2 = new QGroupBox(QStringLiteral("List of Entries for Posting"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *listBox = new QVBoxLayout(Frame2);
    lvwHeader = new MasterList(true, Frame2);
    lvwHeader->setObjectName(QStringLiteral("lvwHeader"));
    // The list emits customContextMenuRequested only under this policy, and showPopup hangs on
    // that signal.
    lvwHeader->setContextMenuPolicy(Qt::CustomContextMenu);
    listBox->addWidget(lvwHeader, 1);
    // buildLegend adds to the layout of Frame2, so listBox must already be set on it.
    buildLegend(Frame2);
    right->addWidget(Frame2, 1);

    mnuActions = new QMenu(this);
    mnuActions->setObjectName(QStringLiteral("mnuActions"));
    mnu_Post = mnuActions->addAction(QStringLiteral("Post"));
    mnu_Post->setObjectName(QStringLiteral("mnu_Post"));
    mnu_refresh = mnuActions->addAction(QStringLiteral("Refresh"));
    mnu_refresh->setObjectName(QStringLiteral("mnu_refresh"));
    mnuActions->addSeparator()->setObjectName(QStringLiteral("mnuSep"));
    mnuView = mnuActions->addAction(QStringLiteral("View Receiving Report"));
    mnuView->setObjectName(viewMenuName);

    // Posting waits for the suppliers' voucher window.
    cmdOptions3->setEnabled(false);
    // Both start disabled to match postingAllowed_, which begins false; allowPosting changes the
    // three together.
    mnu_Post->setEnabled(false);

    // Letters arrive as capitals and an apostrophe is dropped in both boxes.
    for (QLineEdit *box : {txtSupplierID, txtSearch})
        orl::forms::setKeyFilter(box, [](QChar c) { return c == u'\'' ? QChar() : orl::forms::upperCaseKey(c); });
    orl::forms::enterMovesNext(txtSupplierID);
    orl::forms::setValidator(txtSupplierID, [this](bool &cancel) { txtSupplierID_Validate(cancel); });
    // Enter or Tab onto "..." looks the typed supplier up; a click searches.
    orl::forms::setLookupButton(txtSupplierID, cmdSearch);

    // The button and the popup item share one handler, so posting takes the same path from either.
    connect(cmdOptions3, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { LoadSelectedItem(); }));
    connect(mnu_Post, &QAction::triggered, this, orl::trail::guarded([this](auto &&...) { LoadSelectedItem(); }));
    connect(cmdOptions5, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdRefresh_Click(); }));
    connect(mnu_refresh, &QAction::triggered, this, orl::trail::guarded([this](auto &&...) { cmdRefresh_Click(); }));
    connect(cmdOptions6, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdExit_Click(); }));
    connect(cmdPrint, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdPrint_Click(); }));
    connect(mnuView, &QAction::triggered, this, orl::trail::guarded([this](auto &&...) { ViewReport_Click(); }));
    connect(lvwHeader->header(), &QHeaderView::sectionClicked, this,
            orl::trail::guarded([this](int column) { lvwHeader_ColumnClick(column); }));
    connect(lvwHeader, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) { showPopup(p); });
    // A double-click cannot be greyed out like the button, so the flag is asked here.
    connect(lvwHeader, &QTreeWidget::itemDoubleClicked, this,
            orl::trail::guarded([this](auto &&...) {
                if (postingAllowed_)
                    LoadSelectedItem();
            }));
    // itemChanged also fires for texts, icons and alignment. The tests let through only changes in
    // column 0 made outside a refill while check boxes are in use, which leaves rowTickChanged
    // with the user's ticks.
    connect(lvwHeader, &QTreeWidget::itemChanged, this, orl::trail::guarded([this](QTreeWidgetItem *item, int column) {
                if (!filling_ && column == 0 && checkBoxes_)
                    rowTickChanged(item);
            }));
}

// Pairs each swatch with its label. The frame must already have a QVBoxLayout, since the cast at
// the end does not check the type.
void PendingDocumentsWindow::buildLegend(QWidget *frame)
{
    auto *legend = new QHBoxLayout;
    QFrame **shapes[] = {&Shape1, &Shape2, &Shape3};
    QLabel **labels[] = {&Label1, &Label2, &Label3};
    const char *texts[] = {"Emergency Purchase", "Free Goods", "Donations"};
    // Icon numbers with a legend start at 2: i = 0 gives Shape1 the colour of icon 2 beside
    // "Emergency Purchase", and i = 2 gives Shape3 that of icon 4 beside "Donations".
    for (int i = 0; i < 3; ++i) {
        *shapes[i] = pendingSwatch(i + 2, QStringLiteral("Shape%1").arg(i + 1), frame);
        *labels[i] = new QLabel(QString::fromLatin1(texts[i]), frame);
        (*labels[i])->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        legend->addWidget(*shapes[i]);
        legend->addWidget(*labels[i]);
        legend->addSpacing(orl::forms::tx(300));
    }
    legend->addStretch(1);
    static_cast<QVBoxLayout *>(frame->layout())->addLayout(legend);
}

// Draws a small sheet of paper in the colour of the purchase type, so icons and legend cannot
// drift apart.
QIcon PendingDocumentsWindow::image(int index)
{
    QPixmap pm(16, 16);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(pendingColour(index));
    p.drawRect(2, 1, 11, 13);
    p.setPen(QColor(96, 96, 96));
    // Three text lines, at y = 4, 7 and 10.
    for (int y = 4; y <= 11; y += 3)
        p.drawLine(4, y, 11, y);
    return QIcon(pm);
}

// Gives 0 for no row and for a row without a stored number; real icons start at 1.
int PendingDocumentsWindow::imageIndex(const QTreeWidgetItem *row)
{
    return row ? row->data(0, kPendingImageRole).toInt() : 0;
}

// Counts in the order now shown, so the same index can mean another document after a sort. An
// index out of range gives a null pointer.
QTreeWidgetItem *PendingDocumentsWindow::row(int index) const
{
    return lvwHeader->topLevelItem(index);
}

int PendingDocumentsWindow::rowCount() const
{
    return lvwHeader->topLevelItemCount();
}

// A row filled without check boxes has no check state at all, which counts as not ticked.
bool PendingDocumentsWindow::isTicked(const QTreeWidgetItem *row)
{
    return row && row->data(0, Qt::CheckStateRole).isValid() && row->checkState(0) == Qt::Checked;
}

// The row must not be null. Its key is looked up in the present PendingDocuments, so the list has
// to be refilled whenever that collection is reloaded.
std::shared_ptr<clsRR> PendingDocumentsWindow::documentOf(const QTreeWidgetItem *row)
{
    return PendingDocuments.Item(row->text(1));
}

void PendingDocumentsWindow::openingSteps()
{
    // Settings are loaded afresh first, because the check box setting below is read from them.
    module1::Parameters().LoadParameters(module1::Client);
    setWindowTitle(QStringLiteral("Purchase Recording"));
    // The window covers the main window's place, unless there is no main window or this one is
    // minimized.
    if (QWidget *main = module1::MainWindow(); main && !isMinimized())
        setGeometry(main->geometry());
    // Kept for the life of the list: fillList and the tick handler both go by this copy, not by
    // the setting.
    checkBoxes_ = module1::Parameters().EnableMultipleRrInVoucher();
}

// The positions are fixed by other code: showDocument writes 0 to 7, documentOf reads the key from
// 1, and fillList aligns the cost in 6. Columns in more therefore start at 8, and a new common
// column would shift them.
void PendingDocumentsWindow::setDocumentColumns(const std::vector<std::pair<QString, int>> &more)
{
    std::vector<std::pair<QString, int>> columns{{QStringLiteral("RR #"), 2500},
                                                 {QStringLiteral("Key"), 0},
                                                 {QStringLiteral("Location"), 2500},
                                                 {QStringLiteral("Supplier"), 2500},
                                                 {QStringLiteral("Doc. #"), 1440},
                                                 {QStringLiteral("Trans. Date"), 1440},
                                                 {QStringLiteral("Total Cost"), 1440},
                                                 {QStringLiteral("Source"), 0}};
    // A width of 0 above hides the key and the source while their texts stay readable from the
    // row.
    columns.insert(columns.end(), more.begin(), more.end());
    lvwHeader->setColumns(columns);
}

// Writes the cells in the order set by setDocumentColumns; the two must change together. Columns
// from 8 on are left to the caller.
void PendingDocumentsWindow::showDocument(QTreeWidgetItem *item, const clsRR &rr, const QString &date,
                                          const QString &source)
{
    item->setText(0, rr.RRNumber);
    item->setText(1, rr.Key);
    item->setText(2, rr.Location);
    item->setText(3, rr.SupplierName);
    item->setText(4, rr.DocNum);
    item->setText(5, date);
    item->setText(6, module1::FormatAmount(module1::Value(rr.Total_Cost)));
    item->setText(7, source);
}

// Rebuilds all rows from PendingDocuments, so earlier ticks and the selection are lost. The
// callback fills the texts and must write the key to column 1, or documentOf cannot find the
// document again.
void PendingDocumentsWindow::fillList(const std::function<void(QTreeWidgetItem *, const clsRR &)> &columns)
{
    clsParameters &settings = module1::Parameters();
    // Raised before the first change, so that filling cells and setting check states does not pass
    // for ticks by the user.
    filling_ = true;
    lvwHeader->clear();
    for (const std::shared_ptr<clsRR> &rr : PendingDocuments) {
        QTreeWidgetItem *item = lvwHeader->addRow();
        columns(item, *rr);
        // A type that matches none of the three settings stays regular. The first match wins: a
        // PU_ID equal to the free goods type gets 3, the green of the "Free Goods" swatch.
        int icon = 1;
        if (rr->PU_ID == settings.EmergencyPurchaseType())
            icon = 2;
        else if (rr->PU_ID == settings.FreeGoodsPurchaseType())
            icon = 3;
        else if (rr->PU_ID == settings.DonationPurchaseType())
            icon = 4;
        item->setIcon(0, image(icon));
        item->setData(0, kPendingImageRole, icon);
        item->setTextAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
        // Setting a state is what makes the check box appear, so it is done only when ticking is
        // in use.
        if (checkBoxes_)
            item->setCheckState(0, Qt::Unchecked);
    }
    // Sorting comes after the last row is filled, since it needs the finished texts.
    lvwHeader->sortBy(0, false);
    filling_ = false;
}

void PendingDocumentsWindow::lvwHeader_ColumnClick(int column)
{
    lvwHeader->flipSortTo(column);
}

// The list reports the point in its viewport's coordinates, below the header, so the viewport does
// the mapping.
void PendingDocumentsWindow::showPopup(const QPoint &where)
{
    mnuActions->popup(lvwHeader->viewport()->mapToGlobal(where));
}

void PendingDocumentsWindow::cmdPrint_Click()
{
    QString start, end;
    {
        // The inner block destroys the date dialog before the report starts. Cancelling it ends
        // the method without printing.
        frmSelectDate dialog(this);
        if (!dialog.ShowDialog(start, end, false))
            return;
    }
    try {
        printList(start, end);
    } catch (const orl::forms::ProgramEnded &) {
        // The program's end must pass through to the caller; only an AppError is shown as a
        // message, after which the window stays open.
        throw;
    } catch (const orl::AppError &e) {
        orl::forms::MsgBox(e.description(), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
    }
}

// Works on the selected row, not on ticked ones, and does nothing when no row is selected.
void PendingDocumentsWindow::ViewReport_Click()
{
    QTreeWidgetItem *selected = lvwHeader->selectedRow();
    if (!selected)
        return;
    try {
        ShowReceivingReport(documentOf(selected)->RecordNumber);
    } catch (const orl::forms::ProgramEnded &) {
        throw;
    } catch (const orl::AppError &e) {
        orl::forms::MsgBox(e.description(), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
    }
}

void PendingDocumentsWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Key events do not come through the guarded connections, so the handler is wrapped and
        // called on the spot. Returning afterwards keeps QDialog from handling Escape with its own
        // reject.
        orl::trail::guarded([this](auto &&...) { cmdExit_Click(); })();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The close box closes without a log line.
void PendingDocumentsWindow::reject()
{
    QDialog::done(QDialog::Rejected);
}

void PendingDocumentsWindow::allowPosting(bool on)
{
    // The flag serves the double-click; the button and the menu item carry their own enabled
    // state.
    postingAllowed_ = on;
    cmdOptions3->setEnabled(on);
    mnu_Post->setEnabled(on);
}
