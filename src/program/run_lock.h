// run_lock.h - one run per working folder.  Before a run opens any file it
// takes an advisory lock (flock) on a file of its own in the working
// folder; a second run started in the same folder finds the lock taken and
// ends at once, before it has touched any of the first run's files.  The
// system gives the lock up when the process ends, however it ends, so a
// killed run leaves no stale lock behind.  The (empty) lock file itself
// stays: removing it at the end would let a run that opened it just before
// lock a file that no longer has a name while a third run locks a new one.
#pragma once

#include <string>
#include <string_view>

// Takes the lock on the file NAME of the working folder, created when
// missing (its content is never touched; in a folder that cannot be written
// an existing lock file is opened for reading, which locks all the same).
// Returns 0 when the run holds the lock, 1 when another process holds it,
// -1 when the lock cannot be had (REASON then says why).
int LOCK_WORKING_FOLDER(std::string_view NAME, std::string& REASON);

// Gives the lock up (the end of the main program).
void UNLOCK_WORKING_FOLDER();
