#pragma once
// One picture of "My pictures" shown large over the gallery, in a wooden
// frame, with three controls: back (closes the view, as the back key does),
// share (behind the parental gate: the device's "send picture") and delete,
// which asks first (DeletePictureDialog) and, on yes, deletes the file and
// shows the gallery without it. While open it takes every touch.
#include <string>

#include "engine/scene/Layer.h"

class GalleryScene;

class GalleryViewLayer : public tin::Layer {
public:
    static constexpr const char* kName = "galleryView";
    static constexpr const char* kLayout = "gallery-view.json";
    static constexpr int kZOrder = 10;

    static GalleryViewLayer* create(GalleryScene* gallery, const std::string& path);
    virtual bool init(GalleryScene* gallery, const std::string& path);

    const std::string& getPath() const { return m_path; }
    void close();
    void share();
    void askToDelete();
    void askDeleteQuestion();

private:
    void placePicture(tin::Node* root);

    GalleryScene* m_gallery = nullptr;  // the scene below; not owned
    std::string m_path;
};
