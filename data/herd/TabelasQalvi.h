#pragma once
// The nine work tables of the sow-herd export to the Qalvi farm system, declared with the
// herd's; declared again here (a no-op once they are) for a run that did not log in.
void DeclaraTabelasQalvi();
