/*
 * Shows a modal list of patients found by last name or admission number and hands the chosen row's
 * code back to the caller. The caller fills PatientQuery, ListCaption and PatientRecord and then
 * calls Show, which resets the last result, runs a first search and waits. Searches go through
 * ShowList, which turns the search text into procedure arguments and fills the table. Afterwards
 * Valid tells whether a row was picked, and ResultCode holds the first field of that row.
 */
#include "hospital/frmPatientList.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

frmPatientList::frmPatientList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPatientList"));
    auto *top = new QVBoxLayout(this);
    lblLabel0 = new QLabel;
    top->addWidget(lblLabel0);
    auto *frame2 = new QGroupBox;
    auto *s = new QHBoxLayout(frame2);
    s->addWidget(new QLabel(QStringLiteral("Search")));
    cmbSearch = new QComboBox;
    s->addWidget(cmbSearch);
    txtSearch = new QLineEdit;
    s->addWidget(txtSearch, 1);
    top->addWidget(frame2);
    auto *body = new QHBoxLayout;
    auto *frame1 = new QGroupBox(QStringLiteral("Patient List"));
    auto *f = new QVBoxLayout(frame1);
    grdTable = new QTableWidget;
    grdTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTable->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTable->verticalHeader()->hide();
    f->addWidget(grdTable);
    body->addWidget(frame1, 1);
    auto *b = new QVBoxLayout;
    cmdSelect = new QPushButton(QStringLiteral("&Select"));
    cmdClose = new QPushButton(QStringLiteral("&Close"));
    b->addWidget(cmdSelect);
    b->addWidget(cmdClose);
    b->addStretch();
    body->addLayout(b);
    top->addLayout(body);
    // Enter has its own meaning in the search box and in the table, so neither button may take it
    // as the dialog's default.
    for (QPushButton *p : {cmdSelect, cmdClose})
        p->setAutoDefault(false);
    orl::forms::setCausesValidation(cmdClose, false);
    orl::forms::setKeyFilter(txtSearch, orl::forms::upperCaseKey);
    txtSearch->installEventFilter(this);
    grdTable->installEventFilter(this);
    connect(cmdSelect, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdSelect_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) {
        Valid = false;
        close();
    }));
    // An empty result still shows one blank row, so a double-click counts only while Select is
    // enabled.
    connect(grdTable, &QTableWidget::cellDoubleClicked, this, orl::trail::guarded([this](auto &&...) {
        if (cmdSelect->isEnabled())
            cmdSelect_Click();
    }));
    resize(760, 420);
}

// Made on first use and kept, so the callers share one window along with its fields. What one
// caller set is still there for the next, who must set the inputs again.
frmPatientList &frmPatientList::Default()
{
    static frmPatientList *w = new frmPatientList;
    return *w;
}

// Enter in the search box searches, Down moves from there into the table, and Enter in the table
// selects. A handled key returns true, so the dialog doesn't act on it as well.
bool frmPatientList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        if (watched == txtSearch && enter) {
            orl::trail::guarded([this] { ShowList(); })();
            return true;
        }
        if (watched == txtSearch && ke->key() == Qt::Key_Down && grdTable->isVisible() && grdTable->rowCount() > 0) {
            // Column 0 is a blank margin, so the cursor starts in column 1, the first with data.
            grdTable->setCurrentCell(0, 1);
            grdTable->setFocus();
            return true;
        }
        // Enter is swallowed even when Select is disabled, so it can't go on to the dialog.
        if (watched == grdTable && enter) {
            if (cmdSelect->isEnabled())
                orl::trail::guarded([this] { cmdSelect_Click(); })();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPatientList::Show()
{
    ORL_PROC("frmPatientList.Show");
    Form_Load();
    orl::forms::ShowModal(this);
    ORL_ENDS;
}

// Readies the shared window for another use. The result is reset first, so leaving without a
// choice can't return the previous caller's patient.
void frmPatientList::Form_Load()
{
    ORL_PROC("frmPatientList.Form_Load");
    ResultCode.clear();
    Valid = false;
    // The window is reused, so without this the two search types would be added again at each
    // opening.
    cmbSearch->clear();
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
    cmbSearch->setCurrentIndex(0);
    setWindowTitle(ListCaption);
    lblLabel0->setText(ListCaption + QStringLiteral("    "));
    txtSearch->setText(PatientRecord);
    ShowList();
    txtSearch->setFocus();
    ORL_ENDS;
}

// Builds the procedure's arguments from the template in PatientQuery.args. An argument that is
// exactly #1 to #4 is replaced by the first value, the search type, or the text before or after
// the comma. Other arguments pass unchanged.
QStringList frmPatientList::spPatientList(const QString &first, const QString &searchType, const QString &searchText) const
{
    // The added comma means there are always at least two pieces, the last one from that comma.
    // "ABC, DE" splits into three and gives "ABC" and "DE", while "ABC" splits into two, so its
    // second part stays empty. Text after a second typed comma is ignored.
    const QStringList pieces = (searchText + u',').split(u',');
    auto leftTrimmed = [](const QString &s) {
        int i = 0;
        while (i < s.size() && s.at(i).isSpace())
            ++i;
        return s.mid(i);
    };
    const QString one = leftTrimmed(pieces.value(0));
    const QString two = pieces.size() > 2 ? leftTrimmed(pieces.value(1)) : QString();
    QStringList values;
    for (const QString &a : PatientQuery.args) {
        if (a == u"#1")
            values << first;
        else if (a == u"#2")
            values << searchType;
        else if (a == u"#3")
            values << one;
        else if (a == u"#4")
            values << two;
        else
            values << a;
    }
    return values;
}

QString frmPatientList::callText(const QStringList &values) const
{
    QStringList quoted;
    for (QString v : values)
        quoted << u'\'' + v.replace(u'\'', QStringLiteral("''")) + u'\'';
    return PatientQuery.procedure + u' ' + quoted.join(u',');
}

// Sets a margin column and six data columns, and disables Select. ShowList enables it again only
// once real rows are in.
void frmPatientList::InitTable()
{
    grdTable->setColumnCount(7);
    const int widths[] = {200, 1000, 2000, 2000, 2000, 1750, 1750};
    for (int c = 0; c < 7; ++c)
        grdTable->setColumnWidth(c, orl::forms::tx(widths[c]));
    cmdSelect->setEnabled(false);
}

void frmPatientList::ShowList()
{
    ORL_PROC("frmPatientList.ShowList");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Takes the wait cursor off on every way out, including the early return for an empty result
    // and an exception from the call.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    // The position in the combo box is the search type sent: "0" for last name, "1" for admission
    // number.
    const QString type = QString::number(cmbSearch->currentIndex());
    const QStringList values = spPatientList(QString(), type, txtSearch->text().trimmed());
    QVariantList args;
    for (const QString &v : values)
        args << v;
    orl::db::Recordset rs = module1::Connection->Call(PatientQuery.procedure, args);
    grdTable->clear();
    // Nothing found leaves one blank row without headings, and Select stays disabled by InitTable.
    if (rs.eof()) {
        grdTable->setRowCount(1);
        InitTable();
        grdTable->setHorizontalHeaderLabels(QStringList(7, QString()));
        return;
    }
    // Repainting is held back while the cells are filled and must be turned on again afterwards,
    // or the table would stay frozen.
    grdTable->setUpdatesEnabled(false);
    grdTable->setRowCount(rs.RecordCount());
    InitTable();
    QStringList heads{QString()};
    for (int c = 0; c < 6 && c < rs.FieldCount(); ++c)
        heads << rs.columnNames().value(c);
    grdTable->setHorizontalHeaderLabels(heads);
    // Fields move one column right, past the margin, so field 0 lands in column 1. Fields beyond
    // the sixth aren't shown.
    for (int r = 0; !rs.eof(); rs.MoveNext(), ++r)
        for (int c = 0; c < 6 && c < rs.FieldCount(); ++c)
            grdTable->setItem(r, c + 1, new QTableWidgetItem(rs.Fields(c).toString()));
    grdTable->setUpdatesEnabled(true);
    cmdSelect->setEnabled(true);
    ORL_ENDS;
}

// Takes the current row, or the first one if none is current. Column 1 is the query's first field,
// so any procedure used here must return the code there.
void frmPatientList::cmdSelect_Click()
{
    ORL_PROC("frmPatientList.cmdSelect_Click");
    const int r = grdTable->currentRow() >= 0 ? grdTable->currentRow() : 0;
    Valid = true;
    ResultCode = grdTable->item(r, 1) ? grdTable->item(r, 1)->text() : QString();
    close();
    ORL_ENDS;
}
