#pragma once
// The tests' temporary folder (every test's data folder and databases, the kept template
// database) in memory when the machine has room there: the files last only as long as a test,
// and the disk's waits for the forced writes of the databases the program makes itself (its
// first start, a restore by gbak) were most of a test run. MIREL_TESTES_EM_DISCO=1 keeps them
// in the usual temporary folder.

// Points TMPDIR (read by QDir::tempPath() and by every program a test starts) at
// /dev/shm/mirel-testes-<uid>; leaves it alone when that cannot be used. Call before anything
// creates a temporary file.
void UsaPastaTemporariaEmMemoria();
