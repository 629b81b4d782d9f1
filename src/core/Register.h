#pragma once
// Hands the windows of the core that later levels open by name to their registries. The program and each test binary
// call it once, before anything is opened; nothing registers itself.

namespace orl {
void registerCore();
}
