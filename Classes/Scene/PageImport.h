#pragma once
// How a picture becomes a page of "My pages", whoever brings it: the
// browser's and Android's pickers (their hosts call importPageImage with the
// picked file's bytes), a file dropped on the desktop window, or the desktop
// runner's --import-page FILE. Each opens the import (Scene/PageImportLayer)
// over the running screen: cleaning on a worker thread, the preview, keep or
// cancel. Main-loop (game) thread only.
#include <string>
#include <vector>

namespace tin {
class Node;
}

class PageImportLayer;

namespace PageImport {

// The entry the hosts call once the device's picker gave a file: `bytes` is
// the whole file, `displayName` its name for the log. The parental gate was
// passed before the picker opened (requestPageImage). Null (logged) when no
// screen is running or an import is already open.
PageImportLayer* importPageImage(std::vector<unsigned char> bytes, const std::string& displayName);
// A picked file its host could not read whole: `reason` (PageImportWork's
// unreadableReason or tooLargeReason) shows over the screen, nothing is stored.
PageImportLayer* refusePageImage(const std::string& displayName, const std::string& reason);
// The same for a file on this device; a file that cannot be read shows its
// reason over the screen.
PageImportLayer* importPageFile(const std::string& path);
// A file dropped on the desktop window: a grown-up passes the gate first.
void importDroppedFile(const std::string& path);
// Behind the gate over `over`: asks the device for a picture to import
// (DeviceServices::pickPageImage); its answer comes through importPageImage.
void requestPageImage(tin::Node* over);

}  // namespace PageImport
