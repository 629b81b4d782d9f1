#pragma once
// The code field of the link windows: a code box, a "..." button and a
// locked box with the title of the code, over one lookup (the chart of
// accounts, the cost centers or the vendors). A typed code is looked up when
// the box is left for another control and again by every save; an empty box
// is not looked up. The field writes nothing: the window saves the box's
// text, which after a check is the code as the file stores it.
#include <QObject>
#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class CodeField : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        Account,      // the chart of accounts, every account ("ALL"); "..." lists from an empty text
        CostCenter,   // the cost centers; "..." looks up the box's text
        Vendor,       // the vendors of every class; "..." looks up the box's text
    };
    // What the description box shows for a stored code its file no longer holds.
    static QString invalidText() { return QStringLiteral("<< Invalid Code >>"); }

    // The four controls, named `boxName`, `buttonName` and `descriptionName`,
    // laid out in `row` of the grid; the label takes the grid's first column.
    CodeField(Kind kind, const QString &label, const QString &boxName, const QString &buttonName,
              const QString &descriptionName, QGridLayout *grid, int row, QWidget *parent);

    QLabel *label = nullptr;
    QLineEdit *box = nullptr;
    QPushButton *button = nullptr;
    QLineEdit *description = nullptr;

    QString code() const;
    // A stored code with the title the caller read beside it.
    void show(const QString &code, const QString &title);
    // A stored code, its title looked up; a code its file lacks stays in the
    // box beside invalidText(), and a save refuses it (recheck).
    void load(const QString &code);
    void clear();
    void setShown(bool shown);
    bool isShown() const;
    // False when the box holds a stored code its file lacks: the lookup has
    // then answered (its message, or its listing), and the focus is in the box.
    bool recheck();
    // The title of a code of this kind, "" when its file has none.
    QString titleOf(const QString &code) const;
    bool holdsCode(const QString &code) const;

private:
    void validate(bool &cancel);
    void browse();
    // The lookup with its listing; true with a code chosen.
    bool lookUp(const QString &text, QString &code, QString &title) const;
    void take(const QString &code, const QString &title);

    const Kind kind_;
    bool invalid_ = false;   // the box holds a stored code the file lacks
};
