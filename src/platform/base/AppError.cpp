#include "platform/base/AppError.h"

#ifdef ORL_HAVE_BACKTRACE
#include <backtrace.h>
#endif

namespace orl {

namespace {
bool refusalFromTheStart(qint32 number)
{
    return number == kRefusalNumber || number == kBooksBusyNumber;
}
} // namespace

AppError::AppError(qint32 number, QString source, QString description)
    : number_(number), source_(std::move(source)), description_(std::move(description)), firstNumber_(number),
      frames_(captureFrames())
{
    const QString marked = refusalInMessage(description_);
    if (!marked.isNull()) {
        description_ = marked;
        markRefusal(marked);
    } else if (refusalFromTheStart(number)) {
        markRefusal(description_);
    }
}

AppError::AppError(qint32 number, QString source, QString description,
                   std::shared_ptr<const std::vector<Frame>> frames, int cursor)
    : number_(number), source_(std::move(source)), description_(std::move(description)), firstNumber_(number),
      frames_(std::move(frames)), cursor_(cursor) {}

void refuse(const QString &text, const QString &source)
{
    AppError e(kOwnFirstNumber, source, text);
    e.markRefusal(text);
    throw e;
}

QString refusalInMessage(const QString &message)
{
    const QLatin1StringView mark(kRefusalMark);
    const qsizetype at = message.indexOf(mark);
    if (at < 0)
        return QString();
    // The server may put its own words before the message (PostgreSQL's
    // "ERROR:  ") and after it (where it was raised).
    QString text = message.mid(at + mark.size());
    for (const char *tail : {"\nCONTEXT:", "\nLINE ", "(QPSQL", "(QSQLITE"}) {
        const qsizetype end = text.indexOf(QLatin1StringView(tail));
        if (end >= 0)
            text.truncate(end);
    }
    return text.trimmed();
}

const char *AppError::what() const noexcept
{
    if (what_.empty())
        what_ = description_.toStdString();
    return what_.c_str();
}

#ifdef ORL_HAVE_BACKTRACE
namespace {
backtrace_state *state()
{
    static backtrace_state *s = backtrace_create_state(nullptr, 0, nullptr, nullptr);
    return s;
}
int onFrame(void *data, uintptr_t, const char *file, int line, const char *function)
{
    auto *out = static_cast<std::vector<Frame> *>(data);
    if (file)
        out->push_back({QString::fromUtf8(file), line, function ? QString::fromUtf8(function) : QString()});
    return 0;
}
void onError(void *, const char *, int) {}
} // namespace

std::shared_ptr<const std::vector<Frame>> captureFrames()
{
    auto frames = std::make_shared<std::vector<Frame>>();
    if (backtrace_state *s = state())
        backtrace_full(s, 1, onFrame, onError, frames.get());
    return frames;
}
#else
std::shared_ptr<const std::vector<Frame>> captureFrames()
{
    return std::make_shared<std::vector<Frame>>();
}
#endif

} // namespace orl
