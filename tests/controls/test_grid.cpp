#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/module1_text.h"
#include "platform/base/AppError.h"
#include "platform/forms/Input.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_grid {


// A host window as the voucher forms have it: the grid between a field that
// makes the entry validate and a Cancel button that does not.
class GridHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        orl::forms::setBackend(&ui);
        host = std::make_unique<QWidget>();
        auto *lay = new QVBoxLayout(host.get());
        txtOther = new QLineEdit(host.get());
        txtOther->setObjectName(QStringLiteral("txtOther"));
        grid = new ctlGrid(host.get());
        cmdCancel = new QPushButton(QStringLiteral("Cancel"), host.get());
        orl::forms::setCausesValidation(cmdCancel, false);
        lay->addWidget(txtOther);
        lay->addWidget(grid);
        lay->addWidget(cmdCancel);
        host->resize(900, 400);

        // Code, Dept., Description, Amount, a hidden flag.
        grid->setCols(6);
        grid->setRows(2);
        grid->RemoveRow(1);
        const char *captions[] = {"", "Code", "Dept.", "Description", "Amount", ""};
        for (int c = 1; c < 6; ++c)
            grid->SetText(0, qint16(c), QString::fromLatin1(captions[c]));
        const int widths[] = {250, 1300, 1000, 3000, 1500, 0};
        for (int c = 0; c < 6; ++c)
            grid->SetColWidth(qint16(c), qint16(widths[c]));
        grid->SetColumnFilter(1, ctlGrid::FilterUpperCase);
        grid->SetColumnFilter(2, ctlGrid::FilterUpperCase);
        grid->SetColumnFilter(4, ctlGrid::FilterNumber);
        grid->SetColumnLock(3, true);
        grid->SetColumnLock(5, true);
        grid->SetColumnBrowse(1, true);
        grid->ValidateBlank(2, true);

        QObject::connect(grid, &ctlGrid::ValidateEntry, [this](bool &cancel) {
            validated << QStringLiteral("%1,%2:%3").arg(grid->Row()).arg(grid->Col()).arg(grid->TextEntry());
            if (grid->TextEntry() == QStringLiteral("BAD"))
                cancel = true;
            if (onValidate)
                onValidate(cancel);
        });
        QObject::connect(grid, &ctlGrid::AfterValidate, [this] { ++afterValidate; });
        QObject::connect(grid, &ctlGrid::EnterCell, [this](bool &cancel) {
            ++enterCell;
            if (refuseCell)
                cancel = refuseCell(grid->Row(), grid->Col());
        });
        QObject::connect(grid, &ctlGrid::FocusEntry, [this] { ++focusEntry; });
        QObject::connect(grid, &ctlGrid::Browse, [this] {
            ++browse;
            grid->SetText(grid->Row(), grid->Col(), QStringLiteral("FROMBROWSE"));
        });

        host->show();
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    }

    void TearDown() override
    {
        host.reset();
        orl::forms::setBackend(nullptr);
    }

    void settle() { QTest::qWait(20); }

    void clickCell(int row, int col)
    {
        QTableView *t = grid->grdGrid();
        const QRect r = t->visualRect(t->model()->index(row - 1, col - 1));
        QPoint p = r.isValid() ? r.center()
                               : QPoint(t->columnViewportPosition(col - 1) + t->columnWidth(col - 1) / 2,
                                        t->rowViewportPosition(row - 1) + t->rowHeight(row - 1) / 2);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
        settle();
    }

    // Opens the box on a cell the way a person does: a first click on the grid.
    void openOn(int row, int col)
    {
        clickCell(row, col);
        ASSERT_TRUE(grid->entryVisible()) << row << "," << col;
        ASSERT_TRUE(grid->txtEntry()->hasFocus());
    }

    void typeAndEnter(const QString &text)
    {
        QTest::keyClicks(grid->txtEntry(), text);
        QTest::keyClick(grid->txtEntry(), Qt::Key_Return);
        settle();
    }

    orltest::UiDriver ui;
    std::unique_ptr<QWidget> host;
    QLineEdit *txtOther = nullptr;
    QPushButton *cmdCancel = nullptr;
    ctlGrid *grid = nullptr;
    QStringList validated;
    int afterValidate = 0, enterCell = 0, focusEntry = 0, browse = 0;
    std::function<bool(int, int)> refuseCell;
    std::function<void(bool &)> onValidate;
};

TEST_F(GridHost, TypingAcceptsFormatsAndMovesToTheNextEditableColumn)
{
    openOn(1, 1);
    QTest::keyClicks(grid->txtEntry(), QStringLiteral("ab"));
    EXPECT_EQ(grid->TextEntry(), QStringLiteral("AB"));
    QTest::keyClick(grid->txtEntry(), Qt::Key_Return);
    settle();
    EXPECT_EQ(validated, QStringList{QStringLiteral("1,1:AB")});
    EXPECT_EQ(grid->GetText(1, 1), QStringLiteral("AB"));
    EXPECT_EQ(afterValidate, 1);
    // Dept. next; then the locked description is passed over to the amount.
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_TRUE(grid->entryVisible());
    typeAndEnter(QStringLiteral("d1"));
    EXPECT_EQ(grid->GetText(1, 2), QStringLiteral("D1"));
    EXPECT_EQ(grid->Col(), 4);
    // Typed with the point the entry box takes, shown in the workstation's own form.
    typeAndEnter(QStringLiteral("1234.5"));
    EXPECT_EQ(grid->GetText(1, 4), module1::FormatAmount(*orl::Money::parse(QStringLiteral("1234.5"))));
    // The last editable column of the last row: a row is appended and the
    // box opens on its first editable column.
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_TRUE(grid->entryVisible());
    EXPECT_TRUE(ui.done());
}

TEST_F(GridHost, RefusedEntryKeepsTheBoxOpenAndNothingMoves)
{
    openOn(1, 1);
    typeAndEnter(QStringLiteral("bad"));
    EXPECT_EQ(validated.size(), 1);
    EXPECT_TRUE(grid->entryVisible());
    EXPECT_TRUE(grid->txtEntry()->hasFocus());
    EXPECT_EQ(grid->TextEntry(), QStringLiteral("BAD"));
    EXPECT_EQ(grid->GetText(1, 1), QString());
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(afterValidate, 0);
    // A host control that causes validation is refused the same way.
    QTest::mouseClick(txtOther, Qt::LeftButton);
    settle();
    EXPECT_TRUE(grid->txtEntry()->hasFocus());
    EXPECT_EQ(validated.size(), 2);
    // A corrected entry is taken, and the Enter typed before still moves on.
    grid->setTextEntry(QStringLiteral("GOOD"));
    clickCell(1, 2);
    EXPECT_EQ(grid->GetText(1, 1), QStringLiteral("GOOD"));
    EXPECT_EQ(afterValidate, 1);
}

TEST_F(GridHost, FiltersShapeWhatIsTypedAndWhatIsStored)
{
    struct Case { int col; const char *typed; const char *inBox; const char *stored; };
    const bool comma = module1::Regional().groupSeparator() == QStringLiteral(",");
    grid->SetColumnFilter(2, ctlGrid::FilterDate);
    const Case cases[] = {
        {1, "ab c", "AB C", "AB C"},            // upper case; the blank passes
        {4, "-1x23", "-123", "-123.00"},        // a letter is dropped, the number stored in the regional form
        {4, "1.2.5", "1.25", "1.25"},           // a second point is dropped
        {2, "13/01/2020", "13/01/2020", "13/01/2020"},   // no date: as typed
        {2, "1/15/2020a", "1/15/2020", nullptr},         // a date: the short form
    };
    int row = 1;
    for (const Case &c : cases) {
        if (row > 1)
            grid->setRows(qint16(row + 1));
        grid->setRow(qint16(row));
        grid->setCol(qint16(c.col));
        if (row == 1)
            openOn(row, c.col);
        else
            grid->ShowEntry();
        grid->setTextEntry(QString());
        QTest::keyClicks(grid->txtEntry(), QString::fromLatin1(c.typed));
        EXPECT_EQ(grid->TextEntry(), QString::fromLatin1(c.inBox)) << c.typed;
        QTest::mouseClick(txtOther, Qt::LeftButton);
        settle();
        const QString expected = c.stored ? QString::fromLatin1(c.stored)
                                          : orl::controls::shortDate(QDate(2020, 1, 15));
        EXPECT_EQ(grid->GetText(qint16(row), qint16(c.col)), expected) << c.typed;
        ++row;
    }
    // An amount reopened and left unchanged is stored the same again; a point
    // typed first is dropped because the selected text already holds one.
    if (comma) {
        grid->setRows(qint16(row + 1));
        grid->setRow(qint16(row));
        grid->setCol(4);
        grid->SetText(qint16(row), 4, QStringLiteral("1,234.50"));
        grid->ShowEntry();
        QTest::keyClick(grid->txtEntry(), Qt::Key_Period);
        EXPECT_EQ(grid->TextEntry(), QStringLiteral("1,234.50"));
        QTest::mouseClick(txtOther, Qt::LeftButton);
        settle();
        EXPECT_EQ(grid->GetText(qint16(row), 4), QStringLiteral("1,234.50"));
    }
}

TEST_F(GridHost, EmptyEntryClearsTheCellWithoutValidationUnlessAsked)
{
    grid->SetText(1, 1, QStringLiteral("OLD"));
    grid->SetText(1, 2, QStringLiteral("D1"));
    openOn(1, 1);
    grid->setTextEntry(QString());
    QTest::keyClick(grid->txtEntry(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(validated.isEmpty());
    EXPECT_EQ(grid->GetText(1, 1), QString());
    EXPECT_EQ(afterValidate, 1);
    // The department column validates blanks.
    ASSERT_EQ(grid->Col(), 2);
    grid->setTextEntry(QString());
    QTest::keyClick(grid->txtEntry(), Qt::Key_Return);
    settle();
    EXPECT_EQ(validated, QStringList{QStringLiteral("1,2:")});
}

TEST_F(GridHost, FirstLeaveOfABoxTheHostOpenedIsRefusedSilently)
{
    grid->setRow(1);
    grid->setCol(1);
    grid->ShowEntry(QStringLiteral("X1"));
    settle();
    ASSERT_TRUE(grid->txtEntry()->hasFocus());
    EXPECT_EQ(grid->TextEntry(), QStringLiteral("X1"));
    QTest::mouseClick(txtOther, Qt::LeftButton);
    settle();
    EXPECT_TRUE(grid->txtEntry()->hasFocus());
    EXPECT_TRUE(validated.isEmpty());
    QTest::mouseClick(txtOther, Qt::LeftButton);
    settle();
    EXPECT_EQ(validated, QStringList{QStringLiteral("1,1:X1")});
    EXPECT_EQ(grid->GetText(1, 1), QStringLiteral("X1"));
    EXPECT_TRUE(txtOther->hasFocus());
    // The focus left the control: the box is hidden, and no move follows.
    EXPECT_FALSE(grid->entryVisible());
}

TEST_F(GridHost, NonValidatingButtonDropsAHalfTypedEntry)
{
    openOn(1, 1);
    QTest::keyClicks(grid->txtEntry(), QStringLiteral("half"));
    QTest::mouseClick(cmdCancel, Qt::LeftButton);
    settle();
    EXPECT_TRUE(validated.isEmpty());
    EXPECT_EQ(grid->GetText(1, 1), QString());
    EXPECT_FALSE(grid->entryVisible());
}

TEST_F(GridHost, BrowseReopensTheBoxWithTheCellTheHostWrote)
{
    openOn(1, 1);
    ASSERT_TRUE(grid->cmdEntry()->isVisible());
    // Box and button together cover the cell.
    const QRect box = grid->txtEntry()->geometry();
    const QRect btn = grid->cmdEntry()->geometry();
    EXPECT_EQ(box.right() + 1, btn.left());
    EXPECT_EQ(box.top(), btn.top());
    QTest::keyClicks(grid->txtEntry(), QStringLiteral("typed"));
    QTest::mouseClick(grid->cmdEntry(), Qt::LeftButton);
    settle();
    EXPECT_EQ(browse, 1);
    EXPECT_TRUE(validated.isEmpty());
    EXPECT_TRUE(grid->entryVisible());
    EXPECT_EQ(grid->TextEntry(), QStringLiteral("FROMBROWSE"));
}

TEST_F(GridHost, LockedAndRefusedCellsShowNoBox)
{
    clickCell(1, 3);   // locked description
    EXPECT_GE(enterCell, 1);
    EXPECT_GE(focusEntry, 1);
    EXPECT_FALSE(grid->entryVisible());
    refuseCell = [](int, int col) { return col == 1; };
    const int focusBefore = focusEntry;
    clickCell(1, 1);
    EXPECT_FALSE(grid->entryVisible());
    EXPECT_FALSE(grid->cmdEntry()->isVisible());
    EXPECT_EQ(focusEntry, focusBefore);
}

TEST_F(GridHost, MovesGoPastRefusedColumnsAndEndWhenNothingCanBeEntered)
{
    openOn(1, 1);
    typeAndEnter(QStringLiteral("a"));
    ASSERT_EQ(grid->Col(), 2);
    // The host refuses the code column of a new row: the move goes on along it.
    refuseCell = [](int row, int col) { return row == 2 && col == 1; };
    grid->SetColumnLock(2, true);
    grid->setCol(4);
    grid->ShowEntry();
    typeAndEnter(QStringLiteral("5"));
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 4);
    EXPECT_TRUE(grid->entryVisible());
    // Every landing refused: the move ends after one fresh row, no box.
    refuseCell = [](int row, int) { return row >= 2; };
    grid->setRow(2);
    grid->setCol(4);
    grid->ShowEntry();
    refuseCell = [](int, int) { return true; };
    typeAndEnter(QStringLiteral("6"));
    EXPECT_LE(grid->Rows(), 4);
    EXPECT_FALSE(grid->entryVisible());
}

TEST_F(GridHost, NextColumnRequestedDuringValidationSteersTheMove)
{
    onValidate = [this](bool &) { grid->SetNextColumn(4); };
    openOn(1, 1);
    typeAndEnter(QStringLiteral("a"));
    EXPECT_EQ(grid->Col(), 4);
}

// Whichever key or click leaves a cell for the grid or another field of the
// window, or saves by its access key, the typed text is the cell's value.
TEST_F(GridHost, EveryWayOutOfACellKeepsWhatWasTyped)
{
    auto *save = new QPushButton(QStringLiteral("&Save"), host.get());
    host->layout()->addWidget(save);
    save->show();
    int saved = 0;
    QObject::connect(save, &QPushButton::clicked, [&] {
        if (orl::forms::validateFields(host.get()))
            ++saved;
    });
    settle();
    const struct {
        const char *name, *typed;
        std::function<void()> leave;
    } ways[] = {
        {"Tab", "TAB1", [&] { QTest::keyClick(grid->txtEntry(), Qt::Key_Tab); }},
        {"Shift+Tab", "BACK2", [&] { QTest::keyClick(grid->txtEntry(), Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"Enter", "ENTER3", [&] { QTest::keyClick(grid->txtEntry(), Qt::Key_Return); }},
        {"a click on another field", "CLICK4", [&] { QTest::mouseClick(txtOther, Qt::LeftButton); }},
        {"Alt+S", "SAVE5", [&] {
             QTest::keyClick(grid->txtEntry(), Qt::Key_S, Qt::AltModifier);
             QTest::qWait(200);
         }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        openOn(1, 1);
        QTest::keyClicks(grid->txtEntry(), QString::fromLatin1(way.typed).toLower());
        way.leave();
        settle();
        EXPECT_EQ(grid->GetText(1, 1), QString::fromLatin1(way.typed));
        EXPECT_EQ(validated.back(), QStringLiteral("1,1:") + QString::fromLatin1(way.typed));
    }
    EXPECT_EQ(saved, 1);
}

TEST_F(GridHost, KeyOnTheGridOpensTheBoxWithoutTypingIntoIt)
{
    grid->SetText(1, 1, QStringLiteral("C1"));
    grid->grdGrid()->setFocus();
    settle();
    // The first focus already opened the box; leave it for the grid again.
    if (grid->entryVisible()) {
        QTest::keyClick(grid->txtEntry(), Qt::Key_Tab);
        settle();
    }
    grid->grdGrid()->setFocus();
    settle();
    QTest::keyClick(grid->grdGrid(), Qt::Key_Z, Qt::ShiftModifier);
    settle();
    EXPECT_TRUE(grid->entryVisible());
    EXPECT_EQ(grid->TextEntry(), grid->GetText(grid->Row(), grid->Col()));
}

TEST_F(GridHost, TooltipShowsTheCellUnderThePointer)
{
    grid->SetText(1, 3, QStringLiteral("A long description of the line"));
    QTableView *t = grid->grdGrid();
    const QPoint p(t->columnViewportPosition(2) + 5, t->rowViewportPosition(0) + 5);
    QTest::mouseMove(t->viewport(), p);
    QMouseEvent move(QEvent::MouseMove, p, t->viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(t->viewport(), &move);
    EXPECT_EQ(t->toolTip(), QStringLiteral("A long description of the line"));
}

// A Save button beside the grid: its handler checks the fields first, as
// every save does. The host's check says why it refuses.
class GridSave : public GridHost {
protected:
    void SetUp() override
    {
        GridHost::SetUp();
        onValidate = [](bool &cancel) {
            if (cancel)
                orl::forms::MsgBox(QStringLiteral("Unknown code."));
        };
    }
    void addSave(QWidget *window)
    {
        cmdSave = new QPushButton(QStringLiteral("&Save"), window);
        window->layout()->addWidget(cmdSave);
        cmdSave->show();
        QObject::connect(cmdSave, &QPushButton::clicked, [this, window] {
            if (orl::forms::validateFields(window))
                ++saved;
        });
    }
    QPushButton *cmdSave = nullptr;
    int saved = 0;
};

// A box the host opened before the grid ever had the focus: a save asks for
// its entry whatever led to it, and a refusal says why once; Esc then gives
// the refused text up, and the next save has nothing left to refuse.
TEST_F(GridSave, HostOpenedEntryRefusedAtSaveShowsItsMessageOnce)
{
    enum By { Mouse, AccessKey, InactiveWindow };
    for (By by : {Mouse, AccessKey, InactiveWindow}) {
        SCOPED_TRACE(int(by));
        const size_t shownBefore = ui.boxes().size();
        validated.clear();
        saved = 0;
        // A window of its own each time: the grid has never had the focus.
        auto window = std::make_unique<QWidget>();
        new QVBoxLayout(window.get());
        grid = new ctlGrid(window.get());
        window->layout()->addWidget(grid);
        grid->setCols(3);
        grid->setRows(2);
        QObject::connect(grid, &ctlGrid::ValidateEntry, [this](bool &cancel) {
            validated << grid->TextEntry();
            cancel = grid->TextEntry() == QStringLiteral("BAD");
            onValidate(cancel);
        });
        addSave(window.get());
        if (by == InactiveWindow) {
            // No focus event reaches a window that is not shown or active.
            host->hide();
        } else {
            window->show();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        grid->SetText(1, 1, QStringLiteral("C1"));
        grid->setRow(1);
        grid->setCol(1);
        grid->ShowEntry(QStringLiteral("BAD"));
        settle();
        ui.expectBox(QStringLiteral("Unknown code."));
        switch (by) {
        case Mouse: QTest::mouseClick(cmdSave, Qt::LeftButton); break;
        case AccessKey: QTest::keyClick(grid->txtEntry(), Qt::Key_S, Qt::AltModifier); break;
        case InactiveWindow: cmdSave->click(); break;
        }
        QTest::qWait(250);   // an access key's click comes after its animation
        EXPECT_EQ(ui.boxes().size() - shownBefore, 1u);
        EXPECT_EQ(saved, 0);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // Nothing typed is lost by the refusal.
        EXPECT_TRUE(grid->entryVisible() || by == InactiveWindow);
        EXPECT_EQ(grid->TextEntry(), QStringLiteral("BAD"));
        if (by != InactiveWindow) {
            EXPECT_TRUE(grid->txtEntry()->hasFocus());
            QTest::keyClick(grid->txtEntry(), Qt::Key_Escape);
            settle();
            EXPECT_FALSE(grid->entryVisible());
            EXPECT_EQ(grid->GetText(1, 1), QStringLiteral("C1"));
            QTest::mouseClick(cmdSave, Qt::LeftButton);
            settle();
            EXPECT_EQ(saved, 1);
            EXPECT_EQ(ui.boxes().size() - shownBefore, 1u);
        }
        grid = nullptr;
        window.reset();
        host->show();
    }
}

// Esc after a refusal: the cell keeps what it held, the box closes, and
// neither Save nor a move refuses the text given up. A box opened on a cell
// and left as it was lets Esc go on to the window.
TEST_F(GridSave, EscAfterARefusalRestoresTheCellAndSaveTakesIt)
{
    addSave(host.get());
    grid->SetText(1, 1, QStringLiteral("C1"));
    openOn(1, 1);
    QTest::keyClicks(grid->txtEntry(), QStringLiteral("bad"));
    ui.expectBox(QStringLiteral("Unknown code."));
    QTest::keyClick(grid->txtEntry(), Qt::Key_Return);
    settle();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(grid->TextEntry(), QStringLiteral("BAD"));
    QTest::keyClick(grid->txtEntry(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(grid->entryVisible());
    EXPECT_EQ(grid->GetText(1, 1), QStringLiteral("C1"));
    EXPECT_TRUE(grid->grdGrid()->hasFocus());
    QTest::mouseClick(txtOther, Qt::LeftButton);
    settle();
    EXPECT_TRUE(txtOther->hasFocus());
    QTest::mouseClick(cmdSave, Qt::LeftButton);
    settle();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(validated.size(), 1);
    EXPECT_EQ(afterValidate, 0);

    // Nothing typed: Esc is not the box's.
    openOn(1, 1);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QApplication::sendEvent(grid->txtEntry(), &esc);
    EXPECT_FALSE(esc.isAccepted());
    EXPECT_TRUE(grid->entryVisible());
}

TEST(GridRows, RemoveInsertAndRowNumbers)
{
    ctlGrid g;
    g.setCols(3);
    g.setRows(2);
    g.SetText(1, 1, QStringLiteral("A"));
    g.SetText(1, 0, QStringLiteral("*"));
    // The only data row is blanked, not removed; column 0 keeps its text.
    g.RemoveRow(1);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.GetText(1, 1), QString());
    EXPECT_EQ(g.GetText(1, 0), QStringLiteral("*"));

    g.setRows(4);
    for (int r = 1; r <= 3; ++r) {
        g.SetText(qint16(r), 0, QStringLiteral("m%1").arg(r));
        g.SetText(qint16(r), 1, QStringLiteral("r%1").arg(r));
    }
    g.InsertRow(1);
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.GetText(1, 1), QString());
    for (int r = 2; r <= 4; ++r) {
        EXPECT_EQ(g.GetText(qint16(r), 1), QStringLiteral("r%1").arg(r - 1));
    }
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(g.GetText(qint16(r), 0), QStringLiteral("m%1").arg(r));
    }
    EXPECT_EQ(g.GetText(4, 0), QString());

    // Row-number mode.
    g.SetText(0, 0, QStringLiteral("#"));
    g.SetText(0, 1, QStringLiteral("Caption"));
    EXPECT_EQ(g.GetText(0, 0), QStringLiteral("#"));
    g.SetText(3, 1, QStringLiteral("x"));
    EXPECT_EQ(g.GetText(3, 0), QStringLiteral("3"));
    g.RemoveRow(1);
    EXPECT_EQ(g.Rows(), 4);
    for (int r = 1; r < g.Rows(); ++r) {
        EXPECT_EQ(g.GetText(qint16(r), 0), QString::number(r));
    }
    EXPECT_EQ(g.GetText(2, 1), QStringLiteral("x"));
}

TEST(GridRows, ColumnTablesFollowColsAndRefuseOtherColumns)
{
    ctlGrid g;
    g.setCols(4);
    g.SetColumnLock(3, true);
    g.SetColWidth(2, 0);
    EXPECT_EQ(g.GetColWidth(2), 0);
    EXPECT_THROW(g.SetColumnLock(4, true), orl::AppError);
    EXPECT_THROW(g.SetColumnFilter(-1, 1), orl::AppError);
    g.setCols(6);
    EXPECT_NO_THROW(g.SetColumnBrowse(5, true));
    g.setCols(3);
    EXPECT_THROW(g.ValidateBlank(3, true), orl::AppError);
    g.SetRowBackColor(1, 0x00FF00);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 2);
}


} // namespace orltest_test_grid
