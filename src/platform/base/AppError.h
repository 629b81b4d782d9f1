#pragma once
// The one error type of the program: number, source and description, as the
// database client and the runtime carry them. The frames of the first failure
// are kept so that each procedure it passes can name its own failing line.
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

constexpr qint32 kOwnErrorNumber = qint32(0x80040064);   // re-raised by every trail
constexpr qint32 kOwnFirstNumber = qint32(0x80040000);   // the program's own first failure
constexpr qint32 kReportMissingNumber = qint32(0x80040001);
constexpr qint32 kOverflowNumber = 6;
constexpr qint32 kTypeMismatchNumber = 13;

class AppError : public std::exception {
public:
    AppError(qint32 number, QString source, QString description);
    AppError(qint32 number, QString source, QString description,
             std::shared_ptr<const std::vector<Frame>> frames, int cursor);

    qint32 number() const { return number_; }
    const QString &source() const { return source_; }
    const QString &description() const { return description_; }

    // Frames of the first failure, innermost first (empty when unavailable).
    const std::shared_ptr<const std::vector<Frame>> &frames() const { return frames_; }
    int frameCursor() const { return cursor_; }

    const char *what() const noexcept override;

private:
    qint32 number_;
    QString source_;
    QString description_;
    std::shared_ptr<const std::vector<Frame>> frames_;
    int cursor_ = 0;
    mutable std::string what_;
};

// The call stack at this point, innermost first; empty when the build has no
// way of reading it.
std::shared_ptr<const std::vector<Frame>> captureFrames();

} // namespace orl
