// Any bytes as a particle definition read into a running particle system:
// nothing may crash or hang, and the system never holds more particles
// than its limit, whatever the rates, lives and sizes say.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/ParticleSystem.h"
#include "support/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::writeInput("particle.plist", data, size);
    tin::ParticleSystem* system = tin::ParticleSystem::create(path);
    if (system) {
        system->setSeed(1);
        system->retain();
        const float steps[] = {1.0f / 60, 0.25f, 5.0f, 1.0f / 60, 100.0f};
        for (float dt : steps) {
            system->update(dt);
            if (system->getParticleCount() > static_cast<size_t>(system->getConfig().maxParticles))
                std::abort();
        }
        system->stopSystem();
        system->update(1.0f);
        system->resetSystem();
        system->update(1.0f / 60);
        system->release();
    }
    tin::AutoreleasePool::getInstance()->clear();
    return 0;
}
