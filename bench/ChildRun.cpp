/*
 * Starts a command in a forked process, collects its output and measures it. The child redirects
 * its output and settings before it becomes the command, while the parent reads the pipe to its
 * end and then waits. From that come the peak memory and either the times the child printed or the
 * wall time around the whole run.
 */
#include "ChildRun.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <fcntl.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orl::bench {

Sample runChild(const std::vector<std::string> &argvIn, bool section, const std::string &work,
                const std::string &stdoutFile)
{
    std::vector<std::string> argv = argvIn;
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe");
    struct timeval t0, t1;
    gettimeofday(&t0, nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!stdoutFile.empty()) {
            const int fd = open(stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(fd, 1);
        } else {
            dup2(out[1], 1);
        }
        // The children keep their settings in the work folder, not the user's.
        setenv("XDG_CONFIG_HOME", (work + "/config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (work + "/runtime").c_str(), 1);
        const int err = open((work + "/children.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        dup2(err, 2);
        close(out[0]);
        std::vector<char *> args;
        for (std::string &a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        // execvp returns only when it fails; _exit then ends the forked copy without running the
        // parent's exit handlers, and 127 is treated as a failure below.
        execvp(args[0], args.data());
        _exit(127);
    }
    // The parent's own write end must be closed, or the loop below would never see the end of the
    // pipe.
    close(out[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    // Reading comes before wait4, because a child that filled the pipe would block while the
    // parent waited for it.
    while ((n = read(out[0], buf, sizeof buf)) > 0)
        text.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    struct rusage ru {};
    wait4(pid, &status, 0, &ru);
    gettimeofday(&t1, nullptr);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // The child's own words of why, the last it wrote.
        QFile log(QString::fromStdString(work + "/children.log"));
        QString why;
        if (log.open(QIODevice::ReadOnly))
            for (const QString &line : QString::fromUtf8(log.readAll()).split(u'\n'))
                if (line.startsWith(QStringLiteral("orl_bench ")))
                    why = line.section(u':', 1).trimmed();
        throw std::runtime_error("failed: " + argv[0] + " " + (argv.size() > 1 ? argv[1] : std::string()) + " (" +
                                 (why.isEmpty() ? "see " + work + "/children.log" : why.left(60).toStdString()) + ")");
    }
    Sample s;
    s.rssKiB = ru.ru_maxrss;
    if (section) {
        // This needs the pipe: with a `stdoutFile` no text arrives and the call throws.
        const auto at = text.find("ms=");
        if (at == std::string::npos)
            throw std::runtime_error("no time from " + argv[1]);
        s.ms = std::stod(text.substr(at + 3));
        if (const auto p = text.find("p99="); p != std::string::npos)
            s.p99 = std::stod(text.substr(p + 4));
    } else {
        s.ms = double(t1.tv_sec - t0.tv_sec) * 1e3 + double(t1.tv_usec - t0.tv_usec) / 1e3;
    }
    return s;
}

// Sorts its own copy; 1, 2, 3, 4 give 2.5, and an empty list gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace orl::bench
