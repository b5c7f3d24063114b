// A digest of where every body of the physics case is, step after step: two builds that print the
// same digest moved every character, pile and mover to the same bits. For checking that a faster
// physics step is still the same physics, at stack heights the catalogue's traces never reach.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "GameSession.h"
#include "engine/physics/Rigidbody2D.h"

namespace bench {
namespace {

class Digest {
public:
    void Add(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i) _hash = (_hash ^ ((bits >> (8 * i)) & 0xffu)) * 0x100000001b3ull;
    }
    uint64_t Value() const { return _hash; }

private:
    uint64_t _hash = 0xcbf29ce484222325ull;   // FNV-1a
};

void AddBodies(engine::Scene& scene, Digest& digest, std::vector<engine::Rigidbody2D*>& bodies) {
    for (engine::SceneObject* root : scene.Roots()) {
        bodies.clear();
        root->GetComponentsInChildren(bodies);
        for (const engine::Rigidbody2D* body : bodies) {
            const engine::Vec2 p = body->Position();
            digest.Add(p.x);
            digest.Add(p.y);
        }
    }
}

}  // namespace

int RunPhysicsFingerprint(int characters, int frames) {
    PrepareGameProcess();
    GameSession game({characters, false, false, true, GameSession::Settings::Sound::None, true});
    if (!game.PlayLevel(BUSIEST_LEVEL)) return 1;
    Digest digest;
    std::vector<engine::Rigidbody2D*> bodies;
    for (int i = 0; i < frames; ++i) {
        game.RunFrame();
        AddBodies(game.Scene(), digest, bodies);
    }
    std::printf("fingerprint.%d %016llx after %ld physics steps\n", characters,
                static_cast<unsigned long long>(digest.Value()), game.Scene().PhysicsStepCount());
    return 0;
}

}  // namespace bench
