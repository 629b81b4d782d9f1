#pragma once
// What the revenue code and revenue item windows share: the title of a
// stored link code, the readers' fee boxes and their checks, the pictures of
// the list rows, and the write of one row of RevenueCode.
#include "platform/db/Connection.h"
#include "records/CodeField.h"

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QGridLayout;
class QLineEdit;
class QTreeWidgetItem;
class QWidget;

namespace hospital::revenue {

// The link boxes are CodeFields of the hospital's style: the whole listing
// from "...", blanks taken as no code.
using Lookup = CodeField::Kind;

// The five link fields of the accounts tab, in rows 0 to 4 of the grid: the
// inpatient, outpatient and cash accounts, the cost center and the discount
// account. Each window names what is its own.
struct LinkFields {
    CodeField *in, *out, *cash, *dept, *disc;
};
struct LinkFieldNames {
    QString deptLabel, discTitle;
    QStringList inPasses, deptPasses;   // the other accounts pass "000-000"
};
LinkFields addLinkFields(QWidget *owner, QGridLayout *grid, const LinkFieldNames &names);

// The title of a stored code, looked up without any dialog; nothing when
// the code is empty or not found.
std::optional<QString> storedTitle(Lookup lookup, const QString &code);

// The readers' fee boxes: a percentage from 0 to 100 and a fixed amount not
// below 0, each empty or a number in the workstation's or the plain form.
void addPercentCheck(QLineEdit *box);
void addFixedCheck(QLineEdit *box);
// The stored values: NULL for an empty box or zero.
QVariant percentValue(const QString &text);
QVariant fixedValue(const QString &text);
// The list's texts of stored values.
QString percentText(const QVariant &stored);
QString fixedText(const QVariant &stored);

// The pictures of the rows: "open", "close", "inactive", "question".
void setPicture(QTreeWidgetItem *row, const QString &key);
QString pictureOf(const QTreeWidgetItem *row);

// The links of one row of RevenueCode (a code row has the empty item).
struct LinkRow {
    QString revenueID, itemID;
    QString chargeIn, chargeOut, cash, dept;
    QVariant percent, fixed;
    std::optional<QString> classification;   // written only when set
    std::optional<QString> discount;         // written only when set
};
// The columns shown are written and the others kept; a row is added when
// there is none. Runs inside the caller's transaction.
void writeLinkRow(orl::db::Connection &cn, const LinkRow &row);

// "K" and the running number of the row in its load.
QString rowKey(qint32 n);

} // namespace hospital::revenue
