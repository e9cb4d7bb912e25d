#pragma once
// SIGTERM and SIGINT (logout, shutdown, Ctrl+C) close the program through its
// message loop, so the logs and the database are closed as on a normal exit.
// The signals are blocked in every thread and read from a signalfd by the GUI
// thread: delivered to a database engine thread, they would interrupt its waits.

// First thing in main, before any thread exists.
void BloqueiaSinaisEncerramento();
// Once the QApplication exists.
void InstalaSinaisEncerramento();
