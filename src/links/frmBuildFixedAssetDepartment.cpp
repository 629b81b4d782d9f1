/*
 * Links the departments of the fixed-asset system, or its sections, to one cost center each. The
 * setting behind faUnits decides which of the two is listed and checked, and it is read again at
 * each of those steps, not kept in the window. openRow puts the chosen ID into txtCode, which the
 * check and the write then use as their key. The write goes through one procedure for both kinds.
 */
#include "links/frmBuildFixedAssetDepartment.h"

#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/CodeField.h"

#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTreeWidgetItem>

namespace {
// This class overrides neither linkExists nor logLine; linkTable, linkKey and logSubject supply
// the table, its key column and the log wording instead. The three columns are filled by number in
// fillList.
LinkWindow::Shape faDepartmentShape()
{
    LinkWindow::Shape s;
    s.name = "frmBuildFixedAssetDepartment";
    s.caption = QStringLiteral("Fixed Assets Department");
    s.heading = QStringLiteral("F.A. Department File");
    s.searchLabel = QStringLiteral("Search :");
    s.columns = {{QStringLiteral("Description"), 3600},
                 {QStringLiteral("Code"), 1500},
                 {QStringLiteral("Cost Center/Dept."), 1500}};
    s.logRoutine = QStringLiteral("SaveBuildFADeptLog");
    s.linkTable = QStringLiteral("FADepartmentCstCtr");
    s.linkKey = QStringLiteral("DeptID");
    s.logSubject = QStringLiteral("Fixed Asset Dept: ");
    return s;
}

const orl::forms::WindowDef frmBuildFixedAssetDepartmentWindow("frmBuildFixedAssetDepartment", [](QWidget *parent) {
    frmBuildFixedAssetDepartment w(parent);
    orl::forms::ShowModal(&w);
});

// None stands for a setting that is neither empty, "DEP" nor "SEC".
enum class FaUnits { Departments, Sections, None };

// Compared as stored: letter case and blanks count.
FaUnits faUnits()
{
    // An empty setting means departments. "sec" or "SEC " matches neither text and ends as None,
    // which leaves the list empty.
    const QString setting = module1::Parameters().FixedAssetCstCtr();
    if (setting.isEmpty() || setting == QStringLiteral("DEP"))
        return FaUnits::Departments;
    if (setting == QStringLiteral("SEC"))
        return FaUnits::Sections;
    return FaUnits::None;
}
} // namespace

frmBuildFixedAssetDepartment::frmBuildFixedAssetDepartment(QWidget *parent)
    : LinkWindow(faDepartmentShape(), parent)
{
    addCodeRows(QStringLiteral("Code :"), QStringLiteral("Description :"));
    cstCtr = addCodeField(CodeField::Kind::CostCenter, QStringLiteral("Cost Center :"),
                          QStringLiteral("txtVendorID"), QStringLiteral("cmdDept"), QStringLiteral("txtVendor"));
    cstCtr->button->setFocusPolicy(Qt::ClickFocus);
    // The title box gets the window's own background, so it does not look like a box to fill in.
    // palette() is changed in a copy, which has no effect until setPalette hands it back.
    QPalette p = cstCtr->description->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    cstCtr->description->setPalette(p);
    finishBuild({txtDescription, cstCtr->box, cstCtr->description});
    // Each of these boxes starts with one blank, so isEmpty() is false for it until its text is
    // replaced.
    txtCode->setText(QStringLiteral(" "));
    txtDescription->setText(QStringLiteral(" "));
    txtSearch->setText(QStringLiteral(" "));
}

void frmBuildFixedAssetDepartment::fillList()
{
    const FaUnits units = faUnits();
    // Leaves before a query is run, so an unknown setting shows no rows and raises no error.
    if (units == FaUnits::None)
        return;
    // The two procedures name the unit's columns differently, Section and SecID against PDept and
    // PDeptID, but both must return CstCtr and Status.
    const bool sections = units == FaUnits::Sections;
    orl::db::Recordset rs = module1::Connection->OpenForwardOnly(sections ? QStringLiteral("sp_Load_FASections")
                                                                          : QStringLiteral("sp_Load_FADepartments"));
    for (; !rs.eof(); rs.MoveNext()) {
        QTreeWidgetItem *row = lvwList->addRow();
        row->setText(0, rs.text(sections ? QStringLiteral("Section") : QStringLiteral("PDept")));
        row->setText(1, rs.text(sections ? QStringLiteral("SecID") : QStringLiteral("PDeptID")));
        row->setText(2, rs.text(QStringLiteral("CstCtr")));
        // A Null status is shown like a status of 0, as inactive.
        const QVariant status = rs.Fields(QStringLiteral("Status")).Value();
        if (status.isNull() || !status.toBool())
            MasterList::setImage(row, false);
    }
    rs.Close();
}

// Reads the cells in the order fillList wrote them: name in 0, ID in 1, cost center in 2. The log
// entry says "Dept" for a section too.
void frmBuildFixedAssetDepartment::openRow(QTreeWidgetItem *row)
{
    txtCode->setText(row->text(1));
    txtDescription->setText(row->text(0));
    // LoadFile: the name of the cost center, marked when there is none.
    cstCtr->load(row->text(2));
    module1::SaveUserLog(QStringLiteral("Selected Fixed Asset Dept: ") + txtCode->text());
}

std::optional<QString> frmBuildFixedAssetDepartment::changedMeanwhile()
{
    // Any setting other than "SEC" is checked against the departments, None included.
    const bool sections = faUnits() == FaUnits::Sections;
    const QString sql = sections ? QStringLiteral("SELECT 1 FROM FIXEDASSET.tbFASection WHERE SecID = ?")
                                 : QStringLiteral("SELECT 1 FROM FIXEDASSET.tbFADepartment WHERE DeptID = ?");
    // The two-argument arg() fills both places in one pass, so a code that itself contains "%1" is
    // not expanded again.
    if (module1::Connection->Open(sql, {txtCode->text()}).eof())
        return QStringLiteral("The %1 '%2' is no longer in the fixed-asset system: nothing was saved.")
            .arg(sections ? QStringLiteral("section") : QStringLiteral("department"), txtCode->text());
    return std::nullopt;
}

// A section's ID goes in the same place as a department's; the procedure is not told which of the
// two it gets.
void frmBuildFixedAssetDepartment::writeLink()
{
    module1::Connection->Call(QStringLiteral("sp_Update_FADepartmentCstCtr"), {txtCode->text(), cstCtr->code()});
}

void orl_register_links_frmBuildFixedAssetDepartment()
{
    orl::forms::registerWindow(frmBuildFixedAssetDepartmentWindow);
}
