/*
 * Maintains the departments through the shared maintenance window, adding a choice of sort order
 * and a proposal for the next code. The constructor builds the sort buttons, puts the required
 * departments into the table and then lets the base finish the window. For a new entry, GetNewCode
 * reads the table for the next number, codeHeld tells whether a code is taken, and saveRecord
 * writes code and name through the stored procedure.
 */
#include "masters/frmBuildDept.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "masters/ColumnSizes.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsDepartment.h"

#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

FileMaintenanceWindow::Shape deptShape()
{
    FileMaintenanceWindow::Shape s;
    s.name = "frmBuildDept";
    s.caption = QStringLiteral("Departments");
    s.heading = QStringLiteral("Department File");
    s.editTab = QStringLiteral("Edit/Add");
    s.searchLabel = QStringLiteral("SEARCH :");
    s.codeLabel = QStringLiteral("Code :");
    s.descriptionLabel = QStringLiteral("Description :");
    s.buttonsCaption = QStringLiteral("Options");
    s.saveButtonName = QStringLiteral("cmdOpt0");
    s.cancelButtonName = QStringLiteral("cmdOpt1");
    // The order of the columns matters to optSort_Click, which sorts by position: the name is
    // column 0 and the code is column 1.
    s.columns = {{QStringLiteral("Description"), 3600, QStringLiteral("Department")},
                 {QStringLiteral("Code"), 1000, QStringLiteral("Code")}};
    s.listQuery = [] { return QStringLiteral("Select Code, Department from Departments order by Department"); };
    s.icons = false;
    s.hasActive = false;
    s.codeEntry = FileMaintenanceWindow::CodeEntry::TypedOnAdd;
    s.upperCaseCode = true;
    s.enterLeavesDescription = true;
    s.codeWidth = ColumnSizes::Department;
    s.descriptionWidth = ColumnSizes::DepartmentName;
    s.loadEndsNewEntry = true;
    s.addAgainAfterSave = false;
    s.doubleClick = FileMaintenanceWindow::DoubleClick::Nothing;
    s.table = QStringLiteral("DEPARTMENTS");
    s.codeField = QStringLiteral("Code");
    s.descriptionField = QStringLiteral("Department");
    s.savedMessage = QStringLiteral("Code updated.");
    s.createdLog = QStringLiteral("Created Build Department: ");
    s.editedLog = QStringLiteral("Edited Build Department: ");
    s.duplicateText = [](const QString &code) {
        return QStringLiteral("'") + code + QStringLiteral("' already exists. Please select another code.");
    };
    return s;
}

const orl::forms::WindowDef frmBuildDeptWindow("frmBuildDept", [](QWidget *parent) {
    frmBuildDept w(parent);
    orl::forms::ShowModal(&w);
});

} // namespace

frmBuildDept::frmBuildDept(QWidget *parent) : FileMaintenanceWindow(deptShape(), parent)
{
    ORL_PROC("frmBuildDept.Form_Load");
    fraEdit->setTitle(QStringLiteral("File"));
    fraSorting = new QGroupBox(QStringLiteral("Sorting"));
    fraSorting->setObjectName(QStringLiteral("fraSorting"));
    auto *sorting = new QVBoxLayout(fraSorting);
    const char *captions[] = {"Code", "Desc"};
    for (int i : {0, 1}) {
        optSort[i] = new QRadioButton(QString::fromLatin1(captions[i]));
        optSort[i]->setObjectName(QStringLiteral("optSort_%1").arg(i));
        sorting->addWidget(optSort[i]);
        connect(optSort[i], &QRadioButton::clicked, this, [this, i] { optSort_Click(i); });
    }
    // Checking a button in code emits toggled but not clicked, so optSort_Click does not run here,
    // before the base has finished the window.
    optSort[1]->setChecked(true);
    // Index count - 1 puts the box just before the last item of the button column: with 5 items it
    // goes in at index 4, between the fourth and the fifth. The cast relies on that column being a
    // QVBoxLayout.
    static_cast<QVBoxLayout *>(fraButtons->layout())->insertWidget(fraButtons->layout()->count() - 1, fraSorting);
    // The sorting applies to the list: it is offered while the list is in front.
    connect(tabAcct, &QTabWidget::currentChanged, this, [this](int i) { fraSorting->setEnabled(i == 0); });
    // The rows are committed before finishBuild, so whatever the base reads from then on includes
    // them.
    AddRequiredEntries();
    // Opens sorted by name, as "Desc" says.
    finishBuild();
    ORL_ENDS;
}

// The departments every hospital keeps; a code already held keeps its name.
void frmBuildDept::AddRequiredEntries()
{
    ORL_PROC("frmBuildDept.AddRequiredEntries");
    const std::pair<const char *, const char *> required[] = {
        {"1", "ANCILLIARY SERVICES"}, {"2", "ADMINISTRATION & OPERATIONS"}, {"3", "NURSING SERVICES"}};
    orl::db::Connection &cn = *module1::Connection;
    // One transaction covers the three inserts, so they take effect together at the commit.
    orl::db::Transaction tx(cn);
    for (const auto &[code, name] : required)
        cn.Execute(QStringLiteral("INSERT INTO DEPARTMENTS (Code, Department) SELECT ?, ? "
                                  "WHERE NOT EXISTS (SELECT 1 FROM DEPARTMENTS WHERE Code = ?)"),
                   {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(code)});
    tx.commit();
    ORL_RAISES;
}

// The highest code that is a whole number, plus one; "1" when none is. Codes
// of more than nine digits would not fit the number and take no part.
QString frmBuildDept::GetNewCode()
{
    ORL_PROC("frmBuildDept.GetNewCode");
    // With the codes "2", "12" and "A7" the last takes no part, the highest number is 12 and "13"
    // is proposed. The limit of nine digits leaves room for the added one: 999999999 becomes
    // 1000000000, which still fits the int read below.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT MAX(CAST(Code AS INTEGER)) + 1 AS NewCode FROM DEPARTMENTS WHERE length(Code) <= 9 AND ") +
        orl::db::sqlAllDigits(QStringLiteral("Code")));
    // MAX over no matching rows still returns one row, holding NULL, so testing for the end of the
    // rows would not be enough. NULL plus one stays NULL.
    if (rs.eof() || rs.Fields(QStringLiteral("NewCode")).IsNull())
        return QStringLiteral("1");
    return QString::number(rs.Fields(QStringLiteral("NewCode")).toInt());
    ORL_RAISES;
}

void frmBuildDept::optSort_Click(int index)
{
    ORL_PROC("frmBuildDept.optSort_Click");
    // The buttons and the columns run in opposite orders: button 0, "Code", sorts column 1, and
    // button 1, "Desc", sorts column 0.
    sortBy(index == 0 ? 1 : 0, false);
    ORL_ENDS;
}

bool frmBuildDept::codeHeld(const QString &code)
{
    // Looks the code up in the records themselves, not in the list on screen.
    clsDepartment department;
    department.Search(code);
    return department.Found;
}

// The code and the name as they stand.
QString frmBuildDept::saveRecord(const QString &code, const QString &)
{
    // The status is left out, as this window has no active box. The procedure numbers nothing
    // here, so the code passed in is also the one returned.
    module1::Connection->Call(QStringLiteral("sp_Update_Departments"), {code, description()});
    return code;
}

void orl_register_masters_frmBuildDept()
{
    orl::forms::registerWindow(frmBuildDeptWindow);
}
