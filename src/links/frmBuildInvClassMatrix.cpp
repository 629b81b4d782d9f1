/*
 * Keeps five accounts for each pair of inventory location and classification in tbInvClass_Matrix,
 * and guards them against two workstations saving over each other. openRow reads the pair's stored
 * row into opened_; changedMeanwhile reads it again before a save and refuses when the two differ.
 * writeLink then takes opened_ as the sign of whether to update or insert, so the check has to
 * come first. opened_ must always belong to the pair in the boxes, which is why openRow and
 * clearEdit change both together.
 */
#include "links/frmBuildInvClassMatrix.h"

#include "core/module1.h"
#include "core/module1_logs.h"
#include "platform/base/AppError.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/CodeField.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

namespace {
// The thirteen columns stand in the order of kMatrixColumns. The four default codes, columns 8 to
// 11, are filled but have width 0; the input tax code follows them in column 12.
LinkWindow::Shape invMatrixShape()
{
    LinkWindow::Shape s;
    s.name = "frmBuildInvClassMatrix";
    s.stampTable = QStringLiteral("tbInvClass_Matrix");
    s.caption = QStringLiteral("Inventory Classification/Location");
    s.heading = QStringLiteral("Inventory Classification/Location");
    s.columns = {{QString(), 500},
                 {QStringLiteral("Location"), 2500},
                 {QString(), 500},
                 {QStringLiteral("Description"), 2500},
                 {QStringLiteral("Purchase"), 1500},
                 {QStringLiteral("Retail"), 1500},
                 {QStringLiteral("Expense"), 1500},
                 {QStringLiteral("Cost"), 1500},
                 {QStringLiteral("Default Purchase Code"), 0},
                 {QStringLiteral("Default Retail Code"), 0},
                 {QStringLiteral("Default Expense Code"), 0},
                 {QStringLiteral("Default Cost Code"), 0},
                 {QStringLiteral("Input Tax Code"), 1500}};
    s.print = LinkWindow::Print::Report;
    s.report = QStringLiteral("ReportInvClassLocation.rpt");
    s.savedMessage = QStringLiteral("Inventory Class and Location successfully linked to General Ledger.");
    s.logRoutine = QStringLiteral("SaveBuildInvMatrixLog");
    return s;
}

// The index of a name is the number of its list column. A new name needs a column at the same
// place in invMatrixShape and a higher limit in fillList, and openRow and rowKey read cells 0 to 3
// by number.
const char *const kMatrixColumns[] = {"LocationID",         "Location",          "ItemClassificationID",
                                      "ItemClassificationName", "PurchaseCode",  "RetailCode",
                                      "ExpenseCode",        "CostCode",          "DefaultPurchaseCode",
                                      "DefaultRetailCode",  "DefaultExpenseCode", "DefaultCostCode",
                                      "InputTaxCode"};

// A Null code in a stored row, told apart from an empty one.
QString nullMark()
{
    // The control character in front keeps the mark apart from a code that really reads "NULL".
    // The escape ends after 01 because N is not a hexadecimal digit.
    return QStringLiteral("\x01NULL");
}

const orl::forms::WindowDef frmBuildInvClassMatrixWindow("frmBuildInvClassMatrix", [](QWidget *parent) {
    frmBuildInvClassMatrix w(parent);
    orl::forms::ShowModal(&w);
});

// A read-only box that is enabled can still take focus and have its text selected; a disabled one
// cannot. The box has no parent yet: Qt gives it one when its layout is installed on a widget.
QLineEdit *matrixBox(const QString &name, bool enabled)
{
    auto *b = new QLineEdit;
    b->setObjectName(name);
    b->setReadOnly(true);
    b->setEnabled(enabled);
    return b;
}
} // namespace

frmBuildInvClassMatrix::frmBuildInvClassMatrix(QWidget *parent) : LinkWindow(invMatrixShape(), parent)
{
    // Builds one line of the grid: the label in column 0, the ID and the name side by side in
    // column 1, where the name takes the spare width. nextRow is asked once and its answer kept,
    // so that both halves land on the same line.
    auto identity = [this](const QString &label, QLineEdit *id, QLineEdit *name) {
        const int r = nextRow();
        auto *l = new QLabel(label);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        id->setMaximumWidth(orl::forms::tx(1400));
        auto *line = new QHBoxLayout;
        line->addWidget(id);
        line->addWidget(name, 1);
        fields()->addWidget(l, r, 0);
        fields()->addLayout(line, r, 1);
    };
    txtLocationID = matrixBox(QStringLiteral("txtLocationID"), false);
    // Made here and not by matrixBox because it is not read-only and Enter moves on from it.
    txtDescription = new QLineEdit;
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    orl::forms::enterMovesNext(txtDescription);
    identity(QStringLiteral("Location"), txtLocationID, txtDescription);
    txtClassificationID = matrixBox(QStringLiteral("txtClassificationID"), true);
    txtDescription2 = matrixBox(QStringLiteral("txtDescription2"), true);
    identity(QStringLiteral("Classification"), txtClassificationID, txtDescription2);
    // These five calls must stay in the order of the SELECT in storedRow, because openRow pairs
    // codeFields_[i] with the i-th stored code.
    purchase = accountField("Inv/Purchase Code: ", "Purchase");
    retail = accountField("Retail Code: ", "Retail");
    expense = accountField("Expense Code :", "Expense");
    cost = accountField("Cost Code :", "Cost");
    inputTax = accountField("Input Tax Code :", "InputTax");
    // Three identity boxes, five boxes with their titles and the input tax button give 3 + 5 x 2 +
    // 1 = 14 entries. The disabled location ID is not among them.
    std::vector<QWidget *> order{txtDescription, txtClassificationID, txtDescription2};
    for (CodeField *f : codeFields_) {
        order.push_back(f->box);
        if (f == inputTax)
            order.push_back(f->button);
        else
            f->button->setFocusPolicy(Qt::ClickFocus);
        order.push_back(f->description);
    }
    finishBuild(order);
}

void frmBuildInvClassMatrix::fillList()
{
    orl::db::Recordset rs = module1::Connection->OpenForwardOnly(QStringLiteral("sp_Load_InvClassLocation"));
    for (; !rs.eof(); rs.MoveNext()) {
        QTreeWidgetItem *row = lvwList->addRow();
        for (int c = 0; c < 13; ++c)
            row->setText(c, rs.text(QString::fromLatin1(kMatrixColumns[c])));
    }
    rs.Close();
}

// Gives nullopt when the pair has no row, which is different from a row whose codes are all blank.
// Otherwise the list holds five texts, read by their position in the SELECT.
std::optional<QStringList> frmBuildInvClassMatrix::storedRow() const
{
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT PurchaseCode, RetailCode, ExpenseCode, CostCode, InputTaxCode FROM tbInvClass_Matrix "
                       "WHERE LocationID = ? AND ItemClassificationID = ?"),
        {txtLocationID->text(), txtClassificationID->text()});
    if (rs.eof())
        return std::nullopt;
    QStringList codes;
    // Stored codes 1010, Null and '' become "1010", the mark and "". A code that goes from Null to
    // '' elsewhere therefore counts as a change.
    for (int c = 0; c < 5; ++c)
        codes << (rs.Fields(c).Value().isNull() ? nullMark() : rs.Fields(c).toString());
    return codes;
}

void frmBuildInvClassMatrix::openRow(QTreeWidgetItem *row)
{
    // storedRow looks up the pair it finds in the two ID boxes, so both must be filled before
    // opened_ is read.
    txtLocationID->setText(row->text(0));
    txtDescription->setText(row->text(1));
    txtClassificationID->setText(row->text(2));
    txtDescription2->setText(row->text(3));
    // The codes as stored now, which a save compares with what it finds then;
    // the list may be older. LoadFile: their titles.
    opened_ = storedRow();
    // A Null code shows as an empty box, while opened_ keeps the mark for the later comparison. A
    // pair with no row yet gets five empty boxes.
    for (int i = 0; i < 5; ++i) {
        const QString code = opened_ ? opened_->at(i) : QString();
        codeFields_[i]->load(code == nullMark() ? QString() : code);
    }
}

// The separator keeps different pairs apart: location A with classification BC and location AB
// with classification C would both give "ABC" without it.
QString frmBuildInvClassMatrix::rowKey(const QTreeWidgetItem *row) const
{
    return row->text(0) + QChar(0x1f) + row->text(2);
}

// Must be built exactly as rowKey builds its key, or the pair in the boxes would not match its own
// row in the list.
QString frmBuildInvClassMatrix::editKey() const
{
    return txtLocationID->text() + QChar(0x1f) + txtClassificationID->text();
}

std::optional<QString> frmBuildInvClassMatrix::changedMeanwhile()
{
    orl::db::Connection &cn = *module1::Connection;
    const QString location = txtLocationID->text();
    const QString classification = txtClassificationID->text();
    // The second query runs when the location was found. The refusal names both codes because it
    // does not tell which of the two is gone.
    if (cn.Open(QStringLiteral("SELECT 1 FROM INVENTORY.tbInvLocation WHERE LocationID = ?"), {location}).eof() ||
        cn.Open(QStringLiteral("SELECT 1 FROM INVENTORY.tbInvClassification WHERE ItemClassificationID = ?"),
                {classification})
            .eof())
        return QStringLiteral("The location '%1' or the classification '%2' is no longer in the inventory: "
                              "nothing was saved.")
            .arg(location, classification);
    // Compares two optional lists, so it catches a changed code, a row deleted since opening and a
    // row added since opening. A pair that had no row then and has none now compares equal and can
    // go on to be inserted.
    if (storedRow() != opened_)
        return QStringLiteral("The accounts of location '%1' and classification '%2' were changed at another "
                              "workstation since you opened them: nothing was saved. Open the pair again.")
            .arg(location, classification);
    return std::nullopt;
}

// The link is known by two columns, so the count needs both. It looks at the table as it is now,
// while writeLink goes by opened_.
bool frmBuildInvClassMatrix::linkExists()
{
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT COUNT(*) AS InvMatrixCount FROM tbInvClass_Matrix WHERE LocationID = ? "
                       "AND ItemClassificationID = ?"),
        {txtLocationID->text(), txtClassificationID->text()});
    return !rs.eof() && rs.Fields(QStringLiteral("InvMatrixCount")).toInt() > 0;
}

// The codes are taken from the fields, so an "Edited" entry shows the new accounts, not the ones
// replaced.
QString frmBuildInvClassMatrix::logLine(bool existed)
{
    return (existed ? QStringLiteral("Edited File Maintenance | Inv Matrix: ")
                    : QStringLiteral("Created File Maintenance | Inv Matrix: ")) +
           txtLocationID->text() + QStringLiteral(" | Classification ID: ") + txtClassificationID->text() +
           QStringLiteral(" | Purchase Code: ") + purchase->code() + QStringLiteral(" | Retail Code: ") +
           retail->code() + QStringLiteral(" | Expense Code: ") + expense->code() + QStringLiteral(" | Cost Code: ") +
           cost->code() + QStringLiteral(" | Input Tax Code: ") + inputTax->code();
}

void frmBuildInvClassMatrix::writeLink()
{
    orl::db::Connection &cn = *module1::Connection;
    const QVariantList key{txtLocationID->text(), txtClassificationID->text()};
    const QVariantList codes{purchase->code(), retail->code(), expense->code(), cost->code(), inputTax->code()};
    // No row at opening means an insert: two key values and five codes for the seven placeholders,
    // in that order.
    if (!opened_) {
        cn.Execute(QStringLiteral("INSERT INTO tbInvClass_Matrix (LocationID, ItemClassificationID, PurchaseCode, "
                                  "RetailCode, ExpenseCode, CostCode, InputTaxCode) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   key + codes);
        return;
    }
    // Here the codes come first and the key last, since the WHERE clause ends the statement.
    // Binding them in the insert's order would put the location into PurchaseCode.
    const int changed = cn.Execute(QStringLiteral("UPDATE tbInvClass_Matrix SET PurchaseCode = ?, RetailCode = ?, "
                                                  "ExpenseCode = ?, CostCode = ?, InputTaxCode = ? "
                                                  "WHERE LocationID = ? AND ItemClassificationID = ?"),
                                   codes + key);
    // The row can still vanish after changedMeanwhile has looked; the update then touches 0 rows
    // and the save ends in an error, not in silence.
    if (changed != 1)
        throw orl::AppError(50000, QStringLiteral("Orlanbrooke"),
                            QStringLiteral("The accounts of the pair were not written."));
}

void frmBuildInvClassMatrix::clearEdit()
{
    for (QLineEdit *b : {txtLocationID, txtDescription, txtClassificationID, txtDescription2})
        b->clear();
    for (CodeField *f : codeFields_)
        f->clear();
    // If the old row stayed here with the boxes empty, writeLink would still choose the update,
    // and the next comparison would use another pair's codes.
    opened_.reset();
}

void orl_register_links_frmBuildInvClassMatrix()
{
    orl::forms::registerWindow(frmBuildInvClassMatrixWindow);
}
