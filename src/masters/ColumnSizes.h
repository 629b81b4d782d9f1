#pragma once
// The widths of the chart's text columns, in characters, and the one way the
// dialogs hold a typed box to them. The books' schema declares no widths
// (SQLite keeps text of any length), so these are the program's own; the
// vendor code's width is the vendor table's.
#include <QLineEdit>
#include <QString>
#include <algorithm>

namespace ColumnSizes {

constexpr int AcctCode = 20;          // ACCTCODE.Code
constexpr int AcctDescription = 100;  // ACCTCODE.Description
constexpr int GLGroup = 20;           // GLGROUP.GLGroup, ACCTCODE.GLGroup
constexpr int GLDescription = 100;    // GLGROUP.Description
constexpr int VendorID = 8;           // VEND.VendorID, ACCTVEND.VendorID
constexpr int CostCenter = 20;        // CSTCTR.CstCtr, ACCTCODE.DefaultDept
constexpr int ClassID = 9;            // AcctCodeClass.ClassID: a whole number
constexpr int ClassDescription = 100; // AcctCodeClass.Classification
constexpr int RevenueCenter = 20;     // REVCTR.RevCtr
constexpr int UnitDescription = 100;  // CSTCTR.Description, REVCTR.Description
constexpr int Department = 20;        // DEPARTMENTS.Code, CSTCTR.DeptCode, REVCTR.DeptCode
constexpr int DepartmentName = 100;   // DEPARTMENTS.Department

// What is typed stops at the column's width.
inline void limit(QLineEdit *box, int width)
{
    box->setMaxLength(width);
}

// A stored value longer than the width (written before the limit, or by
// another program) is shown whole, never cut, so that a save does not shorten
// what the user did not touch; typing still cannot lengthen it.
inline void showStored(QLineEdit *box, const QString &text, int width)
{
    box->setMaxLength(std::max(width, int(text.size())));
    box->setText(text);
}

} // namespace ColumnSizes
