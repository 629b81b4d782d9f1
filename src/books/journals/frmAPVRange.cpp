#include "books/journals/frmAPVRange.h"

#include "books/journals/JournalBook.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "reports/modPrintouts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAPVRange::frmAPVRange(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAPVRange"));
    setWindowTitle(QStringLiteral("Batch Number Range"));
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    txtFrom = new QLineEdit(this);
    txtTo = new QLineEdit(this);
    f->addRow(QStringLiteral("From"), txtFrom);
    f->addRow(QStringLiteral("To"), txtTo);
    v->addLayout(f);
    auto *h = new QHBoxLayout;
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    h->addStretch();
    h->addWidget(cmdOk);
    h->addWidget(cmdClose);
    v->addLayout(h);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
}

void frmAPVRange::ShowDialog(qint16 type)
{
    ORL_PROC("frmAPVRange.ShowDialog");
    Q_UNUSED(type);
    const journals::BookTables &book = journals::bookTables(module1::BookCode);
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Batch FROM %1 ORDER BY TransDate DESC, BatchDate DESC LIMIT 1").arg(book.header));
    const QString latest = rs.eof() ? QString() : rs.text(QStringLiteral("Batch"));
    txtFrom->setText(latest);
    txtTo->setText(latest);
    orl::forms::ShowModal(this);
    ORL_ENDS;
}

void frmAPVRange::cmdOk_Click()
{
    ORL_PROC("frmAPVRange.cmdOk_Click");
    const QString first = txtFrom->text().trimmed();
    const QString last = txtTo->text().trimmed();
    module1::rptBatchJournal(module1::BookCode, first, last);
    module1::SaveUserLog(QStringLiteral("Print Batch Journal : ") + first + QStringLiteral(" - ") + last);
    accept();
    ORL_ENDS;
}
