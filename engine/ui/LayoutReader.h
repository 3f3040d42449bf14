#pragma once
// Reads UI layout files (JSON, the format docs/formats.md describes under
// "UI layout files"): the object's "widgetTree" becomes a tree of widgets.
// A file that is not valid, or breaks the format anywhere, gives no tree at
// all; the log names the file, the place in it and the reason.
#include <string>

namespace tin::ui {

class Widget;

class LayoutReader {
public:
    // The root widget (autoreleased) of the layout file `file`, found
    // through the search paths; null (logged) when it is missing or malformed.
    static Widget* widgetFromJsonFile(const std::string& file);
    // The same for JSON text; `source` names it in the log.
    static Widget* widgetFromJsonString(const std::string& json, const std::string& source);
    // Why the last read gave no tree ("" after a tree was made). Main thread.
    static const std::string& getLastError();
};

}  // namespace tin::ui
