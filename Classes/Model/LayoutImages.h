#pragma once
// The pictures the widgets of a UI layout will show, found by reading the
// layout's JSON directly (no widgets are built): an ImageView's
// "fileNameData", a Button's "normalData", "pressedData" and
// "disabledData", a Panel's "backGroundImageData", each taken from its
// "path" when that is a non-empty string. A widget is searched before its
// children, the children depth-first in array order.
#include <rapidjson/document.h>

#include <string>
#include <vector>

// Widgets nested deeper than this are not searched (the layout reader
// rejects such files too); the pictures found above them are kept.
constexpr int kLayoutImagesMaxDepth = 64;

// Appends the pictures of `widget` and of the widgets below it to `paths`.
// Parts of the tree that are not shaped like widgets are skipped with a
// logged reason.
void collectLayoutImages(const rapidjson::Value& widget, std::vector<std::string>& paths);
