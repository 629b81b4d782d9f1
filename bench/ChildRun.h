#pragma once
// One run of a mode of this program in a process of its own: what it printed,
// how long it took and how much memory it held at most.
#include <string>
#include <vector>

namespace orl::bench {

struct Sample {
    double ms = 0;
    double p99 = -1;   // the child's 99th percentile, when it gives one
    long rssKiB = 0;
};

// Runs argv with its settings in `work` (its standard error appended to
// work/children.log, its standard output to `stdoutFile` when one is named).
// `section`: the child prints its own time ("ms=", "p99="); else the whole
// process is timed. A child that fails throws, with its last own words of why.
Sample runChild(const std::vector<std::string> &argv, bool section, const std::string &work,
                const std::string &stdoutFile = std::string());

double median(std::vector<double> v);

} // namespace orl::bench
