#pragma once
// Many workstations saving into one server's books at once (scripts/pg-stress),
// and a save held open mid-way, for the check of a killed client:
//
//   orl_bench stress-books ADDRESS               the books and what the saves need
//   orl_bench stress ADDRESS WORKER SECONDS JOURNAL [--busy-ms N]
//   orl_bench stress-hold ADDRESS MS JOURNAL     one save begun, held MS ms (-1: until killed)
//   orl_bench stress-check ADDRESS SECONDS JOURNAL...
//
// ADDRESS is libpq's keywords ("host=... port=... dbname=... user=..."), never
// a password. Every save goes through the writers the entry windows call,
// each in one transaction, its number drawn inside it as the windows draw it.
#include <QStringList>

namespace orl::bench {

// True when `mode` is one of the above; `status` is then the process's exit status.
bool runStressMode(const QString &mode, const QStringList &args, int &status);

} // namespace orl::bench
