#pragma once
// The code field of the link windows: a code box, a "..." button and a
// locked box with the title of the code, over one lookup (the chart of
// accounts, the cost centers or the vendors). The field writes nothing: the
// window saves the box's text, which after a check is the code as the file
// stores it.
//
// Two families of windows use it, each with the check its users know:
// - the inventory and fixed-asset links (the default Style): the field is
//   one line after a right-aligned label; a code of the file is taken at
//   once, anything else goes through the listing and the move that left the
//   box waits for the next one; a stored code the file lacks is refused again
//   by every save (recheck);
// - the hospital's links (hospitalStyle): the box, "...", and title each
//   in a column of the grid; the lookup's answer decides (its listing or its
//   message), and a pick by "..." moves on to the next control.
#include <QObject>
#include <QString>
#include <QStringList>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// What "..." looks up.
enum class CodeBrowse {
    ByKind,         // accounts: the whole listing; the others: the box's text
    WholeListing,   // the whole listing, whatever the box holds
    TrimmedText,    // the box's text, blanks around it dropped
    None,           // "..." has no action of its own
};

struct CodeFieldStyle {
    bool hospital = false;       // the hospital's layout and check
    CodeBrowse browse = CodeBrowse::ByKind;
    bool trimmedEmpty = false;   // a box of blanks counts as empty: no lookup
    QStringList passes;          // texts the box takes without a lookup
};

class CodeField : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        Account,      // the chart of accounts, every account ("ALL")
        CostCenter,   // the cost centers
        Vendor,       // the vendors of every class
    };
    using Browse = CodeBrowse;
    using Style = CodeFieldStyle;
    static Style hospitalStyle(Browse browse, bool trimmedEmpty, QStringList passes = {})
    {
        return Style{true, browse, trimmedEmpty, std::move(passes)};
    }

    // What the description box shows for a stored code its file no longer holds.
    static QString invalidText() { return QStringLiteral("<< Invalid Code >>"); }

    // The four controls, named `boxName`, `buttonName` and `descriptionName`,
    // laid out in `row` of the grid; the label takes the grid's first column.
    CodeField(Kind kind, const QString &label, const QString &boxName, const QString &buttonName,
              const QString &descriptionName, QGridLayout *grid, int row, QWidget *parent, Style style = {});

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
    // True when the box is empty or holds a code of the file; otherwise the
    // lookup answers (its message, or its listing), the focus goes to the
    // box, and false.
    bool stands();
    // The title of a code of this kind, "" when its file has none.
    QString titleOf(const QString &code) const;
    bool holdsCode(const QString &code) const;

signals:
    // A code was taken from "..."'s lookup.
    void picked();

private:
    void validate(bool &cancel);
    void validateListed(bool &cancel);
    void browse();
    // The lookup with its listing; true with a code chosen.
    bool lookUp(const QString &text, QString &code, QString &title) const;
    void take(const QString &code, const QString &title);

    const Kind kind_;
    const Style style_;
    bool invalid_ = false;   // the box holds a stored code the file lacks
};
