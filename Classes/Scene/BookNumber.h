#pragma once
// Book buttons are named after their cover pictures ("book-3.png"); the
// number in the name is the pack the book opens.
#include <string>

// The decimal number that begins at the first character of `name` that is
// one of `digits`, as a floating-point reading would take it (in "book-3.png"
// it is 3), truncated; -1 when no such character is there.
int bookNumberIn(const std::string& name, const char* digits);

// The pack a shelf book opens: for a local book the number after the first
// of "123456" in its name, for a server book ("server-book-<pack>") its pack;
// -1 when there is none.
int shelfBookPack(const std::string& name);
