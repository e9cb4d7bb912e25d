#pragma once
// SIGTERM and SIGINT (logout, shutdown, Ctrl+C) close the program through its
// message loop, so the logs and the database are closed as on a normal exit.
void InstalaSinaisEncerramento();
