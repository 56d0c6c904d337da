// run_outputs.h - the files a run may write under names of its own in the
// working folder, and the main input that is one of them: a run given one
// of its own outputs as its main input would empty, move or replace that
// file before it has read it, so such a main input is refused before the
// run opens any file.
#pragma once

#include <string>
#include <string_view>

// True when the main input file NAME is one of the files the run may
// write under a fixed name in the working folder (the lock, the message
// log and its backup, the manager files, the listing and the main plot
// file; the fixed-name outputs and scratch files of the analyses, also
// those that go to the FOLDER, which is the working folder when none is
// given): the same file by its name, through a link at either name, or
// under another name of it.  OUTPUT then gets that output's name.  A name
// that holds no regular file is false here (the open of the main input
// says why it cannot be read).  Nothing is opened.
bool MAIN_INPUT_IS_OUTPUT(std::string_view NAME, std::string& OUTPUT);
