// The small report dialogs are wide enough for their title bars to show the
// title whole, also after a dialog retitles itself.
#include "reports/frmRepDate.h"
#include "reports/frmRepVend.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectDateBank.h"
#include "reports/frmSelectDateEntity.h"
#include "reports/frmSelectDateMisc.h"
#include "reports/frmSelectDateRangeBank.h"
#include "reports/frmSelectDateVend.h"
#include "reports/frmSelectDateWType.h"
#include "reports/frmSelectPeriod.h"
#include "reports/frmSelectPeriodAccount.h"
#include "reports/frmSelectPeriodAccountCstCtr.h"
#include "reports/frmSelectPeriodBank.h"
#include "reports/frmSelectPeriodRange.h"
#include "reports/frmSelectPeriodRangeType.h"
#include "reports/frmSelectRange.h"
#include "reports/frmSelectReportDate.h"
#include "reports/frmSelectWTPeriod.h"
#include "reports/frmSelectYear.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_dialog_titles {

// A title bar shows the caption in a bold font beside the window's icon and
// its three buttons (about 28 pixels each) and the frame's margins.
int titleNeeds(const QString &title)
{
    QFont f = QApplication::font();
    f.setBold(true);
    return QFontMetrics(f).horizontalAdvance(title) + 24 + 3 * 28 + 16;
}

template <class Dialog>
void expectTitleFits(const char *name)
{
    Dialog d;
    d.show();
    d.adjustSize();
    QApplication::processEvents();
    EXPECT_FALSE(d.windowTitle().isEmpty()) << name;
    EXPECT_GE(d.width(), titleNeeds(d.windowTitle())) << name << " \"" << d.windowTitle().toStdString() << '"';
    // A dialog that retitles itself for a report stays wide enough.
    d.setWindowTitle(QStringLiteral("Comparison Period Range of the Year"));
    d.adjustSize();
    QApplication::processEvents();
    EXPECT_GE(d.width(), titleNeeds(d.windowTitle())) << name << " retitled";
}

TEST(DialogTitles, EverySmallReportDialogShowsItsWholeTitle)
{
    orltest::TestDb db{true};
#define ORL_TITLE(T) expectTitleFits<T>(#T)
    ORL_TITLE(frmRepDate);
    ORL_TITLE(frmRepVend);
    ORL_TITLE(frmSelectDate);
    ORL_TITLE(frmSelectDateBank);
    ORL_TITLE(frmSelectDateEntity);
    ORL_TITLE(frmSelectDateMisc);
    ORL_TITLE(frmSelectDateRangeBank);
    ORL_TITLE(frmSelectDateVend);
    ORL_TITLE(frmSelectDateWType);
    ORL_TITLE(frmSelectPeriod);
    ORL_TITLE(frmSelectPeriodAccount);
    ORL_TITLE(frmSelectPeriodAccountCstCtr);
    ORL_TITLE(frmSelectPeriodBank);
    ORL_TITLE(frmSelectPeriodRange);
    ORL_TITLE(frmSelectPeriodRangeType);
    ORL_TITLE(frmSelectRange);
    ORL_TITLE(frmSelectReportDate);
    ORL_TITLE(frmSelectWTPeriod);
    ORL_TITLE(frmSelectYear);
#undef ORL_TITLE
}

} // namespace orltest_test_dialog_titles
