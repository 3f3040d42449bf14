#pragma once
// The sanitizer build's leak check, run by the runner once the game has
// shut down and its worker threads are idle or gone, instead of at process
// exit, where it raced the GL driver's threads and exit handlers (the
// checker's tracer could crash under load). Nothing in other builds.
void checkForLeaksNow();
