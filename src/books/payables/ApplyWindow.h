#pragma once
// What the two windows that apply a saved document to the open AP vouchers of
// its vendor (frmChkVoucherVP2, frmJournEntryVP) do alike: the pages and
// commands taken into the window's own members and wired to its handlers, the
// vouchers grid's columns, the amounts the save links, and a refusal shown.
#include "books/disbursements/VoucherPicker.h"
#include "controls/ctlGrid.h"
#include "platform/base/Money.h"

#include <QDialog>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <initializer_list>
#include <utility>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace payables {

// The parts both windows hold under the same names: the header's state label,
// the document's payable amount and particulars, the pages, grids and
// commands, and what the window is doing.
class ApplyWindow : public QDialog {
    Q_OBJECT
public:
    QLabel *lblTransType = nullptr;
    QLineEdit *txtVPAmount = nullptr, *txtTotal = nullptr;
    QPlainTextEdit *txtCVParticular = nullptr;
    QTabWidget *tabVoucher = nullptr;
    QGroupBox *fraVoucher = nullptr, *fraAccounts = nullptr;
    ctlGrid *grdVoucher = nullptr, *grdAccounts = nullptr;
    QPushButton *cmdOption0 = nullptr, *cmdOption1 = nullptr, *cmdOption2 = nullptr, *cmdOption3 = nullptr;

protected:
    explicit ApplyWindow(QWidget *parent) : QDialog(parent) {}

    QString entryMode_;
    orl::Money payable_;
    bool clearing_ = false;
    bool settingUp_ = false;
};

// The pages and commands become the window's members, and each command,
// the tab and the vouchers grid reach the window's handler of that name. A
// page change while `settingUp` holds (a clear, a load, the window going)
// reaches no handler.
template <class Window>
void wireApplyPages(Window *w, const vpicker::Pages &pages, const bool *settingUp)
{
    w->tabVoucher = pages.tabs;
    w->fraVoucher = pages.vouchers;
    w->fraAccounts = pages.journal;
    w->grdVoucher = pages.vouchersGrid;
    w->grdAccounts = pages.journalGrid;
    w->txtTotal = pages.total;
    w->cmdOption0 = pages.save;
    w->cmdOption1 = pages.ignore;
    w->cmdOption2 = pages.close;
    w->cmdOption3 = pages.deleteRow;
    QObject::connect(w->cmdOption0, &QPushButton::clicked, w, [w] { w->cmdOption0_Click(); });
    QObject::connect(w->cmdOption1, &QPushButton::clicked, w, [w] { w->cmdOption1_Click(); });
    QObject::connect(w->cmdOption2, &QPushButton::clicked, w, [w] { w->cmdOption2_Click(); });
    QObject::connect(w->cmdOption3, &QPushButton::clicked, w, [w] { w->cmdOption3_Click(); });
    QObject::connect(w->tabVoucher, &QTabWidget::currentChanged, w, [w, settingUp](int tab) {
        if (!*settingUp)
            w->tabVoucher_Click(tab);
    });
    QObject::connect(w->grdVoucher, &ctlGrid::ValidateEntry, w,
                     [w](bool &cancel) { w->grdVoucher_ValidateEntry(cancel); });
    QObject::connect(w->grdVoucher, &ctlGrid::AfterValidate, w, [w] { w->grdVoucher_AfterValidate(); });
}

// One column of a vouchers grid: a negative width leaves the grid's own.
struct ApplyColumn {
    qint16 col;
    const char *caption;
    qint16 width;
};

// The columns' widths and captions; every column but `open` is locked.
void setUpVoucherColumns(ctlGrid *grid, std::initializer_list<ApplyColumn> columns,
                         std::initializer_list<qint16> open);

// The rows with an amount to pay: the voucher (trimmed) and the amount to the cent.
std::vector<std::pair<QString, orl::Money>> amountsToPay(const ctlGrid *grid, qint16 apvCol, qint16 payCol);

// The refusal of a save whose document's payable amount is no longer the one
// the window showed (another workstation changed its lines): the remainder
// it would link is that payable less what the window applies. Empty while
// they agree.
QString payableChanged(const QString &document, orl::Money shown, orl::Money now);

// The save's refusal, if any, shown: true when there was none.
bool noRefusalShown(const QString &refused);

} // namespace payables
