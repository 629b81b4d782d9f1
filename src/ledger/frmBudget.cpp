/*
 * Lets the user pick an income or expense account from a list and edit its twelve monthly budget
 * amounts for one year. EditBudget asks for the year and opens the dialog; from there the tab
 * change drives the work, as tabAcct_Click loads the selected row into the Budget tab and resets
 * the list on the way back. loaded_ holds the months as they were read, and cmdOpt_Click compares
 * them with the database before writing. settingUp_ mutes the search and tab handlers while the
 * code itself changes those widgets. The total is derived from the months, both on screen and in
 * the stored row.
 */
#include "ledger/frmBudget.h"

#include "controls/RecordsetModel.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "ledger/frmBegBalanceCommon.h"
#include "platform/base/NumberText.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "reports/frmSelectYear.h"
#include "reports/modReports.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using orl::Money;
using orl::forms::Icon;

namespace {
// The typed text as a literal prefix of LIKE.
QString budgetPrefix(const QString &text)
{
    QString out;
    for (QChar c : text) {
        // The backslash is escaped too, because the query names it as its ESCAPE character. "5%_a"
        // becomes "5\%\_a%".
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    // An empty search gives a lone "%", which matches any text that is not null.
    return out + u'%';
}
} // namespace

frmBudget::frmBudget(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBudget"));
    setWindowTitle(QStringLiteral("Edit Budget"));
    auto *outer = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Budget Year :"), this));
    lblBudgetYear = new QLabel(this);
    lblBudgetYear->setObjectName(QStringLiteral("lblBudgetYear"));
    head->addWidget(lblBudgetYear);
    head->addStretch(1);
    outer->addLayout(head);

    tabAcct = new QTabWidget(this);
    tabAcct->setObjectName(QStringLiteral("tabAcct"));
    auto *list = new QWidget(tabAcct);
    auto *listLayout = new QVBoxLayout(list);
    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Account Type"), list));
    cboAcctType = new QComboBox(list);
    cboAcctType->setObjectName(QStringLiteral("cboAcctType"));
    cboAcctType->addItems({QStringLiteral("ALL"), QStringLiteral("EXPENSES"), QStringLiteral("INCOME")});
    filters->addWidget(cboAcctType);
    fraSorting = new QGroupBox(QStringLiteral("Sorting"), list);
    fraSorting->setObjectName(QStringLiteral("fraSorting"));
    auto *sortRow = new QHBoxLayout(fraSorting);
    // Same order as the columns array in optSort_Click, which is indexed by the same button
    // number.
    const char *sorts[3] = {"Acct #", "Desc", "Type"};
    for (int i = 0; i < 3; ++i) {
        optSort[i] = new QRadioButton(QString::fromLatin1(sorts[i]), fraSorting);
        optSort[i]->setObjectName(QStringLiteral("optSort%1").arg(i));
        sortRow->addWidget(optSort[i]);
        // clicked comes only from the user, so the setChecked calls in Form_Load and optSort_Click
        // do not run the query again.
        connect(optSort[i], &QRadioButton::clicked, this, orl::trail::guarded([this, i](auto &&...) { optSort_Click(i); }));
    }
    filters->addWidget(fraSorting);
    filters->addWidget(new QLabel(QStringLiteral("SEARCH :"), list));
    txtSearch = new QLineEdit(list);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    filters->addWidget(txtSearch, 1);
    listLayout->addLayout(filters);
    grdAccts = new QTableView(list);
    grdAccts->setObjectName(QStringLiteral("grdAccts"));
    grdAccts->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAccts->setSelectionMode(QAbstractItemView::SingleSelection);
    grdAccts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAccts->verticalHeader()->hide();
    grdAccts->setMinimumSize(700, 260);
    model_ = new orl::controls::RecordsetModel(this);
    grdAccts->setModel(model_);
    listLayout->addWidget(grdAccts, 1);
    auto *listButtons = new QHBoxLayout;
    listButtons->addStretch(1);
    // The index is the one cmdOption_Click switches on. There is no button 3, so a loop over
    // cmdOption has to leave that slot out, as setListEnabled does.
    const struct {
        int index;
        const char *caption;
    } options[] = {{0, "&Close"}, {1, "&Edit"}, {2, "&Print"}, {4, "&Help"}};
    for (const auto &o : options) {
        cmdOption[o.index] = new QPushButton(QString::fromLatin1(o.caption), list);
        cmdOption[o.index]->setObjectName(QStringLiteral("cmdOption%1").arg(o.index));
        // Without this, Enter in a field of the dialog could press a button instead of just moving
        // on.
        cmdOption[o.index]->setAutoDefault(false);
        listButtons->addWidget(cmdOption[o.index]);
        const int i = o.index;
        connect(cmdOption[i], &QPushButton::clicked, this, orl::trail::guarded([this, i](auto &&...) { cmdOption_Click(i); }));
    }
    listLayout->addLayout(listButtons);
    tabAcct->addTab(list, QStringLiteral("List"));

    auto *budget = new QWidget(tabAcct);
    auto *budgetLayout = new QVBoxLayout(budget);
    auto *detail = new QGroupBox(QStringLiteral(" Account Detail "), budget);
    auto *detailGrid = new QGridLayout(detail);
    // These boxes cannot be typed in or focused because their text is the key under which the
    // budget is loaded and saved.
    auto shownBox = [detail](const char *name) {
        auto *e = new QLineEdit(detail);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    txtAcctCode = shownBox("txtAcctCode");
    txtDescription = shownBox("txtDescription");
    txtDeptCode = shownBox("txtDeptCode");
    detailGrid->addWidget(new QLabel(QStringLiteral("Account Code :"), detail), 0, 0);
    detailGrid->addWidget(txtAcctCode, 0, 1);
    detailGrid->addWidget(new QLabel(QStringLiteral("Dept :"), detail), 0, 2);
    detailGrid->addWidget(txtDeptCode, 0, 3);
    detailGrid->addWidget(new QLabel(QStringLiteral("Description  :"), detail), 1, 0);
    detailGrid->addWidget(txtDescription, 1, 1, 1, 3);
    budgetLayout->addWidget(detail);
    auto *months = new QGroupBox(QStringLiteral("Budget Details"), budget);
    auto *monthGrid = new QGridLayout(months);
    for (int i = 0; i < 12; ++i) {
        txtMonth[i] = new QLineEdit(months);
        txtMonth[i]->setObjectName(QStringLiteral("txtMonth%1").arg(i));
        txtMonth[i]->setAlignment(Qt::AlignRight);
        // Two blocks of six months side by side. For i = 7, Month 8, the row is 1, the label goes
        // in column 2 and the box in column 3.
        monthGrid->addWidget(new QLabel(QStringLiteral("Month %1").arg(i + 1), months), i % 6, (i / 6) * 2);
        monthGrid->addWidget(txtMonth[i], i % 6, (i / 6) * 2 + 1);
        orl::forms::enterMovesNext(txtMonth[i]);
        orl::forms::setValidator(txtMonth[i], [this, i](bool &cancel) { txtMonth_Validate(i, cancel); });
    }
    txtTotal = new QLineEdit(months);
    txtTotal->setObjectName(QStringLiteral("txtTotal"));
    txtTotal->setAlignment(Qt::AlignRight);
    monthGrid->addWidget(new QLabel(QStringLiteral("TOTAL :"), months), 6, 2);
    monthGrid->addWidget(txtTotal, 6, 3);
    orl::forms::enterMovesNext(txtTotal);
    orl::forms::setValidator(txtTotal, [this](bool &cancel) { txtTotal_Validate(cancel); });
    budgetLayout->addWidget(months);
    auto *budgetButtons = new QHBoxLayout;
    budgetButtons->addStretch(1);
    const char *opts[2] = {"&Save", "&Ignore"};
    for (int i = 0; i < 2; ++i) {
        cmdOpt[i] = new QPushButton(QString::fromLatin1(opts[i]), budget);
        cmdOpt[i]->setObjectName(QStringLiteral("cmdOpt%1").arg(i));
        cmdOpt[i]->setAutoDefault(false);
        budgetButtons->addWidget(cmdOpt[i]);
        connect(cmdOpt[i], &QPushButton::clicked, this, orl::trail::guarded([this, i](auto &&...) { cmdOpt_Click(i); }));
    }
    // Ignore and Close skip field validation, so the user can leave even while a box holds an
    // amount that would be refused.
    orl::forms::setCausesValidation(cmdOpt[1], false);
    orl::forms::setCausesValidation(cmdOption[0], false);
    budgetLayout->addLayout(budgetButtons);
    tabAcct->addTab(budget, QStringLiteral("Budget"));
    outer->addWidget(tabAcct, 1);
    for (int i = 0; i < 11; ++i)
        setTabOrder(txtMonth[i], txtMonth[i + 1]);
    setTabOrder(txtMonth[11], txtTotal);
    setTabOrder(txtTotal, cmdOpt[0]);
    setTabOrder(cmdOpt[0], cmdOpt[1]);

    // activated is emitted for a choice by the user only, so it needs no settingUp_ check, unlike
    // textChanged below, which also fires when the code clears the box.
    connect(cboAcctType, &QComboBox::activated, this, orl::trail::guarded([this](auto &&...) { cboAcctType_Click(); }));
    connect(txtSearch, &QLineEdit::textChanged, this, orl::trail::guarded([this](auto &&...) {
                if (!settingUp_)
                    txtSearch_Change();
            }));
    // Only switches the tab; the resulting currentChanged signal does the loading, just as for the
    // Edit button and a click on the tab itself.
    connect(grdAccts, &QTableView::doubleClicked, this,
            orl::trail::guarded([this](auto &&...) { tabAcct->setCurrentIndex(1); }));
    // Connected after both tabs are added, since adding the first one already makes it current and
    // emits this signal.
    connect(tabAcct, &QTabWidget::currentChanged, this, orl::trail::guarded([this](int tab) {
                if (!settingUp_)
                    tabAcct_Click(tab);
            }));
}

frmBudget::~frmBudget()
{
    // The child widgets are destroyed by the base class after this class's own members are gone. A
    // signal sent during that time would run a handler on a half-destroyed dialog, so all
    // connections to it are cut first.
    settingUp_ = true;
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
}

void frmBudget::EditBudget(QWidget *parent)
{
    ORL_PROC("frmBudget.EditBudget");
    frmSelectYear year(parent);
    year.setTask(0);
    orl::forms::ShowModal(&year);
    // Without a valid year the budget dialog is not opened at all.
    if (!year.Valid())
        return;
    frmBudget w(parent);
    // Has to come before Form_Load, which shows the year in the label; the later queries use it
    // too.
    w.setBudgetYear(year.Year());
    w.Form_Load();
    orl::forms::ShowModal(&w);
    ORL_ENDS;
}

void frmBudget::Form_Load()
{
    ORL_PROC("frmBudget.Form_Load");
    lblBudgetYear->setText(budgetYear_);
    // Muted so that a tab change here does not run tabAcct_Click before the list is filled.
    settingUp_ = true;
    tabAcct->setCurrentIndex(0);
    settingUp_ = false;
    sortColumn_ = QStringLiteral("CODE");
    optSort[0]->setChecked(true);
    typePosition_ = 0;
    // One width for each column of ListQuery, in the order of its SELECT. They are applied after
    // UpdateList because the view has no columns to size until the model has its recordset.
    const int widths[6] = {1200, 1200, 4500, 650, 700, 900};
    UpdateList();
    for (int c = 0; c < 6; ++c)
        grdAccts->setColumnWidth(c, orl::forms::tx(widths[c]));
    ORL_ENDS;
}

// Only fixed pieces of SQL chosen here are joined into the text. The search text goes in through
// the three parameters, so a sort column that is not recognised, such as "CODE", simply falls back
// to A.Code.
QString frmBudget::ListQuery(int typePosition, const QString &sortColumn) const
{
    QString types = QStringLiteral("A.Type IN ('EX', 'IN')");
    if (typePosition == 1)
        types = QStringLiteral("A.Type = 'EX'");
    else if (typePosition == 2)
        types = QStringLiteral("A.Type = 'IN'");
    QString order = QStringLiteral("A.Code");
    if (sortColumn == u"Description")
        order = QStringLiteral("A.Description");
    else if (sortColumn == u"Type")
        order = QStringLiteral("A.Type");
    // The join pairs an account having Subsidiary = 1 with every cost center and gives any other
    // account a single row with an empty Dept. With three cost centers, the first kind yields
    // three rows. A subsidiary account is dropped when there are no cost centers. COALESCE around
    // Mast_Dept keeps accounts where it is null, which a plain <> would lose. The trailing 2 sorts
    // by the second column, Dept, within an account.
    return QStringLiteral(
               "SELECT A.Code AS Code, CASE WHEN A.Subsidiary = 1 THEN C.CstCtr ELSE '' END AS Dept, "
               "CASE WHEN A.Subsidiary = 1 THEN COALESCE(A.Description, '') || ' - ' || COALESCE(C.Description, '') "
               "ELSE A.Description END AS Description, A.Type AS Type, A.Class AS Class, A.BdgtCat AS \"BDGT CAT\" "
               "FROM ACCTCODE A LEFT JOIN CSTCTR C ON A.Subsidiary = 1 "
               "WHERE COALESCE(A.Mast_Dept, '') <> 'MAS' AND ") +
           types +
           QStringLiteral(" AND (coalesce(A.Subsidiary, 0) <> 1 OR C.CstCtr IS NOT NULL) "
                          "AND (A.Description LIKE ? ESCAPE '\\' OR C.Description LIKE ? ESCAPE '\\' "
                          "OR A.Code LIKE ? ESCAPE '\\') ORDER BY ") +
           order + QStringLiteral(", A.Code, 2");
}

void frmBudget::UpdateList(const QString &search)
{
    ORL_PROC("frmBudget.UpdateList");
    const QString sql = ListQuery(typePosition_, sortColumn_);
    // One prefix serves all three placeholders: account description, cost center description and
    // code.
    const QString prefix = budgetPrefix(search.trimmed());
    model_->setRecordset(module1::Connection->Open(sql, {prefix, prefix, prefix}));
    // Selects the first row so that the Budget tab has an account to open. With an empty list
    // there is no current row and tabAcct_Click goes back to the list.
    if (model_->rowCount() > 0)
        grdAccts->setCurrentIndex(model_->index(0, 0));
    ORL_RAISES;
}

void frmBudget::cboAcctType_Click()
{
    ORL_PROC("frmBudget.cboAcctType_Click");
    // The position in the combo box is the type ListQuery expects: 0 both types, 1 expenses, 2
    // income. Reordering the items means changing ListQuery too.
    typePosition_ = cboAcctType->currentIndex();
    UpdateList();
    ORL_ENDS;
}

void frmBudget::optSort_Click(int index)
{
    ORL_PROC("frmBudget.optSort_Click");
    const QString columns[3] = {QStringLiteral("CODE"), QStringLiteral("Description"), QStringLiteral("Type")};
    sortColumn_ = columns[index];
    for (int i = 0; i < 3; ++i)
        optSort[i]->setChecked(i == index);
    UpdateList();
    ORL_ENDS;
}

void frmBudget::txtSearch_Change()
{
    ORL_PROC("frmBudget.txtSearch_Change");
    UpdateList(txtSearch->text());
    ORL_ENDS;
}

// Switched off while a budget is open and on again when the list returns.
void frmBudget::setListEnabled(bool on)
{
    for (int i : {0, 1, 2})
        cmdOption[i]->setEnabled(on);
    fraSorting->setEnabled(on);
    cboAcctType->setEnabled(on);
}

void frmBudget::tabAcct_Click(int tab)
{
    ORL_PROC("frmBudget.tabAcct_Click");
    if (tab == 0) {
        onBudget_ = false;
        // Clearing the box would run the search through textChanged. It is muted and the search is
        // then run once by hand, and only if there was text, so that otherwise the list keeps its
        // selected row.
        settingUp_ = true;
        const bool hadText = !txtSearch->text().isEmpty();
        txtSearch->clear();
        settingUp_ = false;
        if (hadText)
            txtSearch_Change();
        setListEnabled(true);
        grdAccts->viewport()->update();
        return;
    }
    const QModelIndex current = grdAccts->currentIndex();
    if (!current.isValid() || model_->rowCount() == 0) {
        // No account chosen: nothing to edit.
        settingUp_ = true;
        // Going back emits currentChanged again; muted, it does not run this handler a second time
        // from within itself.
        tabAcct->setCurrentIndex(0);
        settingUp_ = false;
        return;
    }
    // From here on the three boxes, not the grid, say which account is open: LoadBudget and
    // cmdOpt_Click read code and dept from them.
    const int row = current.row();
    txtAcctCode->setText(model_->text(row, 0));
    txtDeptCode->setText(model_->text(row, 1));
    txtDescription->setText(model_->text(row, 2));
    // Comes before LoadBudget so that any rows the procedure adds for the year are there to be
    // read.
    InitBudgetYear();
    LoadBudget();
    setListEnabled(false);
    // Set only once the load has gone through; cmdOpt_Click does not save without it.
    onBudget_ = true;
    txtMonth[0]->setFocus();
    ORL_ENDS;
}

void frmBudget::InitBudgetYear()
{
    ORL_PROC("frmBudget.InitBudgetYear");
    // Any single row of the year is enough to skip the procedure. An account without a row in such
    // a year is shown with empty months, and its row is inserted on the first save.
    if (module1::Connection->Open(QStringLiteral("SELECT 1 FROM BUDGET WHERE BYear = ? LIMIT 1"), {budgetYear_}).eof())
        module1::Connection->Call(QStringLiteral("sp_InitBudgetYear"), {budgetYear_.toInt()});
    ORL_RAISES;
}

std::optional<std::array<qint64, 12>> frmBudget::storedMonths(const QString &code, const QString &dept,
                                                              const QString &year)
{
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT PD1, PD2, PD3, PD4, PD5, PD6, PD7, PD8, PD9, PD10, PD11, PD12 FROM BUDGET "
                       "WHERE Code = ? AND Dept = ? AND BYear = ?"),
        {code, dept, year});
    // No row is kept apart from a row of twelve zeros. If the row was missing at load and exists
    // at save time, the two results differ and the save is refused.
    if (rs.eof())
        return std::nullopt;
    std::array<qint64, 12> m{};
    // The columns hold raw Money units, ten thousandths, so 12.50 is 125000. LoadBudget turns them
    // back with Money::fromRaw.
    for (int i = 0; i < 12; ++i)
        m[i] = rs.Fields(QStringLiteral("PD%1").arg(i + 1)).toInt();
    return m;
}

void frmBudget::LoadBudget()
{
    ORL_PROC("frmBudget.LoadBudget");
    // Kept as read until the save, where it is the state the database must still be in.
    loaded_ = storedMonths(txtAcctCode->text(), txtDeptCode->text(), budgetYear_);
    settingUp_ = true;
    if (!loaded_) {
        for (QLineEdit *e : txtMonth)
            e->clear();
        txtTotal->clear();
        module1::BudgetTotal = Money();
    } else {
        for (int i = 0; i < 12; ++i)
            txtMonth[i]->setText(module1::FormatAmount(Money::fromRaw((*loaded_)[i])));
        // The total shown is added up from the months and not read from the Budget column.
        recomputeTotal();
    }
    settingUp_ = false;
    ORL_RAISES;
}

Money frmBudget::NumericValue(const QString &text)
{
    // Text that gives no amount counts as zero. That is why the validators and cmdOpt_Click test
    // for TooLarge separately and do not rely on this result.
    return module1::RegionalAmount(text).value_or(Money());
}

std::array<Money, 12> frmBudget::Distribute(Money total)
{
    // In cents, a half to the even cent.
    const qint64 raw = total.raw();
    // Rounding works on the magnitude and the sign is put back afterwards, so -1,000.00 is split
    // as the mirror image of 1,000.00.
    const qint64 magnitude = raw < 0 ? -raw : raw;
    // A cent is 100 raw units, so a twelfth in cents is raw / 1200. For 1,000.00, raw 10000000,
    // that is 8333 with a rest of 400, below half, so the share is 83.33.
    qint64 cents = magnitude / 1200;
    const qint64 rest = magnitude % 1200;
    // A rest of exactly 600 is the half: a total of 0.30 gives 2 cents and stays at 2, while 12.18
    // gives 101 and goes up to 102.
    if (rest * 2 > 1200 || (rest * 2 == 1200 && cents % 2 == 1))
        ++cents;
    const Money share = Money::fromRaw((raw < 0 ? -cents : cents) * 100);
    std::array<Money, 12> months;
    Money given;
    for (int i = 0; i < 11; ++i) {
        months[i] = share;
        given += share;
    }
    // The last month takes whatever is left, so the twelve add up to the total exactly. For
    // 1,000.00, eleven months of 83.33 make 916.63 and the twelfth gets 83.37.
    months[11] = total - given;
    return months;
}

bool frmBudget::recomputeTotal()
{
    Money sum;
    for (QLineEdit *e : txtMonth) {
        // plus gives no value when the sum is too large. The function then returns false with
        // BudgetTotal and the total box unchanged, and the validators turn that into a cancel.
        const auto next = sum.plus(NumericValue(e->text()));
        if (!next) {
            orl::forms::MsgBox(orl::amountTooLargeMessage(), orl::forms::OKOnly, Icon::Exclamation);
            return false;
        }
        sum = *next;
    }
    module1::BudgetTotal = sum;
    txtTotal->setText(module1::FormatAmount(sum));
    return true;
}

void frmBudget::txtMonth_Validate(int index, bool &cancel)
{
    ORL_PROC("frmBudget.txtMonth_Validate");
    // Tested before the sum is formed, so that an oversized amount is reported and the user is
    // kept in the box.
    if (module1::ReadAmount(txtMonth[index]->text()).status == orl::NumberStatus::TooLarge) {
        orl::forms::MsgBox(orl::amountTooLargeMessage(), orl::forms::OKOnly, Icon::Exclamation);
        cancel = true;
        return;
    }
    if (!recomputeTotal())
        cancel = true;
    ORL_ENDS;
}

void frmBudget::txtTotal_Validate(bool &cancel)
{
    ORL_PROC("frmBudget.txtTotal_Validate");
    // An emptied total asks nothing and leaves the months alone. The save does not read this box,
    // so the stored total is not affected.
    if (txtTotal->text().trimmed().isEmpty())
        return;
    if (module1::ReadAmount(txtTotal->text()).status == orl::NumberStatus::TooLarge) {
        orl::forms::MsgBox(orl::amountTooLargeMessage(), orl::forms::OKOnly, Icon::Exclamation);
        cancel = true;
        return;
    }
    txtTotal->setText(module1::FormatAmount(NumericValue(txtTotal->text())));
    const int answer = orl::forms::MsgBox(QStringLiteral("Would you like to automatically distribute equally the amount?"),
                                          orl::forms::YesNo, Icon::Question, QStringLiteral("Notification"));
    if (answer == orl::forms::Yes) {
        // Distributes the amount as just formatted in the box, so the months are split from the
        // figure the user sees.
        const std::array<Money, 12> months = Distribute(NumericValue(txtTotal->text()));
        for (int i = 0; i < 12; ++i)
            txtMonth[i]->setText(module1::FormatAmount(months[i]));
    }
    // The total is always what the months add up to: after No the months
    // stay as they were.
    if (!recomputeTotal())
        cancel = true;
    ORL_ENDS;
}

void frmBudget::showList()
{
    // Changing the tab is enough: the signal runs tabAcct_Click, which clears onBudget_ and
    // enables the list again.
    tabAcct->setCurrentIndex(0);
}

void frmBudget::cmdOpt_Click(int index)
{
    ORL_PROC("frmBudget.cmdOpt_Click");
    // Nothing has to be undone for Ignore, as the months are read from the database again the next
    // time the tab is opened.
    if (index == 1) {
        showList();
        return;
    }
    // The field checks come last in the condition, so they run only for a save with a budget open.
    if (index != 0 || !onBudget_ || !orl::forms::validateFields(this))
        return;
    std::array<Money, 12> months;
    for (int i = 0; i < 12; ++i) {
        // All twelve boxes are checked again before NumericValue is used, and the focus goes to
        // the first one that is too large.
        if (module1::ReadAmount(txtMonth[i]->text()).status == orl::NumberStatus::TooLarge) {
            orl::forms::MsgBox(orl::amountTooLargeMessage(), orl::forms::OKOnly, Icon::Exclamation);
            txtMonth[i]->setFocus();
            return;
        }
        // Stored amounts are whole cents, a half going to the even cent: 10.125 becomes 10.12 and
        // 10.135 becomes 10.14.
        months[i] = NumericValue(txtMonth[i]->text()).roundHalfEven(2);
    }
    // Added up from the rounded months, so the Budget column equals the sum of PD1 to PD12 even
    // where typed fractions of a cent were rounded away.
    Money total;
    for (const Money &m : months) {
        const auto next = total.plus(m);
        if (!next) {
            orl::forms::MsgBox(orl::amountTooLargeMessage(), orl::forms::OKOnly, Icon::Exclamation);
            return;
        }
        total = *next;
    }
    const QString code = txtAcctCode->text(), dept = txtDeptCode->text();
    orl::db::Connection &cn = *module1::Connection;
    try {
        // The comparison and the write share one transaction. A refusal thrown in between leaves
        // the block before commit is reached.
        orl::db::Transaction tx(cn);
        // Another workstation's save of the same budget since it was loaded
        // would be lost under this one.
        if (storedMonths(code, dept, budgetYear_) != loaded_)
            throw begbal::Refusal{QStringLiteral("The budget of ") + code + (dept.isEmpty() ? QString() : u' ' + dept) +
                                  QStringLiteral(" for ") + budgetYear_ +
                                  QStringLiteral(" was changed on another workstation since it was loaded. "
                                                 "Nothing was saved; open it again to see it.")};
        // The order has to follow the column list below: the three key fields, twelve months and
        // the total, sixteen values for sixteen placeholders.
        QVariantList values{code, dept, budgetYear_};
        for (const Money &m : months)
            values << QVariant::fromValue(m);
        values << QVariant::fromValue(total);
        // One statement covers both cases: an account without a row for the year gets one, and an
        // existing row has all its months and its total replaced.
        cn.Execute(QStringLiteral("INSERT INTO BUDGET (Code, Dept, BYear, PD1, PD2, PD3, PD4, PD5, PD6, PD7, PD8, PD9, "
                                  "PD10, PD11, PD12, Budget) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                  "ON CONFLICT (Code, Dept, BYear) DO UPDATE SET PD1 = excluded.PD1, PD2 = excluded.PD2, "
                                  "PD3 = excluded.PD3, PD4 = excluded.PD4, PD5 = excluded.PD5, PD6 = excluded.PD6, "
                                  "PD7 = excluded.PD7, PD8 = excluded.PD8, PD9 = excluded.PD9, PD10 = excluded.PD10, "
                                  "PD11 = excluded.PD11, PD12 = excluded.PD12, Budget = excluded.Budget"),
                   values);
        // Comes before the commit, so an exception while logging also keeps the budget from being
        // committed.
        module1::SaveUserLog(QStringLiteral("Saved Budget : ") + budgetYear_);
        tx.commit();
    } catch (const begbal::Refusal &refusal) {
        // The transaction object is already gone here, so no transaction stays open while the
        // message waits for an answer. The Budget tab stays up with the typed amounts.
        orl::forms::MsgBox(refusal.text, orl::forms::OKOnly, Icon::Exclamation);
        return;
    }
    // Reached only after a commit; each refusal above returns early and keeps the user on the
    // Budget tab.
    showList();
    ORL_ENDS;
}

void frmBudget::cmdOption_Click(int index)
{
    ORL_PROC("frmBudget.cmdOption_Click");
    switch (index) {
    case 0:
        accept();
        break;
    case 1:
        // Takes the same path as a double click on the row, so the loading is in one place.
        tabAcct->setCurrentIndex(1);
        break;
    case 2:
        PrintBudget();
        break;
    default:
        break;
    }
    ORL_ENDS;
}

void frmBudget::PrintBudget()
{
    ORL_PROC("frmBudget.PrintBudget");
    // The report is opened first, with company name and address as its two values; the viewer call
    // after it names no report of its own.
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ReportBudget.rpt")), {module1::Company, module1::Address1});
    module1::ShowReportViewer(false, QStringLiteral("Account Codes"), false, QString(), QString(), 100, false, QString());
    ORL_RETURNS();
}

namespace {
// Goes through EditBudget and not the constructor, so the window cannot open from here without a
// year being chosen.
const orl::forms::WindowDef budgetWindow("frmBudget", [](QWidget *parent) {
    frmBudget::EditBudget(parent);
});
} // namespace

void orl_register_ledger_frmBudget()
{
    orl::forms::registerWindow(budgetWindow);
}
