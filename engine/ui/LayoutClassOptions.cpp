/*
 * Creates widgets from layout class names and applies their JSON options. createWidgetOfClass()
 * and applyClassOptions() must be given the same name, since the second casts the widget by it.
 * Readers collect values in locals that hold the defaults and set the widget once a group of
 * options has been checked. Class options go before the common ones, so that an explicit width or
 * height overrides the size a picture gave.
 */
#include "engine/ui/LayoutClassOptions.h"

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace tin::ui {

namespace {

// Upper bound for widths, heights and the list item margin; the range check lets the bound itself
// pass.
constexpr float kMaxSize = 1e6f;

bool readImageView(ImageView* image, LayoutOptions& o) {
    std::string file;
    if (!o.picture("fileNameData", &file)) return false;
    // The result is ignored: a well-formed option naming a file that cannot be loaded is not a
    // malformed layout.
    image->loadTexture(file);
    return true;
}

bool readTitle(Button* button, LayoutOptions& o) {
    std::string text, font;
    float size = 20;
    Color3B color = Color3B::WHITE;
    bool hasColor = false;
    // The chain stops at the first malformed option, so later ones are neither read nor reported.
    if (!o.string("text", &text) || !o.number("fontSize", &size, 1, 512) || !o.string("fontName", &font) ||
        !o.color("textColor", &color, &hasColor)) {
        return false;
    }
    // Without a text the button gets no title at all, though the font options above have still
    // been checked.
    if (text.empty()) return true;
    button->setTitleFontName(font);
    button->setTitleFontSize(size);
    button->setTitleColor(color);
    button->setTitleText(text);
    return true;
}

bool readButton(Button* button, LayoutOptions& o) {
    std::string normal, pressed, disabled;
    bool zoom = false, enabled = true;
    float zoomScale = 0.1f;
    // The pressed button is drawn at 1 + zoomScale, so the range -0.9..10 means 0.1 to 11 times
    // its size; the lower bound keeps the scale above zero.
    if (!o.picture("normalData", &normal) || !o.picture("pressedData", &pressed) ||
        !o.picture("disabledData", &disabled) || !o.boolean("pressedZoom", &zoom) ||
        !o.number("zoomScale", &zoomScale, -0.9f, 10) || !o.boolean("enabled", &enabled)) {
        return false;
    }
    button->loadTextures(normal, pressed, disabled);
    button->setPressedActionEnabled(zoom);
    button->setZoomScale(zoomScale);
    button->setEnabled(enabled);
    // Title options are checked after the button's own have been applied, so a false result can
    // leave a partly configured button.
    return readTitle(button, o);
}

bool readText(Text* text, LayoutOptions& o) {
    std::string string, font;
    float size = 20;
    Color3B color = Color3B::WHITE;
    bool hasColor = false;
    int align = 0;
    if (!o.string("text", &string) || !o.number("fontSize", &size, 1, 512) || !o.string("fontName", &font) ||
        !o.color("textColor", &color, &hasColor) ||
        !o.choice("hAlignment", {"left", "center", "right"}, &align)) {
        return false;
    }
    text->setFontName(font);
    text->setFontSize(size);
    // The cast relies on the names above standing in the order of the TextAlign values.
    text->setTextHorizontalAlignment(static_cast<TextAlign>(align));
    text->setString(string);
    // Set only when given, so that a text without the option keeps its own colour.
    if (hasColor) text->setTextColor(color);
    return true;
}

bool readCheckBox(CheckBox* box, LayoutOptions& o) {
    std::string normal, selected, cross, disabled, crossDisabled;
    bool isSelected = false, enabled = true;
    if (!o.picture("boxData", &normal) || !o.picture("boxSelectedData", &selected) ||
        !o.picture("crossData", &cross) || !o.picture("boxDisabledData", &disabled) ||
        !o.picture("crossDisabledData", &crossDisabled) || !o.boolean("selected", &isSelected) ||
        !o.boolean("enabled", &enabled)) {
        return false;
    }
    box->loadTextures(normal, selected, cross, disabled, crossDisabled);
    // Just stores the flag, so loading a selected box does not run the selection callback.
    box->setSelected(isSelected);
    box->setEnabled(enabled);
    return true;
}

// Shared by panels and lists. Lists pass false for `withLayoutType`: "layoutType" is then not
// asked for and the type stays absolute.
bool readPanel(Layout* panel, LayoutOptions& o, bool withLayoutType) {
    std::string image;
    Color3B color;
    bool hasColor = false, clip = false;
    int opacity = 255, type = 0;
    if (!o.picture("backGroundImageData", &image) || !o.color("backGroundColor", &color, &hasColor) ||
        !o.integer("backGroundColorOpacity", &opacity, 0, 255) || !o.boolean("clipAble", &clip)) {
        return false;
    }
    if (withLayoutType && !o.choice("layoutType", {"absolute", "relative"}, &type)) return false;
    panel->setBackGroundImage(image);
    // Skipped without the option because the setter also switches the colour on and would paint a
    // background nobody asked for.
    if (hasColor) panel->setBackGroundColor(color);
    panel->setBackGroundColorOpacity(static_cast<uint8_t>(opacity));
    panel->setClippingEnabled(clip);
    panel->setLayoutType(type == 1 ? Layout::Type::Relative : Layout::Type::Absolute);
    return true;
}

// The allowed words depend on the direction, so the list's direction must be set first: "top" is
// accepted for a horizontal list and refused for a vertical one.
bool readListGravity(ListView* list, LayoutOptions& o) {
    // -1 marks an absent option; the list then keeps its gravity.
    int gravity = -1;
    if (list->getDirection() == ListView::Direction::Horizontal) {
        if (!o.choice("gravity", {"top", "center", "bottom"}, &gravity)) return false;
        const ListView::Gravity values[] = {ListView::Gravity::Top, ListView::Gravity::CenterVertical,
                                            ListView::Gravity::Bottom};
        if (gravity >= 0) list->setGravity(values[gravity]);
    } else {
        if (!o.choice("gravity", {"left", "center", "right"}, &gravity)) return false;
        // Indexed by the position of the name: "center" is 1, here CenterHorizontal, while a
        // horizontal list maps it to CenterVertical.
        const ListView::Gravity values[] = {ListView::Gravity::Left, ListView::Gravity::CenterHorizontal,
                                            ListView::Gravity::Right};
        if (gravity >= 0) list->setGravity(values[gravity]);
    }
    return true;
}

bool readListView(ListView* list, LayoutOptions& o) {
    int direction = 0;
    float margin = 0;
    bool bounce = false, inertia = true;
    // readPanel() comes first and applies the panel options before the list's own are checked.
    if (!readPanel(list, o, false) || !o.choice("direction", {"vertical", "horizontal"}, &direction) ||
        !o.number("itemMargin", &margin, 0, kMaxSize) || !o.boolean("bounceEnable", &bounce) ||
        !o.boolean("inertiaScroll", &inertia)) {
        return false;
    }
    list->setDirection(direction == 1 ? ListView::Direction::Horizontal : ListView::Direction::Vertical);
    list->setItemsMargin(margin);
    list->setBounceEnabled(bounce);
    list->setInertiaScrollEnabled(inertia);
    // Has to follow setDirection(), as the direction decides which gravity names are read.
    return readListGravity(list, o);
}

bool readMargin(const rapidjson::Value& v, const std::string& path, ReadError* error, Margin* margin) {
    if (!v.IsObject()) return error->fail(path, "must be an object");
    // A reader of its own for the nested object makes errors carry the full path; sides left out
    // keep the Margin defaults.
    LayoutOptions o(&v, path, error);
    if (!o.number("left", &margin->left) || !o.number("top", &margin->top) ||
        !o.number("right", &margin->right) || !o.number("bottom", &margin->bottom)) {
        return false;
    }
    return true;
}

bool readLayoutParameter(Widget* widget, LayoutOptions& options, ReadError* error) {
    const rapidjson::Value* v = options.member("layoutParameter");
    // A widget without the option is valid and gets no parameter.
    if (!v) return true;
    std::string path = options.pathOf("layoutParameter");
    if (!v->IsObject()) return error->fail(path, "must be an object");
    LayoutOptions o(v, path, error);
    // Starting at -1 tells a missing "type" from "relative", which is index 0. A missing "align"
    // needs no such mark and stays 0, "none".
    int type = -1, align = 0;
    if (!o.choice("type", {"relative"}, &type)) return false;
    if (type != 0) return error->fail(path + "/type", "is required (\"relative\")");
    // The index is cast to RelativeAlign below, so this order must match its values: "center" is
    // 5.
    if (!o.choice("align",
                  {"none", "topLeft", "top", "topRight", "left", "center", "right", "bottomLeft", "bottom",
                   "bottomRight"},
                  &align)) {
        return false;
    }
    Margin margin;
    const rapidjson::Value* m = o.member("margin");
    if (m && !readMargin(*m, o.pathOf("margin"), error, &margin)) return false;
    // Created after type, align and margin have all passed, so a malformed parameter changes
    // nothing on the widget.
    widget->setLayoutParameter(RelativeLayoutParameter::create(static_cast<RelativeAlign>(align), margin));
    return true;
}

}  // namespace

// A name added here needs its own line in applyClassOptions() too, or its class options are not
// read.
Widget* createWidgetOfClass(const std::string& classname) {
    if (classname == "Widget") return Widget::create();
    if (classname == "Panel" || classname == "Layout") return Layout::create();
    if (classname == "Button") return Button::create();
    if (classname == "ImageView") return ImageView::create();
    if (classname == "Text") return Text::create();
    if (classname == "CheckBox") return CheckBox::create();
    if (classname == "ListView") return ListView::create();
    return nullptr;
}

// The casts are unchecked, so the widget must really be of the named class. "Widget" has no
// options of its own and simply succeeds.
bool applyClassOptions(const std::string& classname, Widget* widget, LayoutOptions& o) {
    if (classname == "Panel" || classname == "Layout")
        return readPanel(static_cast<Layout*>(widget), o, true);
    if (classname == "Button") return readButton(static_cast<Button*>(widget), o);
    if (classname == "ImageView") return readImageView(static_cast<ImageView*>(widget), o);
    if (classname == "Text") return readText(static_cast<Text*>(widget), o);
    if (classname == "CheckBox") return readCheckBox(static_cast<CheckBox*>(widget), o);
    if (classname == "ListView") return readListView(static_cast<ListView*>(widget), o);
    return true;
}

bool applyCommonOptions(Widget* widget, LayoutOptions& o) {
    std::string name;
    int tag = -1, z = 0, opacity = 255;
    // Position, size, anchor and touch start from the widget's current values, so absent options
    // keep what its class set up, such as a panel's anchor (0, 0) or a button's enabled touch.
    Vec2 position = widget->getPosition();
    Size size = widget->getContentSize();
    Vec2 anchor = widget->getAnchorPoint();
    float scaleX = 1, scaleY = 1, rotation = 0;
    bool visible = true, touch = widget->isTouchEnabled(), hasColor = false;
    Color3B color = Color3B::WHITE;
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal
    // before the minus is applied.
    if (!o.string("name", &name) || !o.integer("tag", &tag, -2147483647 - 1, 2147483647) ||
        !o.number("x", &position.x) || !o.number("y", &position.y) ||
        !o.number("width", &size.width, 0, kMaxSize) || !o.number("height", &size.height, 0, kMaxSize) ||
        !o.number("anchorPointX", &anchor.x) || !o.number("anchorPointY", &anchor.y) ||
        !o.number("scaleX", &scaleX) || !o.number("scaleY", &scaleY) || !o.number("rotation", &rotation) ||
        !o.integer("zOrder", &z, -1000000, 1000000) || !o.boolean("visible", &visible) ||
        !o.boolean("touchEnabled", &touch) || !o.integer("opacity", &opacity, 0, 255) ||
        !o.color("color", &color, &hasColor)) {
        return false;
    }
    widget->setName(name);
    widget->setTag(tag);
    widget->setAnchorPoint(anchor);
    // Setting a size would stop it from following the picture, so it happens only on request. With
    // just "width" 200 on a widget of 80 x 50 the result is 200 x 50.
    if (o.has("width") || o.has("height")) widget->setContentSize(size);
    widget->setPosition(position);
    widget->setScale(scaleX, scaleY);
    widget->setRotation(rotation);
    widget->setLocalZOrder(z);
    widget->setVisible(visible);
    widget->setTouchEnabled(touch);
    widget->setOpacity(static_cast<uint8_t>(opacity));
    if (hasColor) widget->setColor(color);
    return true;
}

bool applyLayoutParameter(Widget* widget, LayoutOptions& o, ReadError* error) {
    return readLayoutParameter(widget, o, error);
}

}  // namespace tin::ui
