/*
 * Maintains a table of codes with descriptions and, where the setting allows, a department for
 * each. Which table, key, procedure and texts apply comes from a Kind, so one class serves several
 * tables. centerShape turns the Kind into the settings of the base window, and the constructor
 * adds the department box and fills it once. The remaining methods load, clear and save that box
 * along with the record, and refuse to delete a code still in use. departmentsInUse is asked again
 * at each of these steps, not remembered.
 */
#include "masters/CenterWindow.h"

#include "core/ErrTrail.h"
#include "core/Command.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "masters/ColumnSizes.h"
#include "platform/forms/Seam.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

FileMaintenanceWindow::Shape CenterWindow::centerShape(const Kind &kind)
{
    const bool departments = departmentsInUse();
    Shape s;
    s.name = kind.name;
    s.caption = kind.caption;
    s.heading = kind.caption;
    s.editTab = QStringLiteral("Edit/Add");
    s.saveButtonName = QStringLiteral("cmdOpt0");
    s.cancelButtonName = QStringLiteral("cmdOpt1");
    // With departments out of use the third column has width 0 but remains in the list. The width
    // is settled when the shape is made, unlike the query below.
    s.columns = {{QStringLiteral("Description"), 3600, QStringLiteral("Description")},
                 {QStringLiteral("Code"), 1000, kind.key},
                 {QStringLiteral("Department"), departments ? 2000 : 0, QStringLiteral("DEPARTMENT")}};
    // Copied for the lambda, which is called after this function has returned, when the object
    // behind `kind` may be gone.
    const QString table = kind.table, key = kind.key;
    s.listQuery = [table, key] {
        // Read at each refresh: the department goes with the setting.
        const bool d = departmentsInUse();
        // For key K and table T with departments this gives "SELECT C.K, C.Description, D.CODE AS
        // DEPTCODE, D.DEPARTMENT AS DEPARTMENT FROM T C LEFT JOIN DEPARTMENTS D ...". Without them
        // both are NULL and the join is dropped, so the result has the same columns either way.
        // The left join keeps centers that have no department.
        return QStringLiteral("SELECT C.%1, C.Description, %2 AS DEPTCODE, %3 AS DEPARTMENT FROM %4 C%5 "
                              "ORDER BY C.Description")
            .arg(key, d ? QStringLiteral("D.CODE") : QStringLiteral("NULL"),
                 d ? QStringLiteral("D.DEPARTMENT") : QStringLiteral("NULL"), table,
                 d ? QStringLiteral(" LEFT JOIN DEPARTMENTS D ON C.DEPTCODE = D.CODE") : QString());
    };
    s.icons = false;
    s.hasActive = false;
    s.codeEntry = CodeEntry::TypedOnAdd;
    s.upperCaseCode = true;
    s.enterLeavesDescription = true;
    s.codeWidth = kind.codeWidth;
    s.descriptionWidth = ColumnSizes::UnitDescription;
    s.loadEndsNewEntry = true;
    s.addAgainAfterSave = false;
    s.table = kind.table;
    s.codeField = kind.key;
    s.descriptionField = QStringLiteral("Description");
    s.savedMessage = QStringLiteral("Code updated.");
    s.duplicateText = [](const QString &code) {
        return QStringLiteral("'") + code + QStringLiteral("' already exists. Please select another code.");
    };
    s.deleteMode = DeleteMode::ListPage;
    const QString prefix = kind.deletePrefix;
    s.deleteQuestion = [prefix](const QString &code) {
        return prefix + code +
               QStringLiteral(" will be permanently deleted from the list. Are you sure you want to do this?");
    };
    s.deleteTitle = kind.deleteTitle;
    s.report = kind.report;
    s.reportCaption = kind.caption;
    return s;
}

CenterWindow::CenterWindow(Shape shape, Kind kind, QWidget *parent)
    : FileMaintenanceWindow(std::move(shape), parent), kind_(std::move(kind))
{
    cboDepartment = new QComboBox;
    cboDepartment->setObjectName(QStringLiteral("cboDepartment"));
    lblDepartment = addField(QStringLiteral("Department"), cboDepartment);
    lblDepartment->setObjectName(QStringLiteral("lblDepartment"));
    finishBuild();
    SetDepartmentList();
}

bool CenterWindow::departmentsInUse()
{
    return module1::Parameters().EnableFileDept(module1::Client);
}

QString CenterWindow::departmentCode() const
{
    return cboDepartment->currentIndex() < 0 ? QString() : cboDepartment->currentData().toString();
}

void CenterWindow::setDepartmentCode(const QString &code)
{
    // findData gives -1 for a code that is not in the list, which leaves the box without a choice,
    // as an empty code does. MatchFixedString ignores case, so "ab" finds "AB".
    cboDepartment->setCurrentIndex(code.isEmpty() ? -1 : cboDepartment->findData(code, Qt::UserRole, Qt::MatchFixedString));
}

// Once, at opening: the departments stay as read for the life of the window.
void CenterWindow::SetDepartmentList()
{
    try {
        fillDepartments();
    } catch (const ::orl::forms::ProgramEnded &) {
        // The end of the program is passed on untouched; any other exception is raised again under
        // this window's name.
        throw;
    } catch (...) {
        const QByteArray where = QByteArray(kind_.name) + ".SetDepartmentList";
        ::orl::trail::raise(where.constData(), __FILE__, __LINE__);
    }
}

void CenterWindow::fillDepartments()
{
    const bool inUse = departmentsInUse();
    lblDepartment->setVisible(inUse);
    cboDepartment->setVisible(inUse);
    if (!inUse)
        return;
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("select * from DEPARTMENTS order by Department"));
    for (; !rs.eof(); rs.MoveNext())
        cboDepartment->addItem(rs.text(QStringLiteral("Department")), rs.text(QStringLiteral("Code")));
    // A combo box selects the first item added to it, so the choice is taken back; otherwise a new
    // center would start with the first department.
    cboDepartment->setCurrentIndex(-1);
}

void CenterWindow::loadFields(const orl::db::Recordset &row)
{
    // With departments out of use at opening the box was never filled, so there is nothing to
    // select.
    if (departmentsInUse())
        setDepartmentCode(row.text(QStringLiteral("DeptCode")));
}

// A new center starts without a department.
void CenterWindow::clearForNewEntry()
{
    cboDepartment->setCurrentIndex(-1);
}

QString CenterWindow::saveRecord(const QString &code, const QString &)
{
    // The procedure gets all four parameters in either case: an empty variant stands for the
    // department when departments are out of use, and the division is always blank.
    const QVariant department = departmentsInUse() ? QVariant(departmentCode()) : QVariant();
    module1::NamedCommand(kind_.procedure, {{QStringLiteral("@CODE"), code},
                                            {QStringLiteral("@DESCRIPTION"), description()},
                                            {QStringLiteral("@DIVISION"), QStringLiteral("")},
                                            {QStringLiteral("@DEPTCODE"), department}})
        .Execute();
    // The code is stored as it was given, so the same one goes back to the base window.
    return code;
}

// A center that lines, links, balances or accounts name stays.
std::optional<FileMaintenanceWindow::Refusal> CenterWindow::deleteRefusal(const QString &code)
{
    // A kind without a list of users has nothing to search, so its codes are not held back here.
    if (!kind_.users)
        return std::nullopt;
    orl::db::Connection &cn = *module1::Connection;
    const QString uses = orl::server::codeUseList(cn, *kind_.users, code);
    if (uses.isEmpty())
        return std::nullopt;
    // For code AB the text reads "'AB' is in use and cannot be deleted. It is named in ", followed
    // by the uses found.
    return Refusal{QStringLiteral("'") + code + QStringLiteral("' is in use and cannot be deleted. It is named in ") + uses +
                       QStringLiteral("."),
                   QString()};
}
