#pragma once
// The window the cost centers and the revenue centers share: the code-table
// window with a department for each center while departments are kept
// (ENABLEFILEDEPT), saved through the center's procedure by parameter name,
// deleted only while nothing names the center, and printed as a list.
#include "masters/FileMaintenanceWindow.h"
#include "server/core/CodeColumns.h"

#include <optional>

class QComboBox;

class CenterWindow : public FileMaintenanceWindow {
    Q_OBJECT
public:
    QLabel *lblDepartment = nullptr;
    QComboBox *cboDepartment = nullptr;

    // The code of the department chosen; "" when none is.
    QString departmentCode() const;
    void setDepartmentCode(const QString &code);

    // What tells one kind of center from the other.
    struct Kind {
        const char *name;          // the window
        QString caption;           // its caption and heading
        QString table, key;        // CSTCTR / CstCtr, REVCTR / RevCtr
        QString procedure;         // sp_Update_CstCtr, sp_Update_RevCtr
        QString deletePrefix;      // "Cost center : "
        QString deleteTitle;       // "Cost Center"
        QString report;            // "CostCenters.rpt"
        int codeWidth;             // the code column's width
        // The kind of code whose declared columns name a center of this kind; none when no column does.
        std::optional<orl::server::CodeKind> users;
    };
    static Shape centerShape(const Kind &kind);

protected:
    CenterWindow(Shape shape, Kind kind, QWidget *parent);

    static bool departmentsInUse();

    void loadFields(const orl::db::Recordset &row) override;
    void clearForNewEntry() override;
    QString saveRecord(const QString &code, const QString &status) override;
    std::optional<Refusal> deleteRefusal(const QString &code) override;

private:
    void SetDepartmentList();
    void fillDepartments();

    const Kind kind_;
};
