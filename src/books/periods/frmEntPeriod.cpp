/*
 * Runs one modal dialog that serves many reports and period jobs, shaped by an option code and a
 * sub-option. ShowDialog stores the codes, Form_Load sets the dates and reveals the inputs the
 * option needs, and OK publishes the picked months in module1 before it branches to a job or a
 * report routine. The entity box changes its meaning with the option: department, vendor, account
 * group, book or page number. Its set-up, lookup and validation each branch on the codes
 * separately, so a change to an option has to be followed through all of them.
 */
#include "books/periods/frmEntPeriod.h"

#include "platform/base/NumberText.h"

#include "books/periods/PeriodReports.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/modPeriod.h"
#include "core/module1.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "platform/base/AppError.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/login/clsCurrentUser.h"
#include "records/clsCostCenter.h"
#include "records/clsGLGroup.h"
#include "records/clsVendor.h"
#include "reports/modDialogDates.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

using orl::forms::Icon;
using orl::forms::MsgBox;
using orl::forms::OKOnly;

// A replaceable function object. By default it asks the current user at each call and gives an
// empty string while there is none.
std::function<QString()> frmEntPeriod::UserRights = [] {
    return module1::CurrentUser ? module1::CurrentUser->UserRights() : QString();
};

namespace {
// Six digits naming a month 01 to 12.
bool entPeriodIsPeriod(const QString &p)
{
    // Length and digits are checked first, so the conversions below cannot fail. "202412" passes,
    // "202413" fails on the month and "000001" on the year.
    if (p.size() != 6)
        return false;
    for (QChar c : p)
        if (c < u'0' || c > u'9')
            return false;
    const int month = p.right(2).toInt();
    return p.left(4).toInt() >= 1 && month >= 1 && month <= 12;
}

QChar entPeriodDigit(QChar c)
{
    // Only the ASCII digits come through, not the digits of other scripts that QChar::isDigit
    // would accept; the rest become the null character.
    return c >= u'0' && c <= u'9' ? c : QChar();
}

// Shared by Form_Load and entityLookup, so a box labelled for a vendor is also looked up as one.
bool entPeriodVendorInput(qint16 option, qint16 sub)
{
    return (option == 8 && (sub == 4 || sub == 14)) || option == 36 || option == 38 || option == 41;
}
} // namespace

// Creates the controls for all options at once, because the option is not known until ShowDialog.
// What only some options need is hidden at the end, and Form_Load reveals it.
frmEntPeriod::frmEntPeriod(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEntPeriod"));
    setWindowTitle(QStringLiteral("Period Selection"));
    auto *top = new QHBoxLayout(this);
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    top->addWidget(frame, 1);

    // The index ties a label to its input everywhere below: 0 to dtpPeriod, 1 to txtEntity, 2 to
    // txtPage, 3 to dtpPeriod2. Reordering the texts would put captions beside the wrong boxes.
    const char *captions[] = {"Report Month:", "Department :", "Beg. Page# : ", "Period Start :"};
    for (int i = 0; i < 4; ++i) {
        lblLabel2[i] = new QLabel(QString::fromLatin1(captions[i]), frame);
        lblLabel2[i]->setObjectName(QStringLiteral("lblLabel2_%1").arg(i));
    }
    dtpPeriod2 = modDialogDates::newDatePicker(frame, QStringLiteral("dtpPeriod2"), modDialogDates::monthFormat());
    dtpPeriod = modDialogDates::newDatePicker(frame, QStringLiteral("dtpPeriod"), modDialogDates::monthFormat());
    dtpReportDate = modDialogDates::newDatePicker(frame, QStringLiteral("dtpReportDate"), QStringLiteral("MM/dd/yyyy"));
    txtEntity = new QLineEdit(frame);
    txtEntity->setObjectName(QStringLiteral("txtEntity"));
    cmdEntity = new QPushButton(QStringLiteral("..."), frame);
    cmdEntity->setObjectName(QStringLiteral("cmdEntity"));
    txtPage = new QLineEdit(frame);
    txtPage->setObjectName(QStringLiteral("txtPage"));
    chkForThePeriod = new QCheckBox(QStringLiteral("For the Month"), frame);
    chkForThePeriod->setObjectName(QStringLiteral("chkForThePeriod"));
    // The four buttons have the same parent, which makes them one exclusive group although the
    // layout spreads them over two rows.
    const char *trades[] = {"All", "Suppliers", "Others", "Doctors"};
    for (int i = 0; i < 4; ++i) {
        optTrade[i] = new QRadioButton(QString::fromLatin1(trades[i]), frame);
        optTrade[i]->setObjectName(QStringLiteral("optTrade_%1").arg(i));
    }

    grid->addWidget(lblLabel2[3], 0, 0);
    grid->addWidget(dtpPeriod2, 0, 1);
    grid->addWidget(lblLabel2[0], 1, 0);
    auto *month = new QHBoxLayout;
    month->addWidget(dtpPeriod, 1);
    month->addWidget(dtpReportDate, 1);
    grid->addLayout(month, 1, 1);
    grid->addWidget(lblLabel2[1], 2, 0);
    auto *entity = new QHBoxLayout;
    entity->addWidget(txtEntity, 1);
    entity->addWidget(cmdEntity);
    entity->addWidget(optTrade[0]);
    entity->addWidget(optTrade[1]);
    grid->addLayout(entity, 2, 1);
    grid->addWidget(lblLabel2[2], 3, 0);
    auto *page = new QHBoxLayout;
    page->addWidget(txtPage, 1);
    page->addWidget(chkForThePeriod);
    page->addWidget(optTrade[3]);
    page->addWidget(optTrade[2]);
    grid->addLayout(page, 3, 1);

    auto *buttons = new QVBoxLayout;
    cmdOption0 = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOption0->setObjectName(QStringLiteral("cmdOption0"));
    cmdOption3 = new QPushButton(QStringLiteral("&Help"), this);
    cmdOption3->setObjectName(QStringLiteral("cmdOption3"));
    cmdOption1 = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdOption1->setObjectName(QStringLiteral("cmdOption1"));
    buttons->addWidget(cmdOption0);
    buttons->addWidget(cmdOption3);
    buttons->addStretch();
    buttons->addWidget(cmdOption1);
    top->addLayout(buttons);
    // With no default button, Enter in a text box cannot press OK by accident and stays free for
    // the lookup and for moving on.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // What the dialog starts with before the option's set-up.
    for (QWidget *w : {static_cast<QWidget *>(lblLabel2[3]), static_cast<QWidget *>(dtpPeriod2),
                       static_cast<QWidget *>(dtpReportDate), static_cast<QWidget *>(lblLabel2[1]),
                       static_cast<QWidget *>(txtEntity), static_cast<QWidget *>(cmdEntity),
                       static_cast<QWidget *>(lblLabel2[2]), static_cast<QWidget *>(txtPage),
                       static_cast<QWidget *>(chkForThePeriod)})
        w->setVisible(false);
    for (QRadioButton *b : optTrade)
        b->setVisible(false);
    // Both boxes start closed to typing; Form_Load opens them for the options that take an entry.
    txtEntity->setReadOnly(true);
    txtPage->setReadOnly(true);

    // These buttons do not set off the validators, so a wrong entry cannot keep the user from
    // cancelling or from looking up the right code.
    for (QPushButton *b : {cmdOption1, cmdOption3, cmdEntity})
        orl::forms::setCausesValidation(b, false);
    orl::forms::setValidator(txtEntity, [this](bool &cancel) { txtEntity_Validate(cancel); });
    // Enter or Tab onto "..." looks the typed code up; a click searches.
    orl::forms::setLookupButton(txtEntity, cmdEntity);
    // The filter sees a key before the box does, which is what lets Enter start a lookup.
    txtEntity->installEventFilter(this);
    orl::forms::setKeyFilter(txtPage, entPeriodDigit);
    // Only a number outside the range of PageNumber is refused; zero passes.
    orl::forms::setValidator(txtPage, [this](bool &cancel) {
        if (!PageNumber(txtPage->text())) {
            MsgBox(QStringLiteral("Invalid page number!"), OKOnly, Icon::Exclamation);
            cancel = true;
        }
    });
    orl::forms::enterMovesNext(txtPage);

    setTabOrder(dtpPeriod2, dtpPeriod);
    setTabOrder(dtpPeriod, dtpReportDate);
    setTabOrder(dtpReportDate, txtEntity);
    setTabOrder(txtEntity, cmdEntity);
    setTabOrder(cmdEntity, txtPage);
    setTabOrder(txtPage, chkForThePeriod);
    setTabOrder(chkForThePeriod, cmdOption0);
    setTabOrder(cmdOption0, cmdOption3);
    setTabOrder(cmdOption3, cmdOption1);

    connect(cmdOption0, &QPushButton::clicked, this, [this] { cmdOption0_Click(); });
    connect(cmdOption1, &QPushButton::clicked, this, [this] { cmdOption1_Click(); });
    connect(cmdEntity, &QPushButton::clicked, this, [this] { cmdEntity_Click(); });
}

void frmEntPeriod::ShowDialog(qint16 optionCode, qint16 subOption, const QString &reportTitle)
{
    ORL_PROC("frmEntPeriod.ShowDialog");
    // Form_Load reads these fields to choose the controls, so they are stored before it runs.
    OptionCode = optionCode;
    SubOption = subOption;
    ReportTitle = reportTitle;
    Form_Load();
    orl::forms::ShowModal(this);
    ORL_ENDS;
}

// Label and box appear together. Without the button the entry can only be typed; without
// `writable` it can only come from a lookup.
void frmEntPeriod::showEntity(bool withButton, bool writable)
{
    lblLabel2[1]->setVisible(true);
    txtEntity->setVisible(true);
    cmdEntity->setVisible(withButton);
    txtEntity->setReadOnly(!writable);
}

// Form_Load shows this number in the caption, and for options 90, 94 and 96 txtEntity_Validate
// uses it as the upper limit, so the range shown is the range enforced.
int frmEntPeriod::detailedPages() const
{
    switch (OptionCode) {
    case 90:
        return module1::Parameters().ReportCDDetailedPages();
    case 92:
        return 5;
    case 94:
        return module1::Parameters().ReportAPDetailedPages();
    case 96:
        return module1::Parameters().ReportARDetailedPages();
    default:
        return 0;
    }
}

// The tests are separate and not one chain, so an option can pass through several and the last one
// to set a value wins. Option 94 first gets the AP period, then the GL period in dtpPeriod because
// it also lies between 91 and 100, while dtpPeriod2 keeps the AP period. Moving a block can
// therefore change what an option starts with.
void frmEntPeriod::Form_Load()
{
    ORL_PROC("frmEntPeriod.Form_Load");
    const qint16 o = OptionCode;
    const qint16 s = SubOption;
    // Stays in place for options that none of the period tests below names, such as 101.
    dtpPeriod->setDate(QDate::currentDate());
    if (o == 22 || (o >= 35 && o <= 41) || o == 71 || o == 90)
        dtpPeriod->setDate(module1::GetPeriodStartDate(module1::CDBPeriod));
    if (o == 8 || o == 21 || o == 61 || o == 94) {
        dtpPeriod->setDate(module1::GetPeriodStartDate(module1::APPeriod));
        dtpPeriod2->setDate(module1::GetPeriodEndDate(module1::APPeriod));
    }
    if (o == 1 || o == 3 || o == 4 || o == 31 || o == 32 || o == 51 || o == 52 || (o >= 91 && o <= 100))
        dtpPeriod->setDate(module1::GetPeriodStartDate(module1::GLPeriod));
    if (o == 6 || o == 11) {
        // Before the first financial preparation there is no prepared month:
        // the GL period stands in for it.
        const QString prepared = entPeriodIsPeriod(module1::rptpdEnd) ? module1::rptpdEnd : module1::GLPeriod;
        dtpPeriod->setDate(module1::GetPeriodStartDate(prepared));
        if (o == 11)
            setWindowTitle(ReportTitle);
    }
    if (o == 12 || o == 13) {
        dtpPeriod->setDate(module1::GetPeriodStartDate(module1::GetPreviousPeriod(module1::rptpdEnd)));
        // The same month a year earlier: "202403" gives 2024 - 1 = 2023, and with "03" appended
        // "202303". It replaces the previous month as the starting date only when sw_Compare is
        // "1".
        ComparePeriod = QString::number(module1::rptpdEnd.left(4).toInt() - 1) + module1::rptpdEnd.right(2);
        if (module1::sw_Compare == u"1")
            dtpPeriod->setDate(module1::GetPeriodStartDate(ComparePeriod));
        setWindowTitle(ReportTitle);
        // The box stays read-only here, so for option 12 the department can come only from the
        // lookup.
        if (s == 2)
            showEntity(true, false);
    }
    if (entPeriodVendorInput(o, s)) {
        showEntity(true, true);
        lblLabel2[1]->setText(QStringLiteral("VendorID   :"));
        // Here dtpPeriod2 is the start of the range and dtpPeriod its end. On OK, SelectedPeriod
        // therefore carries the end month and SelectedPeriodTo the start month.
        if (o == 8 && s == 14) {
            lblLabel2[0]->setText(QStringLiteral("Period End   :"));
            lblLabel2[3]->setVisible(true);
            dtpPeriod2->setVisible(true);
        }
        if (o == 8 && s == 4)
            chkForThePeriod->setVisible(true);
    }
    auto showTrades = [this] {
        for (QRadioButton *b : optTrade)
            b->setVisible(true);
        // One button is checked from the start, so a routine always finds a choice made.
        optTrade[0]->setChecked(true);
    };
    if (o == 8 && s == 2)
        showTrades();
    // Sub-option 2 offers the trades regardless of this parameter; 3 and 7 offer them only when it
    // is on.
    if (module1::Parameters().EnableTradeReport()) {
        // A single day takes the place of the month. The hidden dtpPeriod still holds the AP
        // period, and that is what OK publishes as SelectedPeriod; the day itself has to be read
        // from dtpReportDate.
        if (o == 8 && s == 3) {
            showTrades();
            lblLabel2[0]->setText(QStringLiteral("Report Date:"));
            dtpPeriod->setVisible(false);
            dtpReportDate->setVisible(true);
            dtpReportDate->setDate(QDate::currentDate());
        }
        if (o == 8 && s == 7)
            showTrades();
    }
    if (o == 6) {
        showEntity(true, true);
        lblLabel2[1]->setText(QStringLiteral("Acct Group"));
    }
    if (o == 52) {
        showEntity(false, true);
        lblLabel2[1]->setText(QStringLiteral("Book "));
    }
    if (o == 90 || o == 92 || o == 94 || o == 96) {
        showEntity(false, true);
        const int n = detailedPages();
        lblLabel2[1]->setText(QStringLiteral("Page No.(1-%1):").arg(n));
        // With a single page there is nothing to choose, so the label and box are hidden again.
        // Option 94 also hides them for a count of 0, while 92, with its fixed 5, and 96 always
        // show them.
        if ((o == 90 && n == 1) || (o == 94 && n < 2)) {
            lblLabel2[1]->setVisible(false);
            txtEntity->setVisible(false);
        }
        lblLabel2[2]->setVisible(true);
        txtPage->setVisible(true);
        txtPage->setReadOnly(false);
    }
    // Page numbers take digits and leave Enter to enterMovesNext. Other entries are codes, typed
    // in upper case, and their Enter goes through txtEntity_KeyPress.
    if (pageNumberBox()) {
        orl::forms::setKeyFilter(txtEntity, entPeriodDigit);
        orl::forms::enterMovesNext(txtEntity);
    } else {
        orl::forms::setKeyFilter(txtEntity, orl::forms::upperCaseKey);
    }
    ORL_RAISES;
}

// Found means the box was filled and has the focus, Refused that the lookup gave no valid record,
// and None that there was nothing to look up. The callers decide from this whether the focus may
// move on.
frmEntPeriod::Lookup frmEntPeriod::entityLookup()
{
    if (OptionCode == 12) {
        clsCostCenter costCenter;
        if (!costCenter.Validate(QString()))
            return Lookup::Refused;
        // Keeps the shared code in step with the text in the box.
        module1::EntityCode = costCenter.Code;
        txtEntity->setText(costCenter.Code);
        txtEntity->setFocus();
        return Lookup::Found;
    }
    if (entPeriodVendorInput(OptionCode, SubOption)) {
        clsVendor vendor;
        QString text = txtEntity->text();
        QString vendorClass;
        if (!vendor.Validate(text, vendorClass))
            return Lookup::Refused;
        txtEntity->setText(vendor.VendorID);
        txtEntity->setFocus();
        return Lookup::Found;
    }
    // A group code already typed is not looked up here. The result is None, Enter moves on, and
    // txtEntity_Validate checks the code as the focus leaves.
    if (OptionCode == 6 && txtEntity->text().isEmpty()) {
        clsGLGroup group;
        if (!group.Validate(QString()))
            return Lookup::Refused;
        txtEntity->setText(group.GLGroup);
        txtEntity->setFocus();
        return Lookup::Found;
    }
    return Lookup::None;
}

void frmEntPeriod::cmdEntity_Click()
{
    ORL_PROC("frmEntPeriod.cmdEntity_Click");
    // Option 12 has a read-only box, so nothing is left to edit after a find. For the others the
    // focus stays on the code just filled in.
    if (entityLookup() == Lookup::Found && OptionCode == 12)
        orl::forms::moveToNext(txtEntity);
    ORL_ENDS;
}

bool frmEntPeriod::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtEntity && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        // A true result ends the event here, so neither the box nor the dialog handles the same
        // Enter again.
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && ke->modifiers() == Qt::NoModifier)
            return txtEntity_KeyPress(ke->key());
    }
    return QDialog::eventFilter(watched, event);
}

// Enter in the entity box: its lookup, then on to the next control. A
// lookup that found nothing has said so, and the focus stays.
bool frmEntPeriod::txtEntity_KeyPress(int key)
{
    ORL_PROC("frmEntPeriod.txtEntity_KeyPress");
    Q_UNUSED(key);
    // False passes the key on to its normal handling, where enterMovesNext takes care of it.
    if (pageNumberBox())
        return false;
    // None moves on as well as Found; only a refused lookup holds the focus.
    if (entityLookup() != Lookup::Refused)
        orl::forms::moveToNext(txtEntity);
    return true;
    ORL_ENDS_OR(true);
}

std::optional<orl::Money> frmEntPeriod::PageNumber(const QString &text)
{
    // Far beyond any report's pages, and still a whole number everywhere.
    static const orl::Money kLastPage = orl::Money::fromInt(std::numeric_limits<int>::max());
    // As the shared reader takes it; a text that is no number counts 0, as
    // the report reads it.
    const orl::NumberRead<orl::Money> read = module1::ReadAmount(text);
    // Has to come before the fallback to 0, or a number too large to read could be taken for page
    // 0 and accepted.
    if (read.status == orl::NumberStatus::TooLarge)
        return std::nullopt;
    const orl::Money n = read.ok() ? read.value : orl::Money();
    // The range is symmetric, so a negative number within it is returned as it is. A caller that
    // needs at least 1 has to test for that itself, as txtEntity_Validate does.
    if (n > kLastPage || n < -kLastPage)
        return std::nullopt;
    return n;
}

// Setting `cancel` refuses the entry and leaves the text as typed. Where a vendor or group is
// found, the box takes the code from the record instead of the typed text.
void frmEntPeriod::txtEntity_Validate(bool &cancel)
{
    ORL_PROC("frmEntPeriod.txtEntity_Validate");
    const QString text = txtEntity->text();
    QString trimmedEnd = text;
    while (trimmedEnd.endsWith(u' '))
        trimmedEnd.chop(1);
    // An empty or blank box always passes, so the user can leave it. An option that requires an
    // entry has to check for it on OK, as 92 does.
    if (trimmedEnd.isEmpty())
        return;
    const qint16 o = OptionCode;
    if (o == 12) {
        orl::db::Recordset rs = module1::Connection->Open(
            QStringLiteral("SELECT CstCtr, Description FROM CSTCTR WHERE CstCtr = ?"), {module1::ATrim(text)});
        // The result is taken and the recordset closed before the message box waits for the user.
        const bool found = !rs.eof();
        rs.Close();
        if (!found) {
            MsgBox(QStringLiteral("Invalid Department code!"), OKOnly, Icon::Exclamation);
            cancel = true;
        }
    } else if (o == 6) {
        clsGLGroup group;
        if (group.Validate(text))
            txtEntity->setText(group.GLGroup);
        else
            cancel = true;
    } else if (o == 36 || o == 38 || o == 41) {
        clsVendor vendor;
        QString criteria = text;
        QString vendorClass;
        if (vendor.Validate(criteria, vendorClass))
            txtEntity->setText(vendor.VendorID);
        else
            cancel = true;
    } else if (o == 90 || o == 94 || o == 96) {
        const std::optional<orl::Money> n = PageNumber(text);
        // The empty result is tested first, because it must not be dereferenced. With three pages,
        // 1 to 3 pass and 0 and 4 are refused; text that is no number counts as 0 and is refused
        // too.
        if (!n || *n > orl::Money::fromInt(detailedPages()) || *n < orl::Money::fromInt(1)) {
            MsgBox(QStringLiteral("Invalid page number!"), OKOnly, Icon::Exclamation);
            cancel = true;
        }
    } else if (o == 52) {
        if (!modPeriod::isPeriodBook(text)) {
            MsgBox(QStringLiteral("Invalid book."), OKOnly, Icon::Exclamation);
            cancel = true;
        }
    }
    ORL_ENDS;
}

// An option without a routine name ends silently, while a name with no routine registered gives a
// message. Option 110 reaches rptRepairMaintenance with "AP", option 111 the same routine with
// "CV". The dialog is not closed here, so after a report another month can be chosen.
void frmEntPeriod::runReport()
{
    const PeriodReports::Choice choice = PeriodReports::routineFor(OptionCode, SubOption, module1::Client);
    if (choice.routine.isEmpty())
        return;
    const PeriodReports::Routine *routine = PeriodReports::routine(choice.routine);
    if (!routine) {
        MsgBox(QStringLiteral("No report is set up for this item."), OKOnly, Icon::Information);
        return;
    }
    (*routine)(*this, choice.argument);
}

void frmEntPeriod::cmdOption0_Click()
{
    ORL_PROC("frmEntPeriod.cmdOption0_Click");
    // Also when OK is reached by its key, without the focus leaving the box.
    if (!orl::forms::validateFocusedFor(cmdOption0))
        return;
    // Published before the branch, because the report routines read both values. dtpPeriod2 is
    // read even when it is hidden.
    module1::SelectedPeriod = module1::GetPeriod(dtpPeriod->date());
    module1::SelectedPeriodTo = module1::GetPeriod(dtpPeriod2->date());
    switch (OptionCode) {
    case 1:
    case 4:
    case 12:
    case 13:
        // Set up for callers that never came; nothing runs.
        break;
    case 3:
        PostGLPeriod();
        break;
    case 11:
        MsgBox(QStringLiteral("No report is set up for this item."), OKOnly, Icon::Information);
        break;
    case 21:
    case 22:
    case 23:
        CloseBook();
        break;
    case 51:
    case 61:
    case 71:
        // The dialog closes only when the update reports success; otherwise it stays open with its
        // inputs.
        if (UpdatePrd())
            accept();
        break;
    case 52:
        UnPostBook();
        break;
    case 92:
        // An empty box passes txtEntity_Validate, so the entry is demanded here and the focus put
        // back before any report runs.
        if (txtEntity->text().isEmpty()) {
            MsgBox(QStringLiteral("Please enter the starting page number of the report"), OKOnly, Icon::Critical,
                   QStringLiteral("CR Book"));
            txtEntity->setFocus();
            break;
        }
        runReport();
        break;
    case 100:
        // The completion message depends on the result; without success nothing is announced here.
        if (ReportPreparation())
            MsgBox(QStringLiteral("Financial Report Preparation Completed."), OKOnly, Icon::Information,
                   QStringLiteral("Message"));
        break;
    // Any option without a case above goes by the table in routineFor. A code with no row there,
    // such as 7, does nothing.
    default:
        runReport();
        break;
    }
    ORL_ENDS;
}

void frmEntPeriod::cmdOption1_Click()
{
    ORL_PROC("frmEntPeriod.cmdOption1_Click");
    // Cancelling does not touch SelectedPeriod or SelectedPeriodTo, which keep what they held
    // before.
    reject();
    ORL_ENDS;
}
