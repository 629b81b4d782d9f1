#pragma once
// What the journal-book tests share: fresh books with a small chart, the
// book context of one of the three books, and a user who may change them.
#include "books/journals/frmJournEntry.h"
#include "controls/ctlGrid.h"
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace orltest_journals {

inline const char *const kJournalChart = R"SQL(
INSERT INTO CSTCTR (CstCtr, Description) VALUES ('D1', 'PHARMACY');
INSERT INTO ACCTCODE (Code, Description, GLGroup, Subsidiary) VALUES
  ('1010', 'CASH ON HAND', 'CASH', 0), ('4100', 'HOSPITAL INCOME', 'INCOME', 0),
  ('6100', 'SUPPLIES EXPENSE', 'EXPENSE', 1), ('2010', 'VOUCHERS PAYABLE', 'LIAB', 0);
)SQL";

class JournalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        db.exec(QString::fromLatin1(kJournalChart));
        module1::APAcct = QStringLiteral("2010");
        module1::EmployeeCode = QStringLiteral("E01");
        module1::GLPeriod = QStringLiteral("202407");
        module1::UserAccess = &access;
        module1::BatchNo.clear();
    }
    void TearDown() override { module1::UserAccess = nullptr; }

    void book(const char *code)
    {
        const QString c = QString::fromLatin1(code);
        module1::BookCode = c;
        module1::BookTitle = c == u"CR"   ? QStringLiteral("Cash Receipts Book")
                             : c == u"AR" ? QStringLiteral("Accounts Receivable Book")
                                          : QStringLiteral("Journal Vouchers Book");
        module1::BookHeaderTable = c == u"CR" ? QStringLiteral("CRB") : c;
        module1::BookDetailTable = module1::BookHeaderTable + QStringLiteral("DT");
        module1::BookPeriod = module1::GLPeriod;
    }
    struct Line { const char *code, *dept, *debit, *credit; };
    // Lines typed into the grid as accepted entries hold them, dated in July 2024.
    static void fill(frmJournEntry &w, std::initializer_list<Line> lines, QDate date = QDate(2024, 7, 15))
    {
        w.dtpBatchDate->setDateTime(date.startOfDay());
        ctlGrid *g = w.grdAccounts;
        g->setRows(qint16(lines.size() + 1));
        qint16 r = 1;
        for (const Line &l : lines) {
            g->SetText(r, 1, QString::fromLatin1(l.code));
            g->SetText(r, 2, QString::fromLatin1(l.dept));
            g->SetText(r, 5, QString::fromLatin1(l.debit));
            g->SetText(r, 6, QString::fromLatin1(l.credit));
            ++r;
        }
    }
    // Closed the way the books close a month: its documents go to the ledger.
    void closeMonth(const char *bookCode, const char *period)
    {
        const QString book = QString::fromLatin1(bookCode), p = QString::fromLatin1(period);
        if (book == u"AP")
            db.cn().Call(QStringLiteral("sp_PostAPtoGL"), {p, QStringLiteral("TESTER")});
        else if (book == u"CD")
            db.cn().Call(QStringLiteral("sp_PostCDBtoGL"), {p, QStringLiteral("TESTER")});
        else
            db.cn().Call(QStringLiteral("sp_PostGLtoGL"), {p, book, QStringLiteral("TESTER")});
    }
    // A new batch of the current book saved with these lines; its batch number.
    QString saveNew(std::initializer_list<Line> lines, const QString &particular = QStringLiteral("DAILY"))
    {
        frmJournEntry w;
        w.prepareNew();
        fill(w, lines);
        w.txtParticular->setText(particular);
        ui.expectBox(QStringLiteral(" is successfully saved."));
        w.cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        return module1::BatchNo;
    }

    orltest::TestDb db;
    orltest::UiDriver ui;
    clsUserAccess access;
};

} // namespace orltest_journals
