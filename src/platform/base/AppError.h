#pragma once
// The one error type of the program: number, source and description, as the
// database client and the runtime carry them. The frames of the first failure
// are kept so that each procedure it passes can name its own failing line:
// their return addresses are taken when the error is made, their files and
// lines read from the debug information only when a procedure asks for them
// (the first reading in a process is costly, and many errors are caught
// before any procedure sees them).
#include <QString>
#include <exception>
#include <memory>
#include <vector>

namespace orl {

struct Frame {
    QString file;
    int line = 0;
    QString function;
};

// The call stack of a first failure (AppError.cpp), shared by the error's
// copies.
class CallStack;

constexpr qint32 kOwnErrorNumber = qint32(0x80040064);   // re-raised by every trail
constexpr qint32 kOwnFirstNumber = qint32(0x80040000);   // the program's own first failure
constexpr qint32 kReportMissingNumber = qint32(0x80040001);
constexpr qint32 kOverflowNumber = 6;
constexpr qint32 kTypeMismatchNumber = 13;
// Another workstation held the books longer than a statement may wait (the
// database client's "timeout expired").
constexpr qint32 kBooksBusyNumber = qint32(0x80040E31);
// What the machine refuses the books: a full or read-only disk, the books
// file unwritable, the server's connection lost.
constexpr qint32 kMachineRefusedNumber = qint32(0x80040E32);
// The server's raised error: what a stored procedure says no to.
constexpr qint32 kRefusalNumber = 50000;
// A refusal raised inside a statement (a function or a trigger of the books)
// reaches the client as the statement's message: this mark in front of the
// text tells the database layer to raise it as a refusal again.
inline constexpr char kRefusalMark[] = "[refused] ";

class AppError : public std::exception {
public:
    AppError(qint32 number, QString source, QString description);
    AppError(qint32 number, QString source, QString description,
             std::shared_ptr<const std::vector<Frame>> frames, int cursor);

    qint32 number() const { return number_; }
    const QString &source() const { return source_; }
    const QString &description() const { return description_; }

    // The number of the first failure; the trail's own errors keep it, so the
    // top can tell what went wrong underneath.
    qint32 firstNumber() const { return firstNumber_; }
    // The text of the statement that failed, without its bound values; empty
    // when the failure was not a statement's.
    const QString &statement() const { return statement_; }
    void setStatement(QString sql) { statement_ = std::move(sql); }
    // Takes over the first failure's number and statement from the error this
    // one extends.
    void keepOrigin(const AppError &inner)
    {
        firstNumber_ = inner.firstNumber_;
        statement_ = inner.statement_;
        refusal_ = inner.refusal_;
        refusalText_ = inner.refusalText_;
    }
    bool booksBusy() const { return firstNumber_ == kBooksBusyNumber; }

    // A refusal is what the books say no to (a state changed meanwhile, a
    // closed month, a code taken or in use, a total past the range, the books
    // busy): the window says so and goes on; it never ends the program.
    // The server's raised errors and busy books are refusals from the start.
    bool refusal() const { return refusal_; }
    // The refusal's own words, without the location lines of the trail.
    const QString &refusalText() const { return refusalText_; }
    void markRefusal(const QString &text)
    {
        refusal_ = true;
        refusalText_ = text;
    }

    // Frames of the first failure, innermost first (empty when unavailable).
    const std::shared_ptr<const std::vector<Frame>> &frames() const;
    int frameCursor() const { return cursor_; }

    const char *what() const noexcept override;

private:
    qint32 number_;
    QString source_;
    QString description_;
    qint32 firstNumber_;
    QString statement_;
    std::shared_ptr<const CallStack> stack_;
    int cursor_ = 0;
    bool refusal_ = false;
    QString refusalText_;
    mutable std::string what_;
};

// A refusal with these words (the program's own first failure number).
[[noreturn]] void refuse(const QString &text, const QString &source = QStringLiteral("Orlanbrooke"));
// A refusal as the database client hands it back: the message of a failed
// statement with the refusal mark in front of it; the text without the mark,
// or a null string when the message carries none.
QString refusalInMessage(const QString &message);

// The call stack at this point, innermost first; empty when the build has no
// way of reading it.
std::shared_ptr<const std::vector<Frame>> captureFrames();

} // namespace orl
