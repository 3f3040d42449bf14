#pragma once
// The pictures of armatures: display nodes made from display data, and the
// sprite sheets a data file names. Main thread only.
#include <string>

#include "engine/armature/ArmatureData.h"
#include "engine/base/Ref.h"

namespace tin {

class Node;

// A sprite of the display's frame or image, placed as the display says.
// Images are looked up in `directory` (the data file's folder) first, then
// through the search paths. A picture that cannot be found gives an empty
// node in its place (logged), so display indices keep their meaning.
RefPtr<Node> createDisplayNode(const DisplayData& display, const std::string& directory);
// Whether `display` shows a picture (not the empty stand-in).
bool isLoadedDisplay(const Node* display);
// Adds the file's sprite sheets to the sprite-frame cache.
void loadSpriteSheets(const ArmatureFileData& data);

}  // namespace tin
