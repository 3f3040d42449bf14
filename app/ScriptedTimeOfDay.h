#pragma once
// The time of day picks the character's greeting (and so how long it talks):
// every scripted session, on any runner or host, is at ten in the morning,
// so that one script draws the same frames whenever it is played.
void useScriptedTimeOfDay();
