#pragma once
// The parts of the frame the general and the suppliers' AP voucher windows
// build alike: the band over the voucher, the advances tab and the attached
// documents, with what the documents' boxes read from and check on a voucher.
#include <QBoxLayout>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QPlainTextEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QTreeWidget>

#include <functional>
#include <initializer_list>
#include <utility>
#include <variant>

class clsParameters;
class ctlGrid;
class QAction;
class QComboBox;
class QMenuBar;
class QKeyEvent;

namespace orl::db {
class Recordset;
}

namespace payables {

// The form's parts go after the form: nothing they do on their way out
// reaches its handlers or its event filter.
void detachParts(QObject *form);

// What the user does to these boxes runs `changed`: text typed into a line
// (not text the form sets), any change of a text box's text, a choice made in
// a list, a date changed, a check box clicked.
void watchChanges(QObject *form, std::initializer_list<QWidget *> boxes, const std::function<void()> &changed);

// A key typed into a voucher or vendor box: an apostrophe is dropped and a
// small letter goes in as its capital. True when the box took the key so.
bool capitalKey(QLineEdit *box, const QKeyEvent *key);

// The "&Tools" menu over the form: "&Account Codes" (F8) and "&Vendors" (F9),
// whose windows each form opens itself.
struct ToolsMenu {
    QMenuBar *bar = nullptr;
    QAction *accounts = nullptr;
    QAction *vendors = nullptr;
};
ToolsMenu addToolsMenu(QWidget *form, QVBoxLayout *outer);

// The form's buttons, made in the order given, in a column over a stretch at
// the end of `into`; Enter in a box never presses one.
void addButtonColumn(QWidget *form, QBoxLayout *into,
                     std::initializer_list<std::pair<QPushButton **, QString>> buttons);

// A labelled cell of a header frame's grid: the caption at (row, col) and
// what it labels, a box or a row of boxes, right of it over its span.
struct FrameCell {
    const char *caption;
    std::variant<QWidget *, QLayout *> what;
    int row, col;
    int rowSpan = 1, colSpan = 1;
};

// The labels and named boxes of one frame of a document's header, made in
// the frame in the order they are asked for (which is the tab order).
struct FrameBoxes {
    QWidget *frame;
    QLabel *label(const char *text) const;
    QLineEdit *line(const char *name) const;
    // In the workstation's short date form; `calendar` drops a calendar down.
    QDateTimeEdit *date(const char *name, bool calendar = true) const;
    // Each cell's label made and placed with what it labels, in the order given.
    void place(QGridLayout *grid, std::initializer_list<FrameCell> cells) const;
};

// `caption` in a large bold font over the form, with the label naming the
// document's state beside it (returned) in the same font.
QLabel *addBannerBand(QWidget *form, QBoxLayout *into, const QString &caption);

// "Accounts Payable Voucher" beside the label naming the voucher's state
// ("New Voucher", "Edit Voucher"), both in the title's large bold font.
struct TitleBand {
    QGroupBox *title = nullptr;
    QGroupBox *state = nullptr;
    QLabel *lblTransType = nullptr;
};
TitleBand addTitleBand(QWidget *form, QBoxLayout *into);

// A tab page holding a grid over the row of its total: the caption and the
// total's framed label, to the right; the caller adds what else the row holds
// and the page to the tabs.
struct GridPage {
    QWidget *page = nullptr;
    QVBoxLayout *layout = nullptr;
    ctlGrid *grid = nullptr;
    QHBoxLayout *totals = nullptr;
    QLabel *total = nullptr;
};
GridPage addGridPage(QTabWidget *tabs, const QString &gridName, QSize minimum, const QString &totalCaption);
// The tabs under a general AP voucher's header ("tabVoucher", made into
// `tabs`) and their page of the voucher's invoices, which the reference
// window re-keys in the same grid.
GridPage addInvoicesTab(QWidget *form, QTabWidget *&tabs);

// The payable type, terms and due date boxes, with their labels, shown only
// where the parameters let them be entered in the AP book.
struct EntryOptions {
    QLabel *typeLabel;
    QComboBox *type;
    QLabel *termsLabel;
    QComboBox *terms;
    QLabel *dueLabel;
    QDateTimeEdit *due;
};
void showEntryOptions(clsParameters &p, const EntryOptions &boxes);

// The advances tab: the list over "Change amount to apply" and the box of the
// amount applied.
struct AdvancesTab {
    QWidget *page = nullptr;
    QTreeWidget *list = nullptr;
    QPushButton *changeAmount = nullptr;
    QLineEdit *applied = nullptr;
};
AdvancesTab addAdvancesTab(QTabWidget *tabs, const QString &caption);

// "Attached Documents :" in the row before `firstRow`, the six documents'
// boxes under it and the box naming the others beside the last.
void addAttachedDocuments(QWidget *page, QGridLayout *grid, int firstRow, QCheckBox *(&chkDocs)[6],
                          QLineEdit *&txtOthers);
// A saved voucher's date (when it has one), vendor, payee, amount and
// particulars in their boxes.
struct VoucherHeaderBoxes {
    QDateTimeEdit *date;
    QLineEdit *vendor, *payee, *amount;
    QPlainTextEdit *particulars;
};
void showVoucherHeader(const orl::db::Recordset &voucher, const VoucherHeaderBoxes &boxes);
// The attached documents a saved voucher names.
void showAttachedDocuments(const orl::db::Recordset &voucher, QCheckBox *const (&chkDocs)[6], QLineEdit *txtOthers);
// False, after its box, when the others are ticked under the mode of payment
// and left unnamed.
bool othersNamed(const QCheckBox *others, QLineEdit *txtOthers);

} // namespace payables
