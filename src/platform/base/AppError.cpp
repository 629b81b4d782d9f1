#include "platform/base/AppError.h"

#ifdef ORL_HAVE_BACKTRACE
#include <backtrace.h>
#endif
#include <cstdint>
#include <mutex>

namespace orl {

class CallStack {
public:
    // The return addresses of the caller's stack, innermost first (none when
    // the build cannot read them).
    static std::shared_ptr<const CallStack> here();
    // Frames already read (a trail's own errors carry the first failure's).
    explicit CallStack(std::shared_ptr<const std::vector<Frame>> frames) : frames_(std::move(frames))
    {
        std::call_once(read_, [] {});
    }
    CallStack() = default;

    const std::shared_ptr<const std::vector<Frame>> &frames() const
    {
        std::call_once(read_, [this] { frames_ = readFrames(); });
        return frames_;
    }

private:
    std::vector<std::uintptr_t> pcs_;
    mutable std::once_flag read_;
    mutable std::shared_ptr<const std::vector<Frame>> frames_;
    std::shared_ptr<const std::vector<Frame>> readFrames() const;
};

namespace {
bool refusalFromTheStart(qint32 number)
{
    return number == kRefusalNumber || number == kBooksBusyNumber;
}
} // namespace

AppError::AppError(qint32 number, QString source, QString description)
    : number_(number), source_(std::move(source)), description_(std::move(description)), firstNumber_(number),
      stack_(CallStack::here())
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
      stack_(std::make_shared<const CallStack>(std::move(frames))), cursor_(cursor) {}

const std::shared_ptr<const std::vector<Frame>> &AppError::frames() const
{
    return stack_->frames();
}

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
// The reader is not made for threads of its own: one reading at a time.
std::mutex &stateLock()
{
    static std::mutex m;
    return m;
}
backtrace_state *state()
{
    static backtrace_state *s = backtrace_create_state(nullptr, 0, nullptr, nullptr);
    return s;
}
int onAddress(void *data, uintptr_t pc)
{
    static_cast<std::vector<std::uintptr_t> *>(data)->push_back(pc);
    return 0;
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

// Not inlined, so that the frames start at its caller as they always have.
__attribute__((noinline)) std::shared_ptr<const CallStack> CallStack::here()
{
    auto stack = std::make_shared<CallStack>();
    std::lock_guard<std::mutex> hold(stateLock());
    if (backtrace_state *s = state())
        backtrace_simple(s, 1, onAddress, onError, &stack->pcs_);
    return stack;
}

// Each address as a full backtrace reads it: the functions inlined at it
// first, then the one it lies in.
std::shared_ptr<const std::vector<Frame>> CallStack::readFrames() const
{
    auto frames = std::make_shared<std::vector<Frame>>();
    std::lock_guard<std::mutex> hold(stateLock());
    if (backtrace_state *s = state()) {
        for (std::uintptr_t pc : pcs_)
            backtrace_pcinfo(s, pc, onFrame, onError, frames.get());
    }
    return frames;
}

__attribute__((noinline)) std::shared_ptr<const std::vector<Frame>> captureFrames()
{
    auto frames = std::make_shared<std::vector<Frame>>();
    std::lock_guard<std::mutex> hold(stateLock());
    if (backtrace_state *s = state())
        backtrace_full(s, 1, onFrame, onError, frames.get());
    return frames;
}
#else
std::shared_ptr<const CallStack> CallStack::here()
{
    return std::make_shared<CallStack>();
}

std::shared_ptr<const std::vector<Frame>> CallStack::readFrames() const
{
    return std::make_shared<std::vector<Frame>>();
}

std::shared_ptr<const std::vector<Frame>> captureFrames()
{
    return std::make_shared<std::vector<Frame>>();
}
#endif

} // namespace orl
