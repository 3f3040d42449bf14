#pragma once
// The save-to-gallery dialog: the current painting on a sheet of paper under
// a shower of particles, with "save" (writes the picture as a JPEG into the
// game's folder of the device's shared storage, asks the device to index
// it, and asks for a full-screen advertisement) and "close". Either button
// closes the dialog. The particles stop 5 seconds after it opens. "Saved!"
// (the toast, the voice and the picture's flight) comes once the platform
// has the picture kept, "Save failed!" when it could not keep it.
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/platform/Image.h"
#include "engine/scene/Layer.h"

namespace tin {
class ParticleSystem;
class Sprite;
class Texture2D;
namespace ui {
enum class TouchEventType;
}
}  // namespace tin

class GameScene;

class SaveLayer : public tin::Layer {
public:
    static constexpr const char* kLayerName = "saveLayer";
    static constexpr const char* kLayoutFile = "save.json";
    static constexpr float kParticleTime = 5.0f;
    static constexpr const char* kSavedToast = "Saved!";
    static constexpr const char* kFailedToast = "Save failed!";
    static constexpr const char* kSavedVoice = "interactive/sound_saved.mp3";

    // `image` is the colouring scene's snapshot of the moment. The dialog
    // keeps it (retained) and saves that picture, even when a trip to the
    // background has since replaced the scene's snapshot. Null when the
    // dialog cannot be made.
    static SaveLayer* create(tin::Image* image, GameScene* scene);

    using tin::Layer::init;
    virtual bool init(tin::Image* image, GameScene* scene);
    void onExit() override;

    void onButton(tin::Node* sender, tin::ui::TouchEventType type);
    void stopParticle(float dt);

    // The file a save pressed at `millis` (since the Unix epoch) writes into
    // `folder`: the time stamp, one later for every file already there.
    static std::string galleryFileName(const std::string& folder, long long millis);

private:
    struct Flight {
        tin::RefPtr<tin::Texture2D> picture;
        tin::RefPtr<GameScene> scene;
        tin::Vec2 from;
        float scale = 1.0f;
    };
    void placePicture(tin::Node* root);
    Flight flightFromSheet() const;
    static void showSaved(const Flight& flight);
    void addParticles();
    void saveToGallery();

    tin::RefPtr<tin::Image> m_image;
    tin::ParticleSystem* m_particle = nullptr;
    tin::Sprite* m_picture = nullptr;  // the picture on the sheet
    GameScene* m_scene = nullptr;
};
