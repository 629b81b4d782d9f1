#pragma once
// Hands the windows of the core that later levels open by name to their registries, and installs the check of the
// windows' rights. The program and each test binary
// call it once, before anything is opened; nothing registers itself.

namespace orl {
void registerCore();
}
