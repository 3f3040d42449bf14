#pragma once
// The files that keep one picture's progress in its pack's writable folder:
// the progress picture, the page browser's thumbnail and the undo history.
// They are written as one unit (FileSet): after a kill or a full disk the
// three come from the same save, or are the ones of the save before. Whoever
// reads them settles them first, which finishes or throws away a save that
// was cut short.
#include <string>
#include <vector>

class PictureProgress {
public:
    static constexpr const char* kUndoRole = "history_undo.bin";
    static constexpr const char* kJournalRole = "history_saving.txt";

    // What one save writes. An empty thumbnail or history removes the old
    // file, so that none stays that belongs to another save.
    struct Contents {
        std::vector<unsigned char> picture;  // required
        std::vector<unsigned char> logo;
        std::vector<unsigned char> undo;
    };

    PictureProgress(int pack, int picture);

    const std::string& picturePath() const { return m_picture; }
    const std::string& logoPath() const { return m_logo; }
    const std::string& undoPath() const { return m_undo; }
    const std::string& journalPath() const { return m_journal; }

    void settle() const;
    // False (logged) when nothing could be written: the files of the last
    // good save are then untouched.
    bool write(const Contents& contents) const;

private:
    std::vector<std::string> paths() const;

    int m_pack;
    std::string m_picture;
    std::string m_logo;
    std::string m_undo;
    std::string m_journal;
};
