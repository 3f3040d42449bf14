#pragma once
// Warms the engine's caches before a scene needs its assets: pictures go to
// the texture cache, skeletal-animation data files to the armature data
// manager, and UI layout files are read for the pictures their widgets will
// show, which are then loaded as pictures. Everything loads in the
// background and completes on the main loop; nothing here waits for it or
// hears back. Main thread only.
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"

class AsyncManager : public tin::Node {
public:
    // Created on first use; lives until the process ends.
    static AsyncManager* getInstance();

    void add(const std::string& path) { addResource(path); }
    // By the extension (after the last ".", any case): "json" and
    // "exportjson" files are UI layouts when they have a "widgetTree",
    // animation data otherwise; "png" and "jpg" are pictures; anything
    // else is ignored. A JSON file that does not parse is ignored (logged).
    void addResource(const std::string& path);
    // Loads every picture in the background, in order.
    void addImages(const std::vector<std::string>& paths);
    // Loads the pictures the widget tree of a layout file shows.
    void addGUI(const rapidjson::Value& widgetTree);
    // Adds the pictures of one widget and those below it to the working list.
    void widgetFromJsonDictionary(const rapidjson::Value& widget);

private:
    void addJson(const std::string& path);

    std::vector<std::string> m_images;  // only while a layout is searched
};
