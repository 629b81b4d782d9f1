#pragma once
// Hands the settings windows opened by name to their registries. The program and each test binary
// call it once, before anything is opened; nothing registers itself.

namespace orl {
void registerSettings();
}
