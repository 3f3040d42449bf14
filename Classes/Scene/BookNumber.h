#pragma once
// Book buttons are named after their cover pictures ("book-3.png"); the
// number in the name is the pack the book opens.
#include <string>

// The digits a local book's number can begin with (a twelfth book is pack 12).
constexpr const char* kBookDigits = "123456789";
// The book "My pages" (its cover's file name, as the local books' are).
constexpr const char* kMyPagesBook = "book-mypages.png";

// The decimal number that begins at the first character of `name` that is
// one of `digits`, as a floating-point reading would take it (in "book-3.png"
// it is 3), truncated; -1 when no such character is there.
int bookNumberIn(const std::string& name, const char* digits);

// The pack a shelf book opens: for a local book the number in its name, for
// a server book ("server-book-<pack>") its pack, for My pages its pack; -1
// when there is none.
int shelfBookPack(const std::string& name);

// The opening animation of the book of `pack` is "Book<d>", d what this
// returns: the pack's own when "Book<pack>.ExportJson" is among the
// resources, else one of the animations "Book1" to "Book<n>" that are, taken
// in turn by pack (the book then wears its own cover). 1 when there are none.
int openingAnimationOf(int pack);
