#pragma once
// A book of a server pack on the shelf: a blank cover of a colour from a
// fixed cycle ("server-book-1.png" .. "server-book-5.png"), the pack's logo
// in its window and its name on its label. Until every picture of the pack
// is stored, the book shows the coming-soon state: a veil with the words and
// a turning spinner.
#include <string>

struct PackInfo;

namespace tin {
class Node;
}

namespace ServerBook {

constexpr int kColours = 5;
// At most this many server books stand on the shelf (the rest wait, logged).
constexpr int kMaxBooks = 64;

// "server-book-<pack>": the button's name, from which the pack is read back.
std::string buttonName(int pack);
bool isButtonName(const std::string& name);
// The pack of a server book's name, -1 for any other name.
int packOf(const std::string& name);
// 1 .. kColours for server catalog position 0, 1, ...
int colourOf(int position);

// The cover with the logo and the name, as a sprite (anchor in the middle).
tin::Node* createCover(const PackInfo& entry, int colour);
// "server-book-<colour>.png": the blank cover of a colour of the cycle.
std::string coverFile(int colour);
// Puts the pack's logo in the window and its name on the label of a node
// whose content size is the cover's.
void dress(tin::Node* cover, const PackInfo& entry);
void setComingSoon(tin::Node* book, bool on);
// "n of m" under the spinner of a coming-soon book: how many of its pictures
// are stored. Nothing on a book that is not coming soon.
void showStored(tin::Node* book, int stored, int count);
// The "n of m" text a book shows, "" when none.
std::string storedText(const tin::Node* book);
bool isComingSoon(const tin::Node* book);

}  // namespace ServerBook
