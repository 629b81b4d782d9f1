// Numbers typed under each regional setting: one reader for boxes and cells
// (the workstation's form first, then the plain one), one writer, and limits
// that refuse with a message instead of ending the program.
#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/module1_tax.h"
#include "core/module1_text.h"
#include "platform/base/NumberText.h"
#include "platform/forms/Input.h"
#include "support/LocaleScope.h"
#include "support/UiDriver.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include "platform/base/AppError.h"

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_number_entry {

using orl::Money;
using orl::NumberStatus;

Money m(const char *plain)
{
    return *Money::parse(QString::fromLatin1(plain));
}

const char *statusName(NumberStatus s)
{
    switch (s) {
    case NumberStatus::Ok: return "Ok";
    case NumberStatus::Empty: return "Empty";
    case NumberStatus::NotANumber: return "NotANumber";
    case NumberStatus::TooLarge: return "TooLarge";
    }
    return "?";
}

TEST(NumberReader, ReadsTheRegionalFormFirstThenThePlainOne)
{
    struct Case {
        const char *locale;
        const char *text;
        NumberStatus status;
        const char *amount;   // the value read, plain
    };
    const Case cases[] = {
        {"fr_FR", "12,50", NumberStatus::Ok, "12.5"},
        {"fr_FR", "-100,0", NumberStatus::Ok, "-100"},
        {"fr_FR", "2,5", NumberStatus::Ok, "2.5"},
        {"fr_FR", "1,000", NumberStatus::Ok, "1"},              // a decimal comma, not a thousand
        {"fr_FR", "1 234,50", NumberStatus::Ok, "1234.5"},      // the blank a person types
        {"fr_FR", "1\u202f234,50", NumberStatus::Ok, "1234.5"},  // the blank the writer writes
        {"fr_FR", "1,234.50", NumberStatus::Ok, "1234.5"},      // the plain form
        {"fr_FR", "12.5", NumberStatus::Ok, "12.5"},
        {"fr_FR", "1.234,5", NumberStatus::NotANumber, "0"},
        {"de_DE", "1.234,50", NumberStatus::Ok, "1234.5"},
        {"de_DE", "12,50", NumberStatus::Ok, "12.5"},
        {"de_DE", "1.000", NumberStatus::Ok, "1000"},           // the workstation's grouping wins
        {"de_DE", "1.5", NumberStatus::Ok, "1.5"},              // no grouping of three: the plain form
        {"en_GB", "1,000", NumberStatus::Ok, "1000"},
        {"en_GB", "12,50", NumberStatus::NotANumber, "0"},
        {"en_US", " 7 ", NumberStatus::Ok, "7"},
        {"en_US", "+.5", NumberStatus::Ok, "0.5"},
        {"en_US", "-1,234.5", NumberStatus::Ok, "-1234.5"},
        {"en_US", "1,23", NumberStatus::NotANumber, "0"},
        {"en_US", "1E5", NumberStatus::NotANumber, "0"},
        {"fr_FR", "1e3", NumberStatus::NotANumber, "0"},
        {"en_US", "1e20", NumberStatus::NotANumber, "0"},
        {"en_US", "$12", NumberStatus::NotANumber, "0"},
        {"en_US", "-", NumberStatus::NotANumber, "0"},
        {"en_US", "   ", NumberStatus::Empty, "0"},
        {"en_US", "12345678901234567", NumberStatus::TooLarge, "0"},   // 17 digits
        {"en_US", "99999999999999999999", NumberStatus::TooLarge, "0"},
        {"en_US", "922337203685478", NumberStatus::TooLarge, "0"},     // just past the money range
        // What one document or line carries, either sign, and a cent past it.
        {"en_US", "999999999999.99", NumberStatus::Ok, "999999999999.99"},
        {"fr_FR", "-999 999 999 999,99", NumberStatus::Ok, "-999999999999.99"},
        {"en_US", "1000000000000", NumberStatus::TooLarge, "0"},
        {"en_US", "-922337203685477.58", NumberStatus::TooLarge, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " \"" + c.text + "\"");
        orltest::LocaleScope locale(c.locale);
        const QString text = QString::fromUtf8(c.text);
        const orl::NumberRead<Money> read = module1::ReadAmount(text);
        EXPECT_STREQ(statusName(read.status), statusName(c.status));
        EXPECT_EQ(read.value, m(c.amount));
        // Every reader of the program reads the same.
        EXPECT_EQ(orl::controls::readNumber(text), read.optional());
        EXPECT_EQ(module1::RegionalAmount(text), read.optional());
        // The general test takes any number, one beyond the money range too
        // (numeric invoice numbers are long).
        EXPECT_EQ(module1::IsNumeric(text), read.ok() || read.status == NumberStatus::TooLarge);
        if (c.status == NumberStatus::TooLarge)
            EXPECT_THROW(module1::Value(text), orl::AppError);
        else
            EXPECT_EQ(module1::Value(text), read.value);
    }
}

TEST(NumberReader, RatesAndWholeNumbersReadAsTypedAndWriteBackTheSame)
{
    for (const char *name : {"en_US", "en_GB", "fr_FR", "de_DE"}) {
        SCOPED_TRACE(name);
        orltest::LocaleScope locale(name);
        const bool comma = module1::Regional().decimalPoint() == QStringLiteral(",");
        // What the writers write reads back as it was.
        for (const char *plain : {"0", "2", "1.5", "12.25", "-100", "1000", "0.000001"}) {
            const orl::Rate r = *orl::Rate::parse(QString::fromLatin1(plain));
            const QString shown = module1::GeneralNumber(r);
            EXPECT_EQ(shown.contains(u','), comma && QByteArray(plain).contains('.')) << plain;
            EXPECT_EQ(module1::ReadRate(shown).optional(), std::optional<orl::Rate>(r)) << plain;
            EXPECT_EQ(module1::NumericValue(module1::GeneralNumber(r.toDouble())), std::optional<double>(r.toDouble()));
        }
        for (const char *plain : {"0", "-0.5", "1234.5", "-1234567.89", "999999999999.99"}) {
            const QString shown = module1::FormatAmount(m(plain));
            EXPECT_EQ(module1::ReadAmount(shown).optional(), std::optional<Money>(m(plain))) << plain;
        }
        // A figure computed over many documents reads back over the whole
        // money range, where a typed amount is refused.
        for (const char *plain : {"1000000000000", "-922337203685477.58", "922337203685477.57"}) {
            const QString shown = module1::FormatAmount(m(plain));
            EXPECT_EQ(module1::ReadFigure(shown).optional(), std::optional<Money>(m(plain))) << plain;
            EXPECT_EQ(module1::FigureValue(shown), m(plain)) << plain;
            EXPECT_EQ(module1::ReadAmount(shown).status, NumberStatus::TooLarge) << plain;
        }
        // Computed cells keep their four decimals in the workstation's form.
        for (const char *plain : {"1000.5", "-0.1234", "12"}) {
            const QString shown = module1::GeneralNumber(m(plain));
            EXPECT_EQ(shown.contains(u','), comma && QByteArray(plain).contains('.')) << plain;
            EXPECT_EQ(module1::ReadAmount(shown).optional(), std::optional<Money>(m(plain))) << plain;
        }
        // No exponent in what is written either: the readers would refuse it.
        EXPECT_EQ(module1::GeneralNumber(1e20), QStringLiteral("100000000000000000000"));
        EXPECT_EQ(module1::ReadRate(QStringLiteral("1e20")).status, NumberStatus::NotANumber);
        EXPECT_EQ(module1::ReadRate(QStringLiteral("99999999999999999999")).status, NumberStatus::TooLarge);
        EXPECT_EQ(module1::ReadRate(QStringLiteral("0.1234567")).status, NumberStatus::NotANumber);
    }
    struct Whole { const char *locale, *text; NumberStatus status; qint64 value; };
    const Whole wholes[] = {
        {"fr_FR", "1,000", NumberStatus::Ok, 1},          // one day, not a thousand
        {"en_US", "1,000", NumberStatus::Ok, 1000},
        {"fr_FR", "2,5", NumberStatus::NotANumber, 0},
        {"en_US", "32767", NumberStatus::Ok, 32767},
        {"en_US", "32768", NumberStatus::TooLarge, 0},
        {"en_US", "-32769", NumberStatus::TooLarge, 0},
        {"en_US", "99999999999999999999", NumberStatus::TooLarge, 0},
        {"en_US", "1E5", NumberStatus::NotANumber, 0},
    };
    for (const Whole &w : wholes) {
        SCOPED_TRACE(std::string(w.locale) + " " + w.text);
        orltest::LocaleScope locale(w.locale);
        const orl::NumberRead<qint64> read = module1::ReadWhole(QString::fromLatin1(w.text), -32768, 32767);
        EXPECT_STREQ(statusName(read.status), statusName(w.status));
        EXPECT_EQ(read.value, w.value);
    }
}

TEST(NumberLimits, TaxSplitsAndTotalsSayWhyInsteadOfFailing)
{
    struct Case { const char *amount, *vat, *withholding; bool refused; const char *message; };
    const Case cases[] = {
        {"1000", "-1", "0", true, "-100 %"},           // the one rate that divides by zero
        {"1000", "-0.5", "0", false, ""},              // other negative rates are splits
        {"1000", "-1.5", "0.02", false, ""},
        {"1000", "0.12", "0.02", false, ""},
        {"900000000000000", "-0.999999", "0", true, "The amount is too large."},
        {"900000000000000", "0.12", "0", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " at " + c.vat);
        const orl::Rate vat = *orl::Rate::parse(QString::fromLatin1(c.vat));
        const orl::Rate withholding = *orl::Rate::parse(QString::fromLatin1(c.withholding));
        const QString why = module1::InvoiceSplitRefusal(m(c.amount), vat, withholding);
        EXPECT_EQ(!why.isEmpty(), c.refused) << why.toStdString();
        EXPECT_TRUE(why.contains(QString::fromLatin1(c.message))) << why.toStdString();
        if (!c.refused) {
            Money taxable, v, w;
            EXPECT_NO_THROW(module1::ComputeInvoiceAmount(m(c.amount), vat, withholding, true, taxable, v, w));
        }
    }
    // Rates as the cells' doubles: -100 % and a rate beyond the rates' range.
    EXPECT_TRUE(module1::InvoiceSplitRefusal(m("1000"), -1.0, 0.0).contains(QStringLiteral("-100 %")));
    EXPECT_EQ(module1::InvoiceSplitRefusal(m("1000"), 1e18, 0.0), orl::numberTooLargeMessage());
    EXPECT_EQ(module1::InvoiceSplitRefusal(m("1000"), 0.125, 0.01), QString());
    EXPECT_FALSE(module1::VatRateRefusal(orl::Rate::fromInt(-1)).isEmpty());
    EXPECT_TRUE(module1::VatRateRefusal(*orl::Rate::parse(QStringLiteral("-0.05"))).isEmpty());
    // Two amounts each in range whose total is not.
    const Money half = m("500000000000000");
    EXPECT_EQ(half.plus(half), std::nullopt);
    EXPECT_EQ((-half).minus(half), std::nullopt);
    EXPECT_EQ(half.plus(-half), std::optional<Money>(Money()));
}

TEST(CellDates, AMonthFirstDateIsNotGuessedUnderADayFirstSetting)
{
    struct Case { const char *locale, *text; QDate day; };
    const Case cases[] = {
        {"en_GB", "3/13/2026", QDate()},              // no 13th month, and no guess
        {"en_GB", "13/3/2026", QDate(2026, 3, 13)},
        {"fr_FR", "12/31/2026", QDate()},
        {"en_US", "3/13/2026", QDate(2026, 3, 13)},
        {"en_GB", "2026-03-13", QDate(2026, 3, 13)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.text);
        orltest::LocaleScope locale(c.locale);
        EXPECT_EQ(orl::controls::readDate(QString::fromLatin1(c.text)), c.day);
    }
}

// The grid as the entry forms embed it, with a number column, typed into by keys.
class NumberCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        orl::forms::setBackend(&ui);
        host = std::make_unique<QWidget>();
        auto *lay = new QVBoxLayout(host.get());
        txtOther = new QLineEdit(host.get());
        grid = new ctlGrid(host.get());
        lay->addWidget(txtOther);
        lay->addWidget(grid);
        host->resize(700, 300);
        grid->setCols(3);
        grid->setRows(2);
        grid->SetText(0, 1, QStringLiteral("Amount"));
        grid->SetText(0, 2, QStringLiteral("Note"));
        grid->SetColWidth(1, 2500);
        grid->SetColWidth(2, 2500);
        grid->SetColumnFilter(1, ctlGrid::FilterNumber);
        QObject::connect(grid, &ctlGrid::ValidateEntry, [this](bool &) { ++validated; });
        host->show();
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    }
    void TearDown() override
    {
        host.reset();
        orl::forms::setBackend(nullptr);
    }

    orltest::UiDriver ui;
    std::unique_ptr<QWidget> host;
    QLineEdit *txtOther = nullptr;
    ctlGrid *grid = nullptr;
    int validated = 0;
};

TEST_F(NumberCells, TypedAmountsAreStoredAndShownInTheWorkstationsForm)
{
    struct Case {
        const char *locale;
        const char *typed;      // key by key
        const char *amount;     // what the cell reads back as; nullptr: refused
        const char *message;    // the refusal's message
    };
    const Case cases[] = {
        {"fr_FR", "12,50", "12.5", nullptr},
        {"fr_FR", "-100,0", "-100", nullptr},
        {"fr_FR", "2,5", "2.5", nullptr},
        {"fr_FR", "1,000", "1", nullptr},
        {"fr_FR", "1 234,5", "1234.5", nullptr},
        {"fr_FR", "1234.5", "1234.5", nullptr},
        {"de_DE", "1.234,50", "1234.5", nullptr},
        {"de_DE", "12,50", "12.5", nullptr},
        {"de_DE", "2,5", "2.5", nullptr},
        {"en_GB", "1,000", "1000", nullptr},
        {"en_GB", "12,50", nullptr, "Invalid number."},
        {"fr_FR", "1e3", nullptr, "Invalid number."},           // not 13
        {"en_US", "1E5", nullptr, "Invalid number."},
        {"en_US", "1e20", nullptr, "Invalid number."},
        {"fr_FR", "12345678901234567", nullptr, "The amount is too large."},
        {"en_US", "99999999999999999999", nullptr, "The amount is too large."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        orltest::LocaleScope locale(c.locale);
        grid->SetText(1, 1, QString());
        grid->setRow(1);
        grid->setCol(1);
        grid->ShowEntry();
        QTest::qWait(10);
        grid->setTextEntry(QString());
        const int validatedBefore = validated;
        QTest::keyClicks(grid->txtEntry(), QString::fromUtf8(c.typed));
        ASSERT_EQ(grid->TextEntry(), QString::fromUtf8(c.typed));   // nothing dropped on the way
        // Enter, then a click elsewhere: a refusal shows its message at each.
        if (c.message)
            ui.expectBox(QString::fromLatin1(c.message)).expectBox(QString::fromLatin1(c.message));
        QTest::keyClick(grid->txtEntry(), Qt::Key_Return);
        QTest::qWait(20);
        QTest::mouseClick(txtOther, Qt::LeftButton);
        QTest::qWait(20);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        if (c.amount) {
            EXPECT_EQ(grid->GetText(1, 1), module1::FormatAmount(m(c.amount)));
            EXPECT_EQ(module1::Value(grid->GetText(1, 1)), m(c.amount));
            EXPECT_EQ(validated, validatedBefore + 1);
        } else {
            // Refused: the cell is untouched, the typed text still in the box,
            // the host never asked to read a number beyond the range.
            EXPECT_EQ(grid->GetText(1, 1), QString());
            EXPECT_EQ(grid->TextEntry(), QString::fromUtf8(c.typed));
            EXPECT_TRUE(grid->txtEntry()->hasFocus());
            if (QByteArray(c.message).contains("large")) {
                EXPECT_EQ(validated, validatedBefore);
            }
            // The person corrects it: the box takes a number again, with no
            // further box (the driver fails on an unexpected one).
            grid->setTextEntry(QStringLiteral("5"));
            QTest::mouseClick(txtOther, Qt::LeftButton);
            QTest::qWait(20);
            EXPECT_EQ(module1::Value(grid->GetText(1, 1)), m("5"));
        }
        EXPECT_FALSE(ui.programEnded());
    }
}

TEST_F(NumberCells, DatesAreTypedWithTheWorkstationsSeparators)
{
    grid->SetColumnFilter(2, ctlGrid::FilterDate);
    struct Case { const char *locale, *typed; QDate day; };
    const Case cases[] = {
        {"de_DE", "13.03.2026", QDate(2026, 3, 13)},
        {"en_GB", "13/3/2026", QDate(2026, 3, 13)},
        {"en_US", "3/13/2026", QDate(2026, 3, 13)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        orltest::LocaleScope locale(c.locale);
        grid->SetText(1, 2, QString());
        grid->setRow(1);
        grid->setCol(2);
        grid->ShowEntry();
        QTest::qWait(10);
        grid->setTextEntry(QString());
        QTest::keyClicks(grid->txtEntry(), QString::fromLatin1(c.typed));
        EXPECT_EQ(grid->TextEntry(), QString::fromLatin1(c.typed));
        QTest::keyClick(grid->txtEntry(), Qt::Key_Return);
        QTest::qWait(20);
        QTest::mouseClick(txtOther, Qt::LeftButton);
        QTest::qWait(20);
        EXPECT_EQ(orl::controls::readDate(grid->GetText(1, 2)), c.day) << grid->GetText(1, 2).toStdString();
    }
}

} // namespace orltest_test_number_entry
