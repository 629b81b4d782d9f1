// The withholding-tax code, payable type and ATC lookups as the voucher forms
// will call them: one table of typed texts against what happens (taken at
// once, a listing, "Item does not exists."); the account a tax code posts to;
// and the command filled by parameter name that saves a tax code.
#include "controls/frmSearch.h"
#include "controls/frmSearchWTax.h"
#include "core/Command.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_text.h"
#include "platform/base/AppError.h"
#include "records/clsAPType.h"
#include "records/clsATC.h"
#include "records/clsTaxCode.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QPushButton>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_payables_lookups {


const char *const kPayablesLookupRows = R"SQL(
INSERT INTO APTYPE (Code, Description, Status) VALUES
  ('1', 'TRADE - MEDICINES', 'A'),
  ('2', 'TRADE - SUPPLIES', 'A'),
  ('3', 'TRAVEL', 'I'),
  ('12', 'UTILITIES', 'A'),
  ('5', 'O''HARA SERVICES', 'A'),
  ('6', NULL, 'A');
INSERT INTO ACCTCODE (Code, Description) VALUES ('2105', 'Withholding Tax Payable - Expanded'),
  ('2106', 'Withholding Tax Payable - Other');
INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES
  ('WI 150', 'Professional fees low', 5, '2105'),
  ('WI 151', 'Professional fees high', 10, NULL),
  ('WC 158', NULL, NULL, ''),
  ('WX''01', 'Quoted code', 3, '2106');
INSERT INTO tbATC (ATC, Description, Status) VALUES
  ('WI010', 'PROFESSIONAL FEES', 'A'),
  ('WI011', 'PROFESSIONAL FEES ABOVE', 'I'),
  ('WC010', 'RENTALS', 'I'),
  ('DUP', 'DUPLICATE ONE', 'A'),
  ('DUP', 'DUPLICATE TWO', 'A'),
  ('W''Q', 'Q''UOTED', 'A');
)SQL";


class PayablesLookups : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::WTax = QStringLiteral("2100");
        db.exec(QString::fromLatin1(kPayablesLookupRows));
        setMultipleTaxCodes(false);
    }
    void setMultipleTaxCodes(bool on)
    {
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = 'EnableMultipleTaxCodes'"));
        db.cn().Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('EnableMultipleTaxCodes', ?)"),
                        {on ? QStringLiteral("Y") : QStringLiteral("N")});
        module1::Parameters().LoadParameters(module1::Client);
    }

    orltest::TestDb db;
    orltest::UiDriver ui;
};


// The codes a listing shows, and the pick of one of them (or none).
QStringList listedCodes(SearchListing *s, int codeColumn)
{
    QTest::qWait(10);
    QStringList codes;
    for (int r = 1; r < s->gridRows(); ++r)
        codes << s->cell(r, codeColumn);
    return codes;
}

void pick(SearchListing *s, int codeColumn, const QString &code)
{
    if (code.isEmpty()) {
        s->cmdCancel->click();
        return;
    }
    for (int r = 1; r < s->gridRows(); ++r)
        if (s->cell(r, codeColumn) == code)
            s->setCurrentRow(r);
    s->cmdSelect->click();
}


TEST_F(PayablesLookups, TypedTextsAgainstOutcomesForTheThreeLookups)
{
    enum Kind { Tax, Type, Atc };
    struct Case {
        Kind kind;
        const char *typed;
        const char *listed;   // nullptr: no listing; "|"-separated codes in the listing's order
        const char *picked;   // the row taken in the listing, "" to close it without one
        const char *code;     // the code settled, nullptr when Validate gives false
        bool missing;         // "Item does not exists." was shown
    };
    const Case cases[] = {
        {Tax, "WI 150", nullptr, "", "WI 150", false},
        {Tax, "wi 151", nullptr, "", "WI 151", false},             // the code as stored
        {Tax, "15", "WC 158|WI 151|WI 150", "WI 150", "WI 150", false},   // part of codes, by description
        {Tax, "WX'01", nullptr, "", "WX'01", false},
        {Tax, "", "WC 158|WI 151|WI 150|WX'01", "", nullptr, false},
        {Tax, "ZZ", nullptr, "", nullptr, true},
        {Type, "12", nullptr, "", "12", false},
        {Type, "TRADE", "1|2", "2", "2", false},                     // a description's beginning
        {Type, "1", nullptr, "", "1", false},                        // a number is a code first
        {Type, "TRAV", "", "", nullptr, false},                      // only an inactive type begins so
        {Type, "O'HARA", "5", "5", "5", false},
        {Type, "99", nullptr, "", nullptr, true},
        {Atc, "WI011", nullptr, "", "WI011", false},                 // an inactive code by its code
        {Atc, "PROF", "WI010", "WI010", "WI010", false},
        {Atc, "RENT", "", "", nullptr, false},
        {Atc, "DUP", "DUP|DUP", "", nullptr, false},                 // two rows under one code are no match
        {Atc, "Q'U", "W'Q", "W'Q", "W'Q", false},
        {Atc, "NOPE", nullptr, "", nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind == Tax ? "tax " : c.kind == Type ? "type " : "atc ") + c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        const int codeColumn = c.kind == Tax ? 1 : 2;
        if (c.listed) {
            const QString caption = c.kind == Tax    ? QStringLiteral("WITHHOLDING Tax CODES")
                                    : c.kind == Type ? QStringLiteral("Payable Types")
                                                     : QStringLiteral("ATC");
            ui.expectModal(c.kind == Tax ? QStringLiteral("frmSearchWTax") : QStringLiteral("frmSearch"),
                           [&, caption](QDialog *d) {
                               auto *s = static_cast<SearchListing *>(d);
                               EXPECT_EQ(s->SearchCaption, caption);
                               EXPECT_EQ(s->Criteria, typed);
                               const QString listed = QString::fromUtf8(c.listed);
                               EXPECT_EQ(listedCodes(s, codeColumn).join(u'|'), listed);
                               pick(s, codeColumn, QString::fromUtf8(c.picked));
                           });
        }
        if (c.missing)
            ui.expectBox(QStringLiteral("Item does not exists."));
        const std::size_t boxesBefore = ui.boxes().size();
        bool ok = false;
        QString code;
        if (c.kind == Tax) {
            clsTaxCode t;
            ok = t.Validate(typed);
            code = t.TaxCode;
            EXPECT_FALSE(t.Found);   // Validate leaves Found alone
        } else if (c.kind == Type) {
            clsAPType t;
            ok = t.Validate(typed);
            code = t.Code;
            EXPECT_FALSE(t.Found);
        } else {
            clsATC t;
            ok = t.Validate(typed);
            code = t.Code;
            EXPECT_FALSE(t.Found);
        }
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(ok, c.code != nullptr);
        EXPECT_EQ(code, c.code ? QString::fromUtf8(c.code) : QString());
        EXPECT_EQ(ui.boxes().size() - boxesBefore, c.missing ? 1u : 0u);
    }
}

TEST_F(PayablesLookups, ATextThatIsNoNumberAsksForPayableTypeZero)
{
    clsAPType type;
    ui.expectBox(QStringLiteral("Item does not exists."));
    EXPECT_FALSE(type.Validate(QStringLiteral("XYZ")));
    db.exec(QStringLiteral("INSERT INTO APTYPE (Code, Description, Status) VALUES ('0', 'NONE', 'A');"));
    EXPECT_TRUE(type.Validate(QStringLiteral("XYZ")));
    EXPECT_EQ(type.Code, QStringLiteral("0"));
    type.Search(QStringLiteral("TRADE"));
    EXPECT_TRUE(type.Found);
    EXPECT_EQ(type.Description, QStringLiteral("NONE"));
    // A miss sets Found and changes nothing else.
    type.Search(QStringLiteral("77"));
    EXPECT_FALSE(type.Found);
    EXPECT_EQ(type.Code, QStringLiteral("0"));
    type.Search(QStringLiteral("6"));
    EXPECT_TRUE(type.Found);
    EXPECT_EQ(type.Description, QString());   // a null description reads as empty
    EXPECT_TRUE(ui.done());
}

TEST_F(PayablesLookups, TaxCodeRatesAndAccountsWithAndWithoutAccountsOfTheirOwn)
{
    struct Case {
        const char *code;
        bool multiple;
        const char *gl;
        double rate;
        const char *description;
    };
    const Case cases[] = {
        {"WI 150", false, "2100", 5, "Professional fees low"},   // the default account, whatever the row holds
        {"WI 150", true, "2105", 5, "Professional fees low"},
        {"WI 151", true, "2100", 10, "Professional fees high"},  // a null account: the default
        {"WC 158", true, "2100", 0, ""},                         // null rate and description, empty account
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.multiple ? " with own accounts" : ""));
        setMultipleTaxCodes(c.multiple);
        clsTaxCode viaSearch;
        viaSearch.Search(QString::fromLatin1(c.code));
        clsTaxCode viaValidate;
        ASSERT_TRUE(viaValidate.Validate(QString::fromLatin1(c.code)));
        EXPECT_TRUE(viaSearch.Found);
        for (const clsTaxCode *t : {&viaSearch, &viaValidate}) {
            EXPECT_EQ(t->GLCode, QString::fromLatin1(c.gl));
            EXPECT_DOUBLE_EQ(t->TaxPercent, c.rate);
            EXPECT_EQ(t->Description, QString::fromLatin1(c.description));
        }
        EXPECT_EQ(module1::GetGLCodeByTaxCode(QString::fromLatin1(c.code)), QString::fromLatin1(c.gl));
    }
    // A code not on file posts to the default account; a miss keeps what the record held.
    EXPECT_EQ(module1::GetGLCodeByTaxCode(QStringLiteral("NOPE")), QStringLiteral("2100"));
    clsTaxCode t;
    t.Search(QStringLiteral("WI 150"));
    t.Search(QStringLiteral("NOPE"));
    EXPECT_FALSE(t.Found);
    EXPECT_EQ(t.TaxCode, QStringLiteral("WI 150"));
    EXPECT_EQ(t.GLCode, QStringLiteral("2105"));
    setMultipleTaxCodes(false);
}

TEST_F(PayablesLookups, TheTaxCodeCommandIsFilledByNameAndCheckedAgainstItsSizes)
{
    // Names in any case, in any order; the rate and the account keep their defaults.
    module1::Command c = module1::NamedCommand(
        QStringLiteral("sp_Update_TaxAcctCode"),
        {{QStringLiteral("@description"), QStringLiteral("Rentals")}, {QStringLiteral("@TaxCode"), QStringLiteral("WI 900")}});
    ASSERT_EQ(c.values.size(), 4);
    EXPECT_EQ(c.values[0].toString(), QStringLiteral("WI 900"));
    EXPECT_EQ(c.values[1].toString(), QStringLiteral("Rentals"));
    EXPECT_DOUBLE_EQ(c.values[2].toDouble(), 0.0);
    EXPECT_EQ(c.values[3].toString(), QString());
    c.Execute();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TaxDesc || '/' || GLCode FROM WTAXCODE WHERE TaxCode = 'WI 900'")),
              QStringLiteral("Rentals/"));
    // A rate stored as a number (the text form of a REAL differs between databases).
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM WTAXCODE WHERE TaxCode = 'WI 900' AND TaxPercent = 0")),
              QStringLiteral("1"));

    struct Refused {
        const char *name;
        QVariant value;
        qint32 number;
    };
    const Refused refused[] = {
        {"@TAXCODE", QStringLiteral("WI 9000000"), 0},          // ten characters fit
        {"@TAXCODE", QStringLiteral("WI 90000000"), 8152},      // eleven do not
        {"@TAXPERCENT", QStringLiteral("abc"), 8114},
        {"@RATE", 2.0, 3265},                                  // a name the procedure does not declare
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.name);
        try {
            module1::NamedCommand(QStringLiteral("sp_Update_TaxAcctCode"), {{QString::fromLatin1(r.name), r.value}});
            EXPECT_EQ(r.number, 0);
        } catch (const orl::AppError &e) {
            EXPECT_EQ(e.number(), r.number);
        }
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM WTAXCODE")), QStringLiteral("5"));
}

// Rates and days are read and written in the workstation's form, the plain
// form also read: what is written reads back as the same number everywhere.
TEST(PayablesNumbers, RatesAndDaysReadBackTheSameUnderEveryLocale)
{
    const QLocale saved;
    struct Case {
        const char *locale;
        const char *text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"en_US", " 7 ", 7.0},          {"en_US", "-2", -2.0},         {"en_US", "1,234.5", 1234.5},
        {"en_US", "1.5", 1.5},          {"en_US", "1,5", std::nullopt}, {"en_US", "abc", std::nullopt},
        {"en_US", "   ", std::nullopt}, {"en_US", "", std::nullopt},    {"en_GB", "12.25", 12.25},
        {"en_GB", "1,000", 1000.0},     {"fr_FR", "1,5", 1.5},         {"fr_FR", "2,5", 2.5},
        {"fr_FR", "12,34", 12.34},      {"fr_FR", "1,000", 1.0},       {"fr_FR", "1.5", 1.5},
        {"fr_FR", "-100,0", -100.0},    {"fr_FR", "abc", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.text);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(module1::NumericValue(QString::fromLatin1(c.text)), c.value);
    }
    for (const char *name : {"en_US", "en_GB", "fr_FR"}) {
        SCOPED_TRACE(name);
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        for (double v : {0.0, 2.0, 1.5, 12.25, 100.0, 1000.0})
            EXPECT_EQ(module1::NumericValue(module1::GeneralNumber(v)), std::optional<double>(v));
        EXPECT_EQ(module1::GeneralNumber(1.5),
                  QString::fromLatin1(name) == QStringLiteral("fr_FR") ? QStringLiteral("1,5") : QStringLiteral("1.5"));
    }
    QLocale::setDefault(saved);
}

} // namespace orltest_test_payables_lookups
