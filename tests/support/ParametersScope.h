#pragma once
// The site's settings module1 keeps for the life of the program, put back as
// they were when the scope ends. A test loads its own books' settings into
// them, and a setting of reset rule N keeps a loaded value through every later
// load without a row for it (as the program's settings do), so without this it
// would outlive the test's books into the next test of the process.
#include "core/clsParameters.h"
#include "core/module1.h"

namespace orltest {

class ParametersScope {
public:
    ParametersScope() : saved_(module1::Parameters()) {}
    ~ParametersScope() { module1::Parameters() = saved_; }
    ParametersScope(const ParametersScope &) = delete;
    ParametersScope &operator=(const ParametersScope &) = delete;

private:
    clsParameters saved_;
};

} // namespace orltest
