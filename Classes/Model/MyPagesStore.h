#pragma once
// The pages of the writable book "My pages", in a folder of their own below
// the writable directory ("<writable>/TintaroPacks/MyPages/"), named like
// the pictures of any pack: "L<ii>_picture.png" with its progress, thumbnail
// and undo history beside it.
//
// A page keeps its slot number (the <ii>) for as long as it lives, so its
// progress never moves; deleting a page leaves a gap, which the page browser
// closes up (position n of the book is the n-th slot in ascending order). A
// new page takes the slot after the last one, so it comes last in the book.
//
// Storing and deleting are each one file-set write ("L<ii>_page_saving.txt"
// is its journal): the picture goes in, or out, together with the removal of
// whatever progress files that slot still holds, so a kill or a full disk
// never leaves a page showing another page's colouring. Listing the slots
// settles such a write first.
//
// Files only (no textures, no scene): the caller drops what the texture
// cache holds of a slot it changed. Main-loop thread only (or a process of
// its own, as the desktop import).
#include <string>
#include <vector>

class MyPagesStore {
public:
    static constexpr const char* kFolder = "MyPages";
    static constexpr const char* kJournalRole = "page_saving.txt";
    // The most pages the book holds (a pack's largest picture count).
    static constexpr int kMaxPages = 60;
    // Slot numbers are written with at most three digits.
    static constexpr int kLastSlot = 999;

    // `folder` is the book's folder, ending with "/"; it need not exist yet.
    explicit MyPagesStore(std::string folder);

    const std::string& folder() const { return m_folder; }
    std::string picturePath(int slot) const;
    // The slots of the stored pages, ascending (interrupted writes settled first).
    std::vector<int> slots() const;
    // The slot the next stored page takes; 0 when the book is full.
    int nextSlot() const;

    struct Stored {
        bool ok = false;
        int slot = 0;
        std::string path;    // the picture, when stored
        std::string reason;  // why not, when not
    };
    // Stores the PNG bytes of a page as the book's last page (creating the
    // folders it needs).
    Stored store(const std::vector<unsigned char>& png) const;
    // Deletes the page of `slot` with its progress, thumbnail and undo
    // history. False (with *reason) when there is no such page or the
    // change could not be written (nothing is changed then).
    bool remove(int slot, std::string* reason) const;

private:
    std::string path(int slot, const std::string& role) const;
    std::string journalPath(int slot) const;
    // The picture and the progress files of a slot: every file a page write touches.
    std::vector<std::string> files(int slot) const;
    // A progress save of the slot cut short is finished or thrown away first.
    void settle(int slot) const;
    bool writePage(int slot, const std::vector<unsigned char>* png) const;

    std::string m_folder;
};
