// Every grid of the hospital's windows, on the demo books, against every way
// a person leaves a cell: what was typed is the cell's value. The windows are
// found in the sources, so a window given a grid fails here until it has its
// row.
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "hospital/frmBuildPayroll.h"
#include "hospital/frmPFVDetail.h"
#include "hospital/frmPFVEntry.h"
#include "platform/db/Connection.h"
#include "support/GridEntry.h"
#include "support/GridWays.h"
#include "support/Keys.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace orltest_hospital_grid_ways {

void keyIn(QLineEdit *box, const char *text)
{
    orltest::typeInto(box, QString::fromLatin1(text));
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
}

// A window of the table: how it opens ready for typing, as its own tests
// open it, the grids no one types into, and how a grid's row is made ready.
struct WindowRow {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> open;
    QStringList display;
    QMap<QString, orltest::GridPlan> plans;
};

const std::vector<WindowRow> &windows()
{
    static const std::vector<WindowRow> rows = {
        {"frmBuildPayroll",
         [] { return std::unique_ptr<QWidget>(orltest::openActive<frmBuildPayroll>()); },
         {},
         // A cost center on file that no department is linked to yet.
         {{QStringLiteral("grdPDcode"), orltest::GridPlan{QStringLiteral("RAD"), 1, {}}}}},
        {"frmPFVEntry",
         [] {
             auto w = std::make_unique<frmPFVEntry>();
             w->Form_Load();
             w->resize(1000, 600);
             w->show();
             QApplication::processEvents();
             keyIn(w->txtVoucherNum, "new");
             keyIn(w->txtDoctorID, "1001");
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {},
         // A line is written only with an amount; the save clears the
         // window for the next voucher.
         {{QStringLiteral("grdEntry"), orltest::GridPlan{QString(), 1,
                                                        [](ctlGrid *g) {
                                                            if (g->GetText(1, frmPFVEntry::gcAmount).isEmpty())
                                                                orltest::typeInCell(g, 1, frmPFVEntry::gcAmount,
                                                                                    QStringLiteral("1000"));
                                                        },
                                                        [](const QString &kept) {
               orl::db::Recordset rs = module1::Connection->Open(
                   QStringLiteral("SELECT COUNT(*) FROM PFVoucherDetails WHERE Company = ?"), {kept});
               return !rs.eof() && rs.Fields(0).toString() != u"0";
           }}}}},
        {"frmPFVDetail",
         [] {
             auto w = std::make_unique<frmPFVDetail>();
             w->Form_Load();
             w->resize(1000, 600);
             w->show();
             QApplication::processEvents();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {},
         {}},
    };
    return rows;
}

class HospitalGridWays : public ::testing::TestWithParam<size_t> {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("E1002");
        module1::UserAccess = &access;
    }
    void TearDown() override { module1::UserAccess = nullptr; }
    orltest::TestDb db{true};
    orltest::UiDriver ui;
    clsUserAccess access;
};

TEST_P(HospitalGridWays, EveryWayOutOfACellKeepsWhatWasTyped)
{
    const WindowRow &row = windows()[GetParam()];
    SCOPED_TRACE(row.name);
    std::unique_ptr<QWidget> w = row.open();
    ASSERT_EQ(w->objectName(), QString::fromLatin1(row.name));
    orltest::expectEveryWayKeepsWhatWasTypedWith(w.get(), row.display, row.plans);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// The windows that close on Esc with their typed work and no question, by
// design.
const char *closesWithoutAQuestion(const char *name)
{
    static const QMap<QString, const char *> reasons = {
        {QStringLiteral("frmBuildPayroll"), "its Close, which Esc is, drops what was not saved and asks nothing"},
    };
    return reasons.value(QString::fromLatin1(name), nullptr);
}

// Work typed into a grid is not dropped by Esc, the close box or Alt+F4
// without a question.
TEST_P(HospitalGridWays, AQuestionComesBeforeTypedWorkGoes)
{
    const WindowRow &row = windows()[GetParam()];
    SCOPED_TRACE(row.name);
    if (const char *why = closesWithoutAQuestion(row.name))
        GTEST_SKIP() << row.name << ": " << why;
    std::unique_ptr<QWidget> w = row.open();
    orltest::expectAQuestionBeforeTypedWorkGoes(w.get(), row.display, row.plans);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

ORL_WINDOW_ROWS(HospitalGridWays);

// Every hospital window that holds a grid has its row above.
TEST(HospitalGridWaysTable, NamesEveryHospitalWindowHoldingAGrid)
{
    orltest::expectEveryWindowHoldingAGridNamed(windows(), {QStringLiteral("hospital")});
}

} // namespace orltest_hospital_grid_ways
