#pragma once
// tintaro --import-page FILE without a window: the picture is cleaned and
// stored as the last page of My pages in the writable folder, as the game
// would keep it. Prints the stored page's path, then its region count
// ("<n> regions"), on stdout and returns 0; a refused or unreadable picture,
// or a page that could not be stored, gives the reason on stderr and 1.
#include "Options.h"

int runImportPage(const RunnerOptions& options);
// True when a window could be opened: a display is named.
bool hasDisplay();
