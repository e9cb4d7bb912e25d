#pragma once
// Firebird's command-line tools (gbak, gfix, nbackup) for tests, started without the system's
// library cache: each start of a tool searches some 470 ICU library names before the one installed,
// and every miss maps and unmaps /etc/ld.so.cache, a TLB flush that costs about a millisecond on
// this kind of machine; half a second or more per tool start, most of a tool's run on a small
// database. Through the dynamic loader's --inhibit-cache the misses are plain failed opens in its
// default folders. Same binaries, same arguments, same environment otherwise.
#include <QString>

// The program to start for a Firebird tool ("gbak", "gfix", "nbackup"): a script in a folder of
// this process that runs the installed tool that way, or the installed tool itself where the
// loader cannot do it. The first call also puts that folder first on PATH, so the program's own
// lookup of the tools (QStandardPaths::findExecutable) finds the same scripts.
QString FerramentaFirebird(const QString& nome);

// Only the PATH part, for tests whose code under test looks the tools up itself; call it before
// that code runs (a suite's SetUpTestSuite, ahead of the fixture's members).
void UsaFerramentasFirebirdRapidas();
