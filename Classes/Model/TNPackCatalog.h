#pragma once
// The pack catalog format: an XML property list whose root dictionary holds
// under "PacksInfo" an array with one dictionary per pack, in shelf order
// ("PackId" and "ItemsCount" integers, "PackName" and "Logo" strings; a
// missing key reads as 0 or ""). The local catalog among the assets and
// the content server's catalog share it.
//
// The server's copy is outside input, so the reader is strict about the
// shape (the root must be a dictionary, "PacksInfo" an array of
// dictionaries) and lenient only about missing keys.
#include <cstddef>
#include <string>
#include <vector>

#include "Model/TNPackInfo.h"
#include "engine/base/Value.h"

// Fills `out` (emptied first) from a catalog document. False with the
// reason in *reason when the document is not a catalog or lists no packs.
bool parsePackCatalog(const char* data, size_t size, std::vector<PackInfo>& out, std::string* reason);
bool packCatalogFromValue(const tin::Value& root, std::vector<PackInfo>& out, std::string* reason);

// A logo name the server may give that is safe both as a file name in the
// logo folder and as the last segment of a URL: 1 to 128 characters out
// of letters, digits, '.', '_' and '-', not starting with '.', and no "..".
bool isPlainLogoName(const std::string& name);
// A version the server may give a picture or logo ("PictureVersions",
// "LogoVersion"): 1 to 64 letters, digits, '_' or '-'.
bool isPlainVersion(const std::string& version);
