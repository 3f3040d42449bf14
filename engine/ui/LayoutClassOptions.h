#pragma once
// The options of each widget class of a layout file (see LayoutOptions.h
// for the checks). Every function returns false when an option is malformed.
#include <string>

#include "engine/ui/LayoutOptions.h"

namespace tin::ui {

class Widget;

// A new widget (autoreleased) of the layout class name, or null when the
// name is not a class of the format.
Widget* createWidgetOfClass(const std::string& classname);

// Class-specific options first (pictures give sizes), then the common ones.
bool applyClassOptions(const std::string& classname, Widget* widget, LayoutOptions& options);
bool applyCommonOptions(Widget* widget, LayoutOptions& options);
// "layoutParameter" (placement in a relative panel).
bool applyLayoutParameter(Widget* widget, LayoutOptions& options, ReadError* error);

}  // namespace tin::ui
