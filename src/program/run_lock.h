// run_lock.h - one run per folder.  Before a run opens any file it takes an
// advisory lock (flock) on a file of its own in the working folder; a
// second run started in the same folder finds the lock taken and ends at
// once, before it has touched any of the first run's files.  A run whose
// main input names a FOLDER that its steps write files to takes the same
// lock in that folder as well, before its first step, so that two runs in
// different working folders never share the files of one FOLDER (nor a run
// the working folder of another).  The system gives the locks up when the
// process ends, however it ends, so a killed run leaves no stale lock
// behind.  The (empty) lock files themselves stay: removing one at the end
// would let a run that opened it just before lock a file that no longer
// has a name while a third run locks a new one.
#pragma once

#include <string>
#include <string_view>

// Takes the lock on the file NAME of the working folder, created when
// missing (its content is never touched; in a folder that cannot be written
// an existing lock file is opened for reading, which locks all the same).
// Locks held before are given up first.  Returns 0 when the run holds the
// lock, 1 when another process holds it, 2 when NAME is a symbolic link
// (never followed, nor used as the lock: REASON says so), 3 when NAME holds
// no regular file (a FIFO, never waited on, a folder, a socket, a device:
// REASON says what), -1 when the lock cannot be had (REASON then says why:
// the refusal of the folder, not a missing file).
int LOCK_WORKING_FOLDER(std::string_view NAME, std::string& REASON);

// Takes the lock on the file NAME of a further folder the run writes to,
// as LOCK_WORKING_FOLDER does, keeping the locks held: 0 also when NAME is
// a lock file the run holds already (the FOLDER is the working folder), 1
// when another process holds it, 2 when NAME is a symbolic link, 3 when it
// holds no regular file, -1 when it cannot be had.
int LOCK_FURTHER_FOLDER(std::string_view NAME, std::string& REASON);

// Gives every lock up (the end of the main program).
void UNLOCK_WORKING_FOLDER();
