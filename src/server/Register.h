#pragma once
// Hands the stand-in procedures, functions and schema steps of every subsystem to their registries. The program and each test binary
// call it once, before anything is opened; nothing registers itself.

namespace orl {
void registerServer();
}
