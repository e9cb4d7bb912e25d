#pragma once
// The embedded engine keeps its lock files per installation, in the data folder, so separate
// installations on one machine never wait on each other's engine, and every program of one
// installation sees the others' use of the database.

// Before the first connection of the process; a lock folder already set (FIREBIRD_LOCK) stays.
void DefinePastaTravasFirebird();
