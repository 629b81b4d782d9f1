// The columns that hold a code, as the schema steps declare them: every
// column that looks like one is declared, each declared column stops the
// delete of its code and follows a merge; and a code-table record deleted
// under its window (by the window itself or by another workstation) is
// neither saved again nor re-created, and the program goes on.
#include "core/clsParameters.h"
#include "core/module1.h"
#include "masters/CodeRows.h"
#include "masters/MasterList.h"
#include "masters/frmBuildAcct_2.h"
#include "masters/frmBuildAcctClass.h"
#include "masters/frmBuildBank.h"
#include "masters/frmBuildCstCtr.h"
#include "masters/frmBuildTerms.h"
#include "masters/frmBuildVendors.h"
#include "masters/frmTaxAccountCode.h"
#include "server/units/CodesUsedUp.h"
#include "server/core/CodeColumns.h"
#include "platform/base/AppError.h"
#include "platform/db/Transaction.h"
#include <QCheckBox>
#include <QHeaderView>
#include "support/BooksCheck.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

namespace orltest_test_master_codes {

using orl::forms::No;
using orl::forms::Yes;
using orl::server::CodeColumn;
using orl::server::CodeKind;

const char *const kMasterCodeRows = R"SQL(
INSERT INTO CSTCTR (CstCtr, Description) VALUES ('XR', 'X-Ray'), ('LAB', 'Laboratory');
INSERT INTO ACCTCODE (Code, Description) VALUES ('1020', 'Cash in Bank - Harbor'), ('5100', 'Laboratory Supplies');
INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES ('WI 999', 'Test code', 2, '');
INSERT INTO BANK (BankId, Description, Acct, Status, CheckNo, ChkReportName) VALUES (7, 'ONLY BANK', '1020', 'A', 1, '');
INSERT INTO VEND (VendorID, Company, Class, Active) VALUES ('P10', 'RETAINED PAYEE', 'P', 1),
  ('P40', 'UNUSED PAYEE', 'P', 1);
INSERT INTO TERMS (TermsID, Terms, NoDays, Status, PDC) VALUES (5, '60 DAYS', 60, 'A', 0);
)SQL";

// Answers the next box only after `meanwhile` ran: another workstation acts
// while the question is open.
struct AnswerLater : orltest::UiDriver {
    std::function<void()> meanwhile;
    int messageBox(const QString &text, int buttons, orl::forms::Icon icon, const QString &title) override
    {
        if (meanwhile)
            std::exchange(meanwhile, nullptr)();
        return UiDriver::messageBox(text, buttons, icon, title);
    }
};

class MasterCodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("TESTER");
        db.exec(QString::fromLatin1(kMasterCodeRows));
        module1::Parameters().LoadParameters(module1::Client);
    }
    // One code of each kind on file, that the declared-column tests name.
    void heldCodesOnFile()
    {
        db.exec(QStringLiteral(
            "INSERT INTO ACCTCODE (Code, Description) VALUES ('9990', 'Held account');"
            "INSERT INTO BANK (BankId, Description, Acct, Status, CheckNo, ChkReportName) VALUES (8, 'HELD BANK', '', 'A', 1, '');"
            "INSERT INTO VEND (VendorID, Company, Class, Active) VALUES ('V2', 'HELD PAYEE', 'P', 1);"
            "INSERT INTO APTYPE (Code, Description, Status) VALUES ('77', 'HELD TYPE', 'A');"
            "INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES ('WI 998', 'Held code', 1, '');"));
    }
    template <typename W>
    std::unique_ptr<W> open()
    {
        auto w = std::make_unique<W>();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    static void click(QPushButton *b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void clickVendor(frmBuildVendors *w, const QString &code)
    {
        QTreeWidgetItem *item = w->rowOf(code);
        ASSERT_NE(item, nullptr) << code.toStdString();
        w->lvwVendors->scrollToItem(item);
        QTest::mouseClick(w->lvwVendors->viewport(), Qt::LeftButton, {}, w->lvwVendors->visualItemRect(item).center());
        QApplication::processEvents();
    }
    // As a usage list names it: a settings row by its key.
    static QString name(const CodeColumn &c) { return c.label(); }
    static QStringList names(const std::vector<CodeColumn> &columns)
    {
        QStringList out;
        for (const CodeColumn &c : columns)
            out << name(c).toUpper();
        return out;
    }
    int count(const QString &sql, const QVariantList &p = {}) { return db.scalar(sql, p).toInt(); }
    int logLines(const QString &prefix)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity LIKE ? || '%'"), {prefix});
    }

    orltest::TestDb db;
    orltest::UiDriver ui;
};

QString upperName(const QString &table, const QString &column)
{
    return (table + QLatin1Char('.') + column).toUpper();
}

// Every column of every database of the books whose name looks like it holds
// a code is declared as holding one, or as holding none with its reason; and
// every declaration names a column the books have. A step that adds a link
// table and forgets to declare it fails here.
TEST_F(MasterCodes, EveryColumnThatLooksLikeACodeIsDeclared)
{
    static const QRegularExpression looksLikeCode(QStringLiteral(
        "acct|account|glcode|glbank|^argl$|^acode$|taxgl|^code$|"
        "(purchase|retail|expense|cost|freegoods|donation|dep|accdep|debit|credit|dr|cr|inputtax)code$|"
        "cstctr|dept|vendorid|bankid|^bank$|taxcode|^atc$|aptype"));
    QSet<QString> declared, notCodes, catalogue;
    for (const CodeColumn &c : orl::server::allCodeColumns()) {
        declared << upperName(c.table, c.column);
        EXPECT_FALSE(c.migration.isEmpty()) << c.label().toStdString();
    }
    for (const orl::server::NotCodeColumn &n : orl::server::notCodeColumns()) {
        notCodes << upperName(n.table, n.column);
        EXPECT_FALSE(n.reason.isEmpty()) << n.table.toStdString() << "." << n.column.toStdString();
    }
    for (const auto &[table, column] : orltest::catalogueColumnsNamed(db.cn(), {})) {
        const QString full = upperName(table, column);
        catalogue << full;
        if (looksLikeCode.match(column.toLower()).hasMatch()) {
            EXPECT_TRUE(declared.contains(full) || notCodes.contains(full)) << full.toStdString() << " is not declared";
        }
    }
    for (const QString &d : declared)
        EXPECT_TRUE(catalogue.contains(d)) << d.toStdString() << " is declared but not in the books";
    for (const QString &n : notCodes)
        EXPECT_TRUE(catalogue.contains(n)) << n.toStdString() << " is declared but not in the books";

    // Columns the books write codes into under names that hide it, each under its kind.
    const std::pair<const char *, CodeKind> kinds[] = {
        {"PAYROLL_DEPT_LINK.ACODE", CodeKind::CostCenter},     {"BILLING.TBCASHDEPOSITSLIPS.BANKID", CodeKind::Bank},
        {"JVDT.CODE", CodeKind::Account},                       {"BUILD_FILE.TBCOREVENUECODE.GLCODE", CodeKind::Account},
        {"TBMOLT_ACCT_CODELINK.ACODE", CodeKind::Account},      {"BUILD_FILE.TBCOCOMPANY.ARGL", CodeKind::Account},
        {"CSTCTRLOCATION.GLCODE", CodeKind::Account},           {"FACATEGORYLINK.DEPCODE", CodeKind::Account},
        {"APTYPE.APACCT", CodeKind::Account},                   {"VEND.APTYPE", CodeKind::PayableType},
        {"VEND.ATC", CodeKind::TaxCode},                        {"PRINT_2307.VENDORID", CodeKind::Vendor},
        {"JVDT.SUBCODE", CodeKind::Vendor},                     {"CRBDT.SUBCODE", CodeKind::Vendor},
        {"ARDT.SUBCODE", CodeKind::Vendor},
    };
    for (const auto &[name, kind] : kinds) {
        bool found = false;
        for (const CodeColumn &c : orl::server::codeColumns(kind))
            found = found || upperName(c.table, c.column) == QString::fromLatin1(name);
        EXPECT_TRUE(found) << name << " is not declared as a " << orl::server::codeKindName(kind).toStdString();
    }
    // Settings rows that hold a code.
    const std::pair<const char *, CodeKind> settings[] = {
        {"PARAMETERS.BIRVendorID", CodeKind::Vendor}, {"PARAMETERS.STOCKWDACCT", CodeKind::Account}};
    for (const auto &[label, kind] : settings) {
        bool found = false;
        for (const CodeColumn &c : orl::server::codeColumns(kind))
            found = found || c.label().compare(QString::fromLatin1(label), Qt::CaseInsensitive) == 0;
        EXPECT_TRUE(found) << label << " is not declared as a " << orl::server::codeKindName(kind).toStdString();
    }
}

// The demo books hold codes where a hospital's books do: a column whose
// every value is a code of one of the six files (accounts, cost centers,
// vendors, banks, payable types, tax codes) is declared, or declared as not
// a code with its reason.
TEST(MasterCodesContent, EveryColumnHoldingOnlyCodesIsDeclared)
{
    orltest::TestDb demo(true);
    QSet<QString> known;
    for (const CodeColumn &c : orl::server::allCodeColumns())
        known << upperName(c.table, c.column);
    for (const orl::server::NotCodeColumn &n : orl::server::notCodeColumns())
        known << upperName(n.table, n.column);
    // Banks and payable types are numbered: a number alone does not tell
    // them from a counter, a flag or a line number, so only a column whose
    // name speaks of its kind is taken for one.
    struct Owner {
        const char *table, *key, *named;
    };
    const Owner owners[] = {{"ACCTCODE", "Code", nullptr}, {"CSTCTR", "CstCtr", nullptr}, {"VEND", "VendorID", nullptr},
                            {"WTAXCODE", "TaxCode", nullptr}, {"BANK", "BankId", "bank"}, {"APTYPE", "Code", "type"}};
    for (const auto &[table, column] : orltest::catalogueColumnsNamed(demo.cn(), {})) {
        const QString full = upperName(table, column);
        // A row number the server spells in capitals (quoted) holds no code.
        if (known.contains(full) || column.compare(QStringLiteral("rowid"), Qt::CaseInsensitive) == 0)
            continue;
        for (const auto &[owner, key, named] : owners) {
            if (full == upperName(QString::fromLatin1(owner), QString::fromLatin1(key)))
                continue;   // the file's own codes
            if (named && !column.contains(QLatin1String(named), Qt::CaseInsensitive))
                continue;
            orl::db::Recordset rs = demo.cn().Open(
                QStringLiteral("SELECT COUNT(*) AS N, COUNT(CASE WHEN EXISTS (SELECT 1 FROM %3 o WHERE CAST(o.%4 AS TEXT) = "
                               "CAST(t.%2 AS TEXT)) THEN 1 END) AS M FROM %1 t WHERE COALESCE(CAST(t.%2 AS TEXT), '') <> ''")
                    .arg(table, column, QString::fromLatin1(owner), QString::fromLatin1(key)));
            const int n = rs.Fields(QStringLiteral("N")).toInt();
            EXPECT_FALSE(n > 0 && rs.Fields(QStringLiteral("M")).toInt() == n)
                << full.toStdString() << " holds only codes of " << owner << " and is not declared";
        }
    }
}

// One row per declared column of every kind: a code named there alone is
// listed in use by that column, and its delete (the chart's, the banks', the
// vendors', the cost centers') is refused with a message naming the column;
// nothing is deleted. Payable types and tax codes have no delete of their
// own: their row is the usage list a delete reads.
TEST_F(MasterCodes, EachDeclaredColumnKeepsItsCodeFromTheDelete)
{
    heldCodesOnFile();
    auto codeOf = [](CodeKind kind) -> QString {
        switch (kind) {
        case CodeKind::Account: return QStringLiteral("9990");
        case CodeKind::Bank: return QStringLiteral("8");
        case CodeKind::Vendor: return QStringLiteral("V2");
        case CodeKind::CostCenter: return QStringLiteral("XR");
        case CodeKind::PayableType: return QStringLiteral("77");
        case CodeKind::TaxCode: return QStringLiteral("WI 998");
        }
        return QString();
    };
    auto stillThere = [&](CodeKind kind) {
        switch (kind) {
        case CodeKind::Account: return count(QStringLiteral("SELECT COUNT(*) FROM ACCTCODE WHERE Code = '9990'"));
        case CodeKind::Bank: return count(QStringLiteral("SELECT COUNT(*) FROM BANK WHERE BankId = 8"));
        case CodeKind::Vendor: return count(QStringLiteral("SELECT COUNT(*) FROM VEND WHERE VendorID = 'V2'"));
        case CodeKind::CostCenter: return count(QStringLiteral("SELECT COUNT(*) FROM CSTCTR WHERE CstCtr = 'XR'"));
        case CodeKind::PayableType: return count(QStringLiteral("SELECT COUNT(*) FROM APTYPE WHERE Code = '77'"));
        case CodeKind::TaxCode: return count(QStringLiteral("SELECT COUNT(*) FROM WTAXCODE WHERE TaxCode = 'WI 998'"));
        }
        return 0;
    };
    ASSERT_FALSE(orl::server::allCodeColumns().empty());
    for (const CodeColumn &c : orl::server::allCodeColumns()) {
        const QString code = codeOf(c.kind);
        SCOPED_TRACE((orl::server::codeKindName(c.kind) + QStringLiteral(" in ") + c.label()).toStdString());
        orltest::insertNaming(db.cn(), c, code);
        // The refusal names the window where the code is found, not the column.
        EXPECT_FALSE(c.window.isEmpty());
        EXPECT_EQ(orl::server::codeUseList(db.cn(), c.kind, code), c.window);
        const QString named = QStringLiteral("It is named in ") + c.window + QStringLiteral(".");
        switch (c.kind) {
        case CodeKind::Account: {
            frmBuildAcct_2 dialog;
            dialog.Code = code;
            ui.expectModal(QStringLiteral("frmBuildAcct_2"), [&](QDialog *d) {
                auto *w = static_cast<frmBuildAcct_2 *>(d);
                EXPECT_TRUE(QTest::qWaitForWindowActive(w));
                ui.expectBox(QStringLiteral("Cannot delete Code 9990 because it was used. ") + named);
                click(w->cmdDelete);
                EXPECT_TRUE(w->isVisible());
                w->reject();
            });
            orl::forms::ShowModal(&dialog);
            break;
        }
        case CodeKind::Bank: {
            auto w = open<frmBuildBank>();
            ASSERT_TRUE(w->selectCode(code));
            w->tabAcct->setCurrentIndex(1);
            ui.expectBox(QStringLiteral("Bank Account is already used. Cannot delete Bank Account. ") + named);
            click(w->cmdOption[2]);
            break;
        }
        case CodeKind::Vendor: {
            auto w = open<frmBuildVendors>();
            clickVendor(w.get(), code);
            ui.expectBox(QStringLiteral("Cannot delete Code V2 because it was used. Would you like to set this code as "
                                        "inactive instead?\n\n") + named,
                         No);
            click(w->cmdDeleteVendor);
            EXPECT_THROW(db.cn().Call(QStringLiteral("sp_Maintenance_DeleteVendor"), {code}), orl::AppError);
            break;
        }
        case CodeKind::CostCenter: {
            auto w = open<frmBuildCstCtr>();
            ASSERT_TRUE(w->selectCode(code));
            ui.expectBox(QStringLiteral("'XR' is in use and cannot be deleted. ") + named);
            click(w->cmdOption[2]);
            break;
        }
        case CodeKind::PayableType:
        case CodeKind::TaxCode:
            break;
        }
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(stillThere(c.kind), 1);
        orltest::deleteNaming(db.cn(), c, code);
    }
    EXPECT_EQ(logLines(QStringLiteral("Delete")), 0);
    // Named nowhere, the account goes.
    frmBuildAcct_2 dialog;
    dialog.Code = QStringLiteral("9990");
    ui.expectModal(QStringLiteral("frmBuildAcct_2"), [&](QDialog *d) {
        auto *w = static_cast<frmBuildAcct_2 *>(d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        ui.expectBox(QStringLiteral("Are you sure you want to delete Acct. # '9990' ?"), Yes);
        click(w->cmdDelete);
    });
    orl::forms::ShowModal(&dialog);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(stillThere(CodeKind::Account), 0);
}

// The check after every test finds a row naming a code its file no longer
// holds, in a column of each kind, and names the column and the code.
TEST_F(MasterCodes, TheBooksCheckFindsACodeNoLongerOnFile)
{
    const char *const files =
        "INSERT INTO ACCTCODE (Code, Description) VALUES ('9990', 'Held account');"
        "INSERT INTO BANK (BankId, Description, Acct, Status, CheckNo, ChkReportName) VALUES (8, 'HELD BANK', '', 'A', 1, '');"
        "INSERT INTO VEND (VendorID, Company, Class, Active) VALUES ('V2', 'HELD PAYEE', 'P', 1);"
        "INSERT INTO CSTCTR (CstCtr, Description) VALUES ('ZZ', 'Held center');"
        "INSERT INTO APTYPE (Code, Description, Status) VALUES ('77', 'HELD TYPE', 'A');"
        "INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES ('WI 998', 'Held code', 1, '');";
    db.exec(QString::fromLatin1(files));
    const std::pair<CodeKind, const char *> kinds[] = {{CodeKind::Account, "9990"},   {CodeKind::Bank, "8"},
                                                       {CodeKind::Vendor, "V2"},      {CodeKind::CostCenter, "ZZ"},
                                                       {CodeKind::PayableType, "77"}, {CodeKind::TaxCode, "WI 998"}};
    QStringList named;
    QSet<QString> tables;   // a row a table: each kind's column in a table of its own
    for (const auto &[kind, code] : kinds) {
        CodeColumn c;
        for (const CodeColumn &each : orl::server::codeColumns(kind))
            if (c.table.isEmpty() && !tables.contains(each.table.toUpper()))
                c = each;
        tables << c.table.toUpper();
        orltest::insertNaming(db.cn(), c, QString::fromLatin1(code));
        named << c.label() + u' ' + orl::server::codeKindName(kind) + QStringLiteral(": ") + QString::fromLatin1(code);
    }
    const auto faults = [&] { return orltest::booksFaults(db.cn()).join(u'\n'); };
    EXPECT_FALSE(faults().contains(QStringLiteral("not on file"))) << faults().toStdString();
    db.exec(QStringLiteral("DELETE FROM ACCTCODE WHERE Code = '9990'; DELETE FROM BANK WHERE BankId = 8;"
                           "DELETE FROM VEND WHERE VendorID = 'V2'; DELETE FROM CSTCTR WHERE CstCtr = 'ZZ';"
                           "DELETE FROM APTYPE WHERE Code = '77'; DELETE FROM WTAXCODE WHERE TaxCode = 'WI 998';"));
    const QString found = faults();
    EXPECT_TRUE(found.contains(QStringLiteral("a row names a code that is not on file"))) << found.toStdString();
    for (const QString &n : named)
        EXPECT_TRUE(found.contains(n)) << n.toStdString() << "\n" << found.toStdString();
    db.exec(QString::fromLatin1(files));
    EXPECT_FALSE(faults().contains(QStringLiteral("not on file"))) << faults().toStdString();
}

// One row per declared column of every kind, generated from the
// declarations: a raw write through the db layer naming a code that is not
// on file (inserted, or updated into a row that named one on file) is
// refused in the books' own words, naming the code and what it is not in,
// and nothing is written; a code on file and a blank go through.
TEST_F(MasterCodes, EachDeclaredColumnRefusesACodeNotOnFile)
{
    heldCodesOnFile();
    struct Kind {
        CodeKind kind;
        const char *onFile, *offFile, *words;
    };
    const Kind kinds[] = {
        {CodeKind::Account, "9990", "4030", "Account 4030%1 is no longer in the chart of accounts. Nothing was saved."},
        {CodeKind::Bank, "8", "9", "Bank 9%1 is no longer among the bank accounts. Nothing was saved."},
        {CodeKind::Vendor, "V2", "V001", "Vendor V001%1 is no longer on the vendors' file. Nothing was saved."},
        {CodeKind::CostCenter, "XR", "ZZ", "Cost center ZZ%1 is no longer among the cost centers. Nothing was saved."},
        {CodeKind::PayableType, "77", "78", "Payable type 78%1 is no longer among the payable types. Nothing was saved."},
        {CodeKind::TaxCode, "WI 998", "WC160", "Tax code WC160%1 is no longer among the tax account codes. Nothing was saved."},
    };
    // The document lines a refusal names by their number.
    const QStringList lined{QStringLiteral("APDT"), QStringLiteral("CDBDT"), QStringLiteral("JVDT"), QStringLiteral("CRBDT"),
                            QStringLiteral("ARDT"), QStringLiteral("INVOICE"), QStringLiteral("APWTAX"), QStringLiteral("WTAX")};
    auto refusedWith = [](const std::function<void()> &write) -> QString {
        try {
            write();
        } catch (const orl::AppError &e) {
            return e.refusal() ? e.refusalText() : QStringLiteral("not a refusal: ") + e.description();
        }
        return QStringLiteral("written");
    };
    ASSERT_FALSE(orl::server::allCodeColumns().empty());
    for (const CodeColumn &c : orl::server::allCodeColumns()) {
        const Kind *k = nullptr;
        for (const Kind &each : kinds)
            if (each.kind == c.kind)
                k = &each;
        const QString onFile = QString::fromLatin1(k->onFile), offFile = QString::fromLatin1(k->offFile);
        SCOPED_TRACE((orl::server::codeKindName(c.kind) + QStringLiteral(" in ") + c.label()).toStdString());
        // The row's line, where the table numbers its lines, is named when
        // the row has one (the rows written here may have none).
        const QString words = QString::fromLatin1(k->words).arg(QString());
        static const QRegularExpression line(QStringLiteral(" on line [0-9]+"));
        const auto refusedAs = [&](const std::function<void()> &write) {
            const QString text = refusedWith(write);
            EXPECT_TRUE(lined.contains(c.table.toUpper()) || !text.contains(line)) << text.toStdString();
            return QString(text).remove(line);
        };
        EXPECT_EQ(refusedAs([&] { orltest::insertNaming(db.cn(), c, offFile); }), words);
        EXPECT_EQ(orltest::rowsNaming(db.cn(), c, offFile), 0);

        orltest::insertNaming(db.cn(), c, onFile);
        ASSERT_EQ(orltest::rowsNaming(db.cn(), c, onFile), 1);
        QVariantList p{offFile};
        const QString where = orltest::namingCondition(c, p, onFile);
        // No row of the ledger is ever rewritten; a closed year's record is
        // never deleted, so no second row of it is written here.
        const bool ledger = c.table.compare(QLatin1String("GL"), Qt::CaseInsensitive) == 0;
        const bool yearRecord = c.table.compare(QLatin1String("GLYearPosting"), Qt::CaseInsensitive) == 0;
        if (!ledger) {
            EXPECT_EQ(refusedAs([&] {
                          db.cn().Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(c.table, c.column, where), p);
                      }),
                      words);
        }
        EXPECT_EQ(orltest::rowsNaming(db.cn(), c, onFile), 1);

        orltest::deleteNaming(db.cn(), c, onFile);

        // A blank names no code (a numbered column's blank is 0 where the
        // program writes that for none, else Null); written in a
        // transaction rolled back, so the table keeps no row of it.
        orl::db::Recordset info = orltest::tableColumns(db.cn(), c.table);
        QString blank = QStringLiteral("");
        bool nullOnly = false;
        for (; !info.eof(); info.MoveNext())
            if (info.text(QStringLiteral("name")).compare(c.column, Qt::CaseInsensitive) == 0 &&
                (info.text(QStringLiteral("type")).contains(QStringLiteral("INT"), Qt::CaseInsensitive) ||
                 info.text(QStringLiteral("type")).contains(QStringLiteral("smallint"), Qt::CaseInsensitive))) {
                blank = c.kind == CodeKind::PayableType ? QStringLiteral("0") : QString();
                nullOnly = blank.isNull() && info.Fields(QStringLiteral("nn")).toInt() != 0;
            }
        if (!nullOnly && !yearRecord) {
            orl::db::Transaction tx(db.cn());
            EXPECT_EQ(refusedWith([&] { orltest::insertNaming(db.cn(), c, blank); }), QStringLiteral("written"));
        }
    }
}

// An account named at another workstation while the question was open is
// seen inside the delete's transaction: nothing is deleted.
TEST_F(MasterCodes, AnAccountUsedWhileTheQuestionWasOpenStays)
{
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) VALUES ('9990', 'Held account');"));
    orl::db::Connection other(QStringLiteral("orl-master-codes-acct"));
    db.openAnother(other);
    AnswerLater later;
    later.meanwhile = [&] {
        other.Execute(QStringLiteral("INSERT INTO JVDT (Batch, SeqNo, Code, Debit, Credit) VALUES ('000077', 1, '9990', 0, 0)"));
    };
    frmBuildAcct_2 dialog;
    dialog.Code = QStringLiteral("9990");
    later.expectModal(QStringLiteral("frmBuildAcct_2"), [&](QDialog *d) {
        auto *w = static_cast<frmBuildAcct_2 *>(d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        later.expectBox(QStringLiteral("Are you sure you want to delete Acct. # '9990' ?"), Yes);
        later.expectBox(QStringLiteral("Cannot delete Code 9990 because it was used. It is named in Journal Voucher Book."));
        click(w->cmdDelete);
        EXPECT_TRUE(w->isVisible());
        w->reject();
    });
    orl::forms::ShowModal(&dialog);
    EXPECT_TRUE(later.done()) << later.pending().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ACCTCODE WHERE Code = '9990'")), 1);
    EXPECT_EQ(logLines(QStringLiteral("Delete Acct Code")), 0);
}

// One row per vendor-code column: a vendor named there alone is reported in
// use by that column, Delete Vendor offers only to set it inactive, and a
// merge moves the row to the retained code.
TEST_F(MasterCodes, EachVendorColumnStopsTheDeleteAndFollowsTheMerge)
{
    const std::vector<CodeColumn> columns = orl::server::codeColumns(orl::server::CodeKind::Vendor);
    ASSERT_FALSE(columns.empty());
    for (const CodeColumn &c : columns) {
        SCOPED_TRACE(name(c).toStdString());
        db.cn().Execute(QStringLiteral("INSERT INTO VEND (VendorID, Company, Class, Active) VALUES ('V2', 'MERGED', 'P', 1)"));
        orltest::insertNaming(db.cn(), c, QStringLiteral("V2"));

        orl::db::Recordset used = db.cn().Call(QStringLiteral("sp_VerifyVendorID"), {QStringLiteral("V2")});
        ASSERT_FALSE(used.eof());
        EXPECT_EQ(used.text(QStringLiteral("UsedIn")), c.window);
        used.MoveNext();
        EXPECT_TRUE(used.eof());

        auto w = open<frmBuildVendors>();
        clickVendor(w.get(), QStringLiteral("V2"));
        ui.expectBox(QStringLiteral("Cannot delete Code V2 because it was used."), No);
        click(w->cmdDeleteVendor);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VEND WHERE VendorID = 'V2'")), 1);
        w.reset();

        db.cn().Call(QStringLiteral("sp_Maintenance_MergeVendors"), {QStringLiteral("V2"), QStringLiteral("P10")});
        db.cn().Call(QStringLiteral("sp_Maintenance_DeleteVendor"), {QStringLiteral("V2")});
        EXPECT_EQ(orltest::rowsNaming(db.cn(), c, QStringLiteral("V2")), 0);
        EXPECT_GE(orltest::rowsNaming(db.cn(), c, QStringLiteral("P10")), 1);
    }
}

// One row per cost-center column: a center named there alone is not deleted.
TEST_F(MasterCodes, EachCostCenterColumnStopsTheDelete)
{
    const std::vector<CodeColumn> columns = orl::server::codeColumns(orl::server::CodeKind::CostCenter);
    ASSERT_FALSE(columns.empty());
    for (const CodeColumn &c : columns) {
        SCOPED_TRACE(name(c).toStdString());
        orltest::insertNaming(db.cn(), c, QStringLiteral("XR"));
        auto w = open<frmBuildCstCtr>();
        ASSERT_TRUE(w->selectCode(QStringLiteral("XR")));
        ui.expectBox(QStringLiteral("'XR' is in use and cannot be deleted."));
        click(w->cmdOption[2]);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CSTCTR WHERE CstCtr = 'XR'")), 1);
        db.cn().Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = 'XR'").arg(c.table, c.column));
    }
    // Named nowhere, it goes.
    auto w = open<frmBuildCstCtr>();
    ASSERT_TRUE(w->selectCode(QStringLiteral("XR")));
    ui.expectBox(QStringLiteral("will be permanently deleted"), Yes);
    click(w->cmdOption[2]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CSTCTR WHERE CstCtr = 'XR'")), 0);
}

// A use made at another workstation while the delete question was open is
// seen under the write lock: nothing is deleted.
TEST_F(MasterCodes, ACenterUsedWhileTheQuestionWasOpenStays)
{
    orl::db::Connection other(QStringLiteral("orl-master-codes-other"));
    db.openAnother(other);
    // The question is answered once the other workstation has used the code.
    AnswerLater later;
    later.meanwhile = [&] {
        other.Execute(QStringLiteral("INSERT INTO APDT (Voucher, SeqNo, Acct, Dept) VALUES ('202401-0001', 1, '5100', 'XR')"));
    };
    auto w = open<frmBuildCstCtr>();
    ASSERT_TRUE(w->selectCode(QStringLiteral("XR")));
    later.expectBox(QStringLiteral("will be permanently deleted"), Yes);
    later.expectBox(QStringLiteral("'XR' is in use and cannot be deleted."));
    click(w->cmdOption[2]);
    EXPECT_TRUE(later.done()) << later.pending().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CSTCTR WHERE CstCtr = 'XR'")), 1);
    EXPECT_EQ(logLines(QStringLiteral("Deleted")), 0);
}

// Delete then Save, here or at another workstation: one message, nothing
// written or re-created, the program and the window go on.
TEST_F(MasterCodes, ASaveOfARecordDeletedUnderTheWindowIsRefused)
{
    orl::db::Connection other(QStringLiteral("orl-master-codes-other2"));
    db.openAnother(other);
    auto gone = [&](const char *what) { return QStringLiteral("'") + QString::fromLatin1(what) + QStringLiteral("' is no longer on file"); };
    struct Row {
        const char *name;
        std::function<void()> run;
        QString stillThere;   // counts the record after the save: 0 wanted
    };
    const Row rows[] = {
        {"bank deleted here, Edit again", [&] {
             auto w = open<frmBuildBank>();
             ASSERT_TRUE(w->selectCode(QStringLiteral("7")));
             w->tabAcct->setCurrentIndex(1);
             ui.expectBox(QStringLiteral("Are you sure you want to delete this Bank Account?"), Yes);
             click(w->cmdOption[2]);
             w->tabAcct->setCurrentIndex(1);
             EXPECT_EQ(w->txtCode->text(), QString());   // the deleted bank is not shown
             ui.expectBox(QStringLiteral("Please complete the data before saving."));
             click(w->cmdSave);
             EXPECT_TRUE(w->isVisible());
         }, QStringLiteral("SELECT COUNT(*) FROM BANK WHERE BankId = 7")},
        {"bank deleted at another workstation", [&] {
             auto w = open<frmBuildBank>();
             ASSERT_TRUE(w->selectCode(QStringLiteral("7")));
             w->tabAcct->setCurrentIndex(1);
             other.Execute(QStringLiteral("DELETE FROM BANK WHERE BankId = 7"));
             ui.expectBox(gone("7"));
             click(w->cmdSave);
             EXPECT_TRUE(w->isVisible());
         }, QStringLiteral("SELECT COUNT(*) FROM BANK WHERE BankId = 7")},
        {"cost center deleted here, Edit again", [&] {
             auto w = open<frmBuildCstCtr>();
             ASSERT_TRUE(w->selectCode(QStringLiteral("XR")));
             w->tabAcct->setCurrentIndex(1);
             w->tabAcct->setCurrentIndex(0);
             ui.expectBox(QStringLiteral("will be permanently deleted"), Yes);
             click(w->cmdOption[2]);
             w->tabAcct->setCurrentIndex(1);
             EXPECT_EQ(w->txtCode->text(), QString());
             ui.expectBox(QStringLiteral("Please complete the data before saving."));
             click(w->cmdSave);
         }, QStringLiteral("SELECT COUNT(*) FROM CSTCTR WHERE CstCtr = 'XR'")},
        {"cost center deleted at another workstation", [&] {
             auto w = open<frmBuildCstCtr>();
             ASSERT_TRUE(w->selectCode(QStringLiteral("XR")));
             w->tabAcct->setCurrentIndex(1);
             other.Execute(QStringLiteral("DELETE FROM CSTCTR WHERE CstCtr = 'XR'"));
             ui.expectBox(gone("XR"));
             click(w->cmdSave);
             EXPECT_TRUE(w->isVisible());
         }, QStringLiteral("SELECT COUNT(*) FROM CSTCTR WHERE CstCtr = 'XR'")},
        {"term deleted at another workstation", [&] {
             auto w = open<frmBuildTerms>();
             ASSERT_TRUE(w->selectCode(QStringLiteral("5")));
             w->tabAcct->setCurrentIndex(1);
             other.Execute(QStringLiteral("DELETE FROM TERMS WHERE TermsID = 5"));
             ui.expectBox(gone("5"));
             click(w->cmdSave);
         }, QStringLiteral("SELECT COUNT(*) FROM TERMS WHERE TermsID = 5")},
        {"tax code deleted at another workstation", [&] {
             auto w = open<frmTaxAccountCode>();
             ASSERT_TRUE(w->selectCode(QStringLiteral("WI 999")));
             w->tabAcct->setCurrentIndex(1);
             other.Execute(QStringLiteral("DELETE FROM WTAXCODE WHERE TaxCode = 'WI 999'"));
             ui.expectBox(gone("WI 999"));
             click(w->cmdSave);
         }, QStringLiteral("SELECT COUNT(*) FROM WTAXCODE WHERE TaxCode = 'WI 999'")},
        {"account classification deleted at another workstation", [&] {
             db.exec(QStringLiteral("INSERT INTO AcctCodeClass (ClassID, Classification, Status) VALUES ('7', 'Drugs', 'A');"));
             auto w = open<frmBuildAcctClass>();
             for (int i = 0; i < w->lvwList->topLevelItemCount(); ++i)
                 if (w->lvwList->topLevelItem(i)->text(1) == QStringLiteral("7"))
                     w->lvwList->setCurrentItem(w->lvwList->topLevelItem(i));
             ASSERT_NE(w->lvwList->currentItem(), nullptr);
             emit w->lvwList->itemDoubleClicked(w->lvwList->currentItem(), 0);   // a double-click on the row
             ASSERT_EQ(w->txtDescription->text(), QStringLiteral("Drugs"));
             other.Execute(QStringLiteral("DELETE FROM AcctCodeClass WHERE ClassID = '7'"));
             w->txtDescription->setText(QStringLiteral("Drugs A"));
             ui.expectBox(QStringLiteral("Classification '7' is no longer on file: it has been deleted. Nothing was saved."));
             click(w->cmdOpt_0);
             EXPECT_TRUE(w->isVisible());
             EXPECT_EQ(w->txtDescription->text(), QStringLiteral("Drugs A"));
         }, QStringLiteral("SELECT COUNT(*) FROM AcctCodeClass WHERE ClassID = '7'")},
        {"vendor deleted here, Save still enabled", [&] {
             auto w = open<frmBuildVendors>();
             clickVendor(w.get(), QStringLiteral("P40"));
             click(w->cmdEditVendor);
             ui.expectBox(QStringLiteral("Are you sure you want to delete Code P40?"), Yes);
             click(w->cmdDeleteVendor);
             click(w->cmdEditVendor);   // nothing selected: the frame keeps the deleted vendor
             ui.expectBox(QStringLiteral("Vendor P40 is no longer on file"));
             click(w->cmdSave);
             EXPECT_TRUE(w->isVisible());
         }, QStringLiteral("SELECT COUNT(*) FROM VEND WHERE VendorID = 'P40'")},
        {"vendor merged away at another workstation", [&] {
             auto w = open<frmBuildVendors>();
             clickVendor(w.get(), QStringLiteral("P40"));
             click(w->cmdEditVendor);
             other.Call(QStringLiteral("sp_Maintenance_MergeVendors"), {QStringLiteral("P40"), QStringLiteral("P10")});
             other.Call(QStringLiteral("sp_Maintenance_DeleteVendor"), {QStringLiteral("P40")});
             ui.expectBox(QStringLiteral("Vendor P40 is no longer on file"));
             click(w->cmdSave);
         }, QStringLiteral("SELECT COUNT(*) FROM VEND WHERE VendorID = 'P40'")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        db.cn().Execute(QStringLiteral("DELETE FROM tbUserLogs"));
        r.run();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(ui.programEnded());
        EXPECT_EQ(count(r.stillThere), 0);
        EXPECT_EQ(logLines(QStringLiteral("Edit")) + logLines(QStringLiteral("Create")), 0);
        // Put the fixture back for the next row.
        db.cn().Execute(QStringLiteral("DELETE FROM BANK"));
        db.cn().Execute(QStringLiteral("DELETE FROM CSTCTR"));
        db.cn().Execute(QStringLiteral("DELETE FROM TERMS"));
        db.cn().Execute(QStringLiteral("DELETE FROM WTAXCODE"));
        db.cn().Execute(QStringLiteral("DELETE FROM VEND"));
        db.cn().Execute(QStringLiteral("DELETE FROM ACCTCODE"));
        db.exec(QString::fromLatin1(kMasterCodeRows));
    }
}

// A table at its last code: a new bank or term says the codes are used up,
// nothing is written, the typed entry stays on the window and the program
// goes on; the payable types' save refuses the same way.
TEST_F(MasterCodes, ANewRecordPastTheLastCodeSaysTheCodesAreUsedUp)
{
    db.exec(QStringLiteral("INSERT INTO BANK (BankId, Description, Acct, Status, CheckNo) VALUES (32767, 'LAST', '1020', 'A', 1);"
                           "INSERT INTO TERMS (TermsID, Terms, NoDays, Status, PDC) VALUES (32767, 'LAST', 1, 'A', 0);"
                           "INSERT INTO APTYPE (Code, Description, Status) VALUES ('32767', 'LAST', 'A');"));
    auto typeInto = [](QLineEdit *box, const QString &text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    };
    {
        auto w = open<frmBuildBank>();
        w->tabAcct->setCurrentIndex(1);
        click(w->cmdOption[1]);
        typeInto(w->txtDescription, QStringLiteral("ONE TOO MANY"));
        typeInto(w->txtGLBank, QStringLiteral("1020"));
        w->chkActive->setFocus();
        QApplication::processEvents();
        ui.expectBox(QStringLiteral("The bank codes are used up: no code is left after 32767. Nothing was saved."));
        click(w->cmdSave);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(w->description(), QStringLiteral("ONE TOO MANY"));
        EXPECT_EQ(w->tabAcct->currentIndex(), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BANK")), 2);
    }
    {
        auto w = open<frmBuildTerms>();
        w->tabAcct->setCurrentIndex(1);
        click(w->cmdOption[1]);
        typeInto(w->txtDescription, QStringLiteral("120 DAYS"));
        typeInto(w->txtDays, QStringLiteral("120"));
        ui.expectBox(QStringLiteral("The terms codes are used up"));
        click(w->cmdSave);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(w->txtDays->text(), QStringLiteral("120"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TERMS")), 2);
    }
    try {
        db.cn().Call(QStringLiteral("sp_Update_PayableType"),
                     {QStringLiteral("NEW"), QStringLiteral("X"), QStringLiteral("A"), QString(), QString(), QString(),
                      QString(), QString()});
        ADD_FAILURE() << "a payable type past 32767 was saved";
    } catch (const orl::AppError &e) {
        EXPECT_EQ(e.number(), orl::server::kCodesUsedUpNumber);
    }
    EXPECT_EQ(logLines(QStringLiteral("Create")), 0);
    EXPECT_FALSE(ui.programEnded());
}

// A stored code or description longer than its box loads whole and is saved
// as it is; the Terms list shows its "Days" column beside the scroll bar.
TEST_F(MasterCodes, LongStoredValuesLoadWholeAndTheTermsListShowsItsDays)
{
    const QString code = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");   // 25, the box takes 20
    const QString name = QString(120, QLatin1Char('D'));                 // 120, the box takes 100
    db.cn().Execute(QStringLiteral("INSERT INTO CSTCTR (CstCtr, Description) VALUES (?, ?)"), {code, name});
    {
        auto w = open<frmBuildCstCtr>();
        ASSERT_TRUE(w->selectCode(code));
        w->tabAcct->setCurrentIndex(1);
        EXPECT_EQ(w->txtCode->text(), code);
        EXPECT_EQ(w->description(), name);
        ui.expectBox(QStringLiteral("Code updated."));
        click(w->cmdSave);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Description FROM CSTCTR WHERE CstCtr = ?"), {code}), name);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CSTCTR")), 3);
        // A new entry is held to the widths again.
        w->tabAcct->setCurrentIndex(1);
        click(w->cmdOption[1]);
        EXPECT_EQ(w->txtCode->maxLength(), 20);
        EXPECT_EQ(w->txtDescription->maxLength(), 100);
    }
    auto t = open<frmBuildTerms>();
    QHeaderView *header = t->lvwList->header();
    EXPECT_LE(header->sectionViewportPosition(2) + header->sectionSize(2), t->lvwList->viewport()->width());
}

} // namespace orltest_test_master_codes
