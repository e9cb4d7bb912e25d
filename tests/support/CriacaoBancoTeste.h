#pragma once
// The database a program start creates, made by the release scripts once per test program: the
// first start that finds a new, empty database runs the update for real and keeps the file it
// made in the temp folder, named by the scripts and this build of the test program; every later
// start, in this process or another of the same program, gets that file copied over its own new,
// empty database (the same scripts on the same empty file make the same database) and then runs
// the update as usual, which finds nothing left to apply. Starts on an existing database are
// untouched.

// Sets the start's database update (DefineAtualizacaoBanco) to the program's own update,
// AtualizaBancoNaPartida, with the creation reused: call after the program's start steps set it.
void ReaproveitaCriacaoDoBanco();
