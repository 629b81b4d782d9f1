#pragma once
#include "platform/base/Money.h"

#include <optional>
// "Period Selection": the one dialog the book windows open for work that
// needs a month. ShowDialog(option, sub-option, title) sets the dialog up for
// the option (the month it proposes, the inputs it shows), and OK runs the
// option's action: a closing, a reopening, a move of a current period, the
// financial preparation (BookClosing.cpp) or a report (PeriodReports.h).
// Nothing is handed back: the callers rely on what the action did.
#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmEntPeriod : public QDialog {
    Q_OBJECT
public:
    explicit frmEntPeriod(QWidget *parent = nullptr);

    // Sets the dialog up for the option and shows it modally; returns when it
    // has closed. One object serves one call.
    void ShowDialog(qint16 optionCode, qint16 subOption, const QString &reportTitle);

    // The rights text of the logged-in user, from the log-in component;
    // tests put another in its place.
    static std::function<QString()> UserRights;
    // A typed page number as a value, nullopt when the text is no number or
    // one beyond what a page number can be; an empty text is 0.
    static std::optional<orl::Money> PageNumber(const QString &text);

    qint16 OptionCode = 0;
    qint16 SubOption = 0;
    QString ReportTitle;
    QString ComparePeriod;

    // 0 "Report Month:", 1 the entity, 2 "Beg. Page# : ", 3 "Period Start :".
    QLabel *lblLabel2[4] = {};
    QDateEdit *dtpPeriod = nullptr;
    QDateEdit *dtpPeriod2 = nullptr;
    QDateEdit *dtpReportDate = nullptr;
    QLineEdit *txtEntity = nullptr;
    QPushButton *cmdEntity = nullptr;
    QLineEdit *txtPage = nullptr;
    QCheckBox *chkForThePeriod = nullptr;
    // 0 "All", 1 "Suppliers", 2 "Others", 3 "Doctors".
    QRadioButton *optTrade[4] = {};
    QPushButton *cmdOption0 = nullptr;   // "&Ok"
    QPushButton *cmdOption3 = nullptr;   // "&Help"
    QPushButton *cmdOption1 = nullptr;   // "&Cancel"

    // The handlers, for the tests that press the buttons.
    void cmdOption0_Click();
    void cmdOption1_Click();
    void cmdEntity_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Lookup { None, Found, Refused };

    void Form_Load();
    void showEntity(bool withButton, bool writable);
    Lookup entityLookup();
    void txtEntity_Validate(bool &cancel);
    bool txtEntity_KeyPress(int key);
    bool pageNumberBox() const { return OptionCode == 92 || OptionCode == 96; }
    int detailedPages() const;
    void runReport();

    // The actions that change the books (BookClosing.cpp).
    // Each handles its own failure; false when it did not complete.
    void CloseBook();
    void PostGLPeriod();
    bool UpdatePrd();
    void UnPostBook();
    bool ReportPreparation();
};
