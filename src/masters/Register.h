#pragma once
// Hands the master-file windows opened by name to their registries. The program and each test binary
// call it once, before anything is opened; nothing registers itself.

namespace orl {
void registerMasters();
}
