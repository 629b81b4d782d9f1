#include "platform/base/AppError.h"

#ifdef ORL_HAVE_BACKTRACE
#include <backtrace.h>
#endif

namespace orl {

AppError::AppError(qint32 number, QString source, QString description)
    : number_(number), source_(std::move(source)), description_(std::move(description)), firstNumber_(number),
      frames_(captureFrames()) {}

AppError::AppError(qint32 number, QString source, QString description,
                   std::shared_ptr<const std::vector<Frame>> frames, int cursor)
    : number_(number), source_(std::move(source)), description_(std::move(description)), firstNumber_(number),
      frames_(std::move(frames)), cursor_(cursor) {}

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
