// The coin pile: a few hundred thin coins (radius 0.3, thickness 0.08) on a 9 x 8 playfield with
// side and back walls and an open front edge over a tray, shoved by a full-width kinematic pusher
// (a stroke of 0.7 in 1.5 s, resting 0.1 s at each end). The coins start as a loose pile: layers
// of about 100 coins at random spots. Built twice from one layout: once in a plain Bullet world
// left at its defaults (PlainPile), once through our physics with its tuned settings. Both settle
// for 4 s with the pusher still, then run the same strokes for 8 s, stepped in turn so that other
// load on the machine weighs on both alike; times are the thread's CPU time per step (our step is
// a whole scene frame: the move, the physics step, its events and the write-back).
//
// One line per size on standard output:
//   coins=400 plain_ms=10.10 ours_ms=1.90 ratio=5.32 resting_speed=0.0040
// ms per step of each world, their ratio, and our coins' mean speed out of the pusher's reach
// (more than 2.5 beyond its farthest front at the start of the run; path length over time, so
// creeping counts as well as jitter). Checks for coins that passed through the floor, a wall or
// the pusher go to standard error, with the plain world's figures; any such coin of ours fails
// the run.
//
// Last run on the development machine: 200: 2.04 / 0.14 ms (14.4x), 400: 6.55 / 0.57 ms (11.5x),
// 800: 19.32 / 2.03 ms (9.5x); resting speed 0.0002 / 0.0009 / 0.0039 (plain: 0.010 / 0.025 /
// 0.160, and 5 of its 800 coins through the floor). The plain world keeps Bullet's friction rule
// (the product, 0.25 here); given the same 0.5 it runs 400 coins in 5.76 ms (11.0x).
// With the layout drawn in a fixed order and the taller walls, on a machine shared with other
// builds: 400: 6.34 / 0.89 ms (7.1x), 1000: 27.64 / 3.77 ms (7.3x; plain: 31 coins through the
// floor, ours none); 1500 ours 12.3 ms with 5 coins through the floor (a pile 15 layers deep).
// --ride 400: 1.12 ms, 0.48 with --carry (callgrind: 1.74x fewer instructions); 1000: 5.3 / 4.7.
// With a wall under the floor's front edge (the coins counted through the floor had landed on
// the tray's near end and slid back under the floor), on a shared machine: 200: 1.61 / 0.14 ms,
// 400: 5.00 / 0.54, 800: 15.81 / 1.75, 1000: 22.63 / 3.00, 1500: 44.18 / 8.30 (5.3x); no coin
// through anything in either world; resting speed 0.0061 at 1000, 0.0094 at 1500. Ours alone,
// the machine's levers on / off: 1000: 1.99 / 2.67 ms, 1500: 5.99 / 9.11; --ride 400: 1.09 /
// 1.09, 1000: 4.7-5.6 either way (run to run).
//
// --ride: the game's regime, half the coins riding the pusher, here a table 7 deep that slides
// under a wall over its back end; the wall scrapes its riders off as it retracts. --carry turns
// on carrying riders asleep (PhysicsSettings::carryRiders).
//
// --levers-off: our world with the levers for a full machine off (PhysicsSettings::
// DisableMachineLevers), to weigh them.
//
// Usage: physics_pile [--ride] [--carry] [--levers-off] [--seconds S] [--settle S] [count...]
//   (default: 200 400 800)
// Tuning aids: PILE_SKIP_PLAIN=1 runs ours alone; PILE_TRACE=1 prints the awake bodies every
// half second; PILE_SETTINGS=iterations,sleepLinear,sleepAngular,sleepTime,wakeSpeed,thinDiscContacts
// overrides our settings.
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PlainPile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using physics_detail::PileBox;
using physics_detail::PileLayout;

namespace {
constexpr float dt = 0.02f;
constexpr float coinRadius = 0.3f, coinThickness = 0.08f;
constexpr float floorHalfX = 4.5f, floorHalfZ = 4.f;
// The pusher: full width, its front face sliding between these z over strokeTime, resting 0.1 s.
constexpr float pusherHalfHeight = 0.3f;
float pusherHalfDepth = 0.75f;
// The riding variant: the pusher is a table 7 deep, half the coins lie on it, and a wall over its
// back end (its face at this z, its bottom just over the table) scrapes them off as it retracts.
bool ride = false;
constexpr float tableHalfDepth = 3.5f, scraperFrontZ = -8.5f, scraperGap = 0.03f;
constexpr float pusherFrontIn = -2.6f, pusherFrontOut = -1.9f, strokeTime = 1.5f;
// Coins farther than this beyond the pusher's farthest front are out of its reach.
constexpr float reach = 2.5f;

float PusherFront(float _t) {
    const float cycle = 2 * (strokeTime + 0.1f);
    float u = std::fmod(_t, cycle);
    if (u < strokeTime) return pusherFrontIn + (pusherFrontOut - pusherFrontIn) * (u / strokeTime);
    u -= strokeTime;
    if (u < 0.1f) return pusherFrontOut;
    u -= 0.1f;
    if (u < strokeTime) return pusherFrontOut + (pusherFrontIn - pusherFrontOut) * (u / strokeTime);
    return pusherFrontIn;
}
Vector3 PusherCenter(float _front) {
    return {0, pusherHalfHeight, _front - pusherHalfDepth};
}

/// A layer of coins dropped at random spots of a rectangle, none overlapping another of the layer.
void DropLayers(PileLayout& _l, int _count, float _x0, float _x1, float _z0, float _z1, float _y0,
                std::mt19937& _rng) {
    std::uniform_real_distribution<float> x(_x0, _x1), z(_z0, _z1);
    constexpr int perLayer = 100;
    for (int layer = 0, made = 0; made < _count; ++layer) {
        std::vector<Vector3> placed;
        for (int tries = 0; tries < 20000 && int(placed.size()) < perLayer && made < _count; ++tries) {
            // Each draw in its own statement: the order of the draws is the same on every compiler.
            const float px = x(_rng);
            const float pz = z(_rng);
            const Vector3 p(px, _y0 + coinThickness * 0.5f + 0.005f + layer * (coinThickness + 0.02f), pz);
            bool free = true;
            for (const Vector3& q : placed)
                if (glm::length(Vector2(p.x - q.x, p.z - q.z)) < 2 * coinRadius + 0.01f) {
                    free = false;
                    break;
                }
            if (!free) continue;
            placed.push_back(p);
            _l.coins.push_back(p);
            ++made;
        }
    }
}

/// The tray below the open front edge, with its far wall, and a wall under the floor's front
/// edge: a coin that lands on the tray's near end cannot slide back under the floor (and fall
/// from there, which the checks would take for a coin through the floor).
void AddTray(PileLayout& _l) {
    _l.statics.push_back({{0, -2, 6}, {floorHalfX, 0.5f, 2}});
    _l.statics.push_back({{0, -1, 8.5f}, {floorHalfX + 1, 1, 0.5f}});
    _l.statics.push_back({{0, -1.25f, floorHalfZ - 0.25f}, {floorHalfX + 1, 0.25f, 0.25f}});
}

/// The riding variant: the table, its scraper and the floor under its back end; half the coins
/// on the table in front of the scraper, half on the floor.
PileLayout MakeRideLayout(int _count) {
    PileLayout l;
    l.coinRadius = coinRadius;
    l.coinThickness = coinThickness;
    const float back = scraperFrontZ - 2;
    l.statics.push_back(
        {{0, -0.5f, (back + floorHalfZ) * 0.5f}, {floorHalfX, 0.5f, (floorHalfZ - back) * 0.5f}});
    const float wallsZ = (back + floorHalfZ + 4) * 0.5f, wallsHalf = (floorHalfZ + 4 - back) * 0.5f;
    l.statics.push_back({{-floorHalfX - 0.5f, 0.5f, wallsZ}, {0.5f, 3, wallsHalf}});
    l.statics.push_back({{floorHalfX + 0.5f, 0.5f, wallsZ}, {0.5f, 3, wallsHalf}});
    const float scraperBottom = 2 * pusherHalfHeight + scraperGap;
    l.statics.push_back({{0, scraperBottom + 1.5f, scraperFrontZ - 0.5f}, {floorHalfX + 1, 1.5f, 0.5f}});
    l.statics.push_back({{0, 0.5f, back - 0.5f}, {floorHalfX + 1, 3, 0.5f}}); // behind it all
    AddTray(l);
    l.pusher = {PusherCenter(pusherFrontIn), {floorHalfX - 0.05f, pusherHalfHeight, pusherHalfDepth}};
    std::mt19937 rng(1234);
    const float x0 = -floorHalfX + coinRadius + 0.05f, x1 = floorHalfX - coinRadius - 0.05f;
    const int riders = _count / 2;
    DropLayers(l, riders, x0, x1, scraperFrontZ + coinRadius + 0.1f, pusherFrontIn - coinRadius - 0.1f,
               2 * pusherHalfHeight, rng);
    DropLayers(l, _count - riders, x0, x1, pusherFrontIn + coinRadius + 0.1f, floorHalfZ - coinRadius - 0.3f,
               0, rng);
    return l;
}

PileLayout MakeLayout(int _count) {
    if (ride) return MakeRideLayout(_count);
    PileLayout l;
    l.coinRadius = coinRadius;
    l.coinThickness = coinThickness;
    // Playfield, side walls (over the tray too), back wall, the tray below the open front edge.
    l.statics.push_back({{0, -0.5f, 0}, {floorHalfX, 0.5f, floorHalfZ}});
    // The walls stand 3.5 high: a pile of 1,500 coins is higher than the pusher, and coins it
    // shoves up over the pusher must not leave the playfield over the back wall.
    l.statics.push_back({{-floorHalfX - 0.5f, 0.5f, 2}, {0.5f, 3, 6}});
    l.statics.push_back({{floorHalfX + 0.5f, 0.5f, 2}, {0.5f, 3, 6}});
    l.statics.push_back({{0, 1.25f, -floorHalfZ - 0.5f}, {floorHalfX + 1, 2.25f, 0.5f}});
    AddTray(l);
    l.pusher = {PusherCenter(pusherFrontIn), {floorHalfX - 0.05f, pusherHalfHeight, pusherHalfDepth}};
    // A loose pile: layers of coins dropped at random spots, none overlapping another of its
    // layer (about 100 to a layer), each layer a little above the last. Loose enough that a
    // stroke packs the coins near the pusher instead of shoving the whole pile as one block.
    std::mt19937 rng(1234);
    DropLayers(l, _count, -floorHalfX + coinRadius + 0.05f, floorHalfX - coinRadius - 0.05f,
               pusherFrontIn + coinRadius + 0.1f, floorHalfZ - coinRadius - 0.3f, 0, rng);
    return l;
}

struct Outcome {
    double msPerStep = 0;
    double restingSpeed = 0;
    int throughFloor = 0, throughWall = 0, inPusher = 0;
};

// Thread CPU time: other work on the machine does not count against either world.
double Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

/// One world under test: its coins' centres and one step with the pusher at a position.
struct Runner {
    std::function<Vector3(size_t)> position;
    std::function<void(Vector3)> step;
    size_t coins = 0;
    // Measurement state.
    std::vector<Vector3> last;
    std::vector<bool> far;
    std::vector<double> path;
    double spent = 0;
};

/// Settles both worlds, then steps them in turn through the same strokes, so that whatever else
/// the machine is doing weighs on both alike.
void Run(std::vector<Runner*> _runners, float _settle, float _seconds, std::vector<Outcome>& _out) {
    const int settleSteps = int(std::lround(_settle / dt)), steps = int(std::lround(_seconds / dt));
    for (Runner* r : _runners) {
        for (int i = 0; i < settleSteps; ++i)
            r->step(PusherCenter(pusherFrontIn));
        r->last.resize(r->coins);
        r->far.resize(r->coins);
        r->path.assign(r->coins, 0);
        for (size_t c = 0; c < r->coins; ++c) {
            r->last[c] = r->position(c);
            r->far[c] = r->last[c].z > pusherFrontOut + reach && r->last[c].y > -0.5f;
        }
    }
    for (int i = 0; i < steps; ++i) {
        const Vector3 pusher = PusherCenter(PusherFront((i + 1) * dt));
        for (Runner* r : _runners) {
            const double t0 = Now();
            r->step(pusher);
            r->spent += Now() - t0;
            for (size_t c = 0; c < r->coins; ++c) {
                if (!r->far[c]) continue;
                const Vector3 p = r->position(c);
                r->path[c] += glm::length(p - r->last[c]);
                r->last[c] = p;
            }
        }
        if (std::getenv("PILE_TRACE") && i % 25 == 0)
            std::fprintf(stderr, "  t=%.2f awake=%d\n", i * dt, Physics::AwakeBodyCount());
    }
    const Vector3 pusher = PusherCenter(PusherFront(steps * dt));
    _out.clear();
    for (Runner* r : _runners) {
        Outcome out;
        out.msPerStep = r->spent / steps;
        double total = 0;
        int count = 0;
        for (size_t c = 0; c < r->coins; ++c)
            if (r->far[c]) {
                total += r->path[c];
                ++count;
            }
        out.restingSpeed = count ? total / count / _seconds : 0;
        for (size_t c = 0; c < r->coins; ++c) {
            const Vector3 p = r->position(c);
            if (p.y < -0.2f && p.z < floorHalfZ - 0.1f && p.z > (ride ? scraperFrontZ - 2 : -floorHalfZ)) {
                ++out.throughFloor;
                std::fprintf(stderr, "  through the floor at %.2f %.2f %.2f\n", p.x, p.y, p.z);
            }
            if (std::abs(p.x) > floorHalfX + 0.05f || p.z < (ride ? scraperFrontZ - 2 : -floorHalfZ)) {
                ++out.throughWall;
                std::fprintf(stderr, "  through a wall at %.2f %.2f %.2f\n", p.x, p.y, p.z);
            }
            const Vector3 d = glm::abs(p - pusher);
            if (d.x < floorHalfX - 0.15f && d.y < pusherHalfHeight - 0.05f && d.z < pusherHalfDepth - 0.05f)
                ++out.inPusher;
        }
        _out.push_back(out);
    }
}

/// Our pile: the same layout as objects with colliders and bodies in a scene.
struct OurPile {
    Scene scene;
    Rigidbody* pusher = nullptr;
    std::vector<Rigidbody*> coins;

    explicit OurPile(const PileLayout& _layout) {
        auto box = [&](const PileBox& _b, const char* _name) {
            GameObject* go = GameObject::Create(_name);
            go->transform->SetPosition(_b.center);
            auto* c = go->AddComponent<BoxCollider>();
            c->size = _b.halfExtents * 2.f;
            c->material.friction = 0.5f;
            return go;
        };
        for (const PileBox& b : _layout.statics)
            box(b, "wall");
        pusher = box(_layout.pusher, "pusher")->AddComponent<Rigidbody>();
        pusher->isKinematic = true;
        for (const Vector3& p : _layout.coins) {
            GameObject* go = GameObject::Create("coin");
            go->transform->SetPosition(p);
            auto* c = go->AddComponent<CylinderCollider>();
            c->radius = _layout.coinRadius;
            c->height = _layout.coinThickness;
            c->material.friction = 0.5f;
            coins.push_back(go->AddComponent<Rigidbody>());
        }
        scene.Load();
    }
};

void ApplySettingsFromEnvironment() {
    if (const char* e = std::getenv("PILE_SETTINGS")) {
        PhysicsSettings s;
        int coin = 1;
        std::sscanf(e, "%d,%f,%f,%f,%f,%d", &s.solverIterations, &s.sleepLinearSpeed, &s.sleepAngularSpeed,
                    &s.sleepTime, &s.wakeSpeed, &coin);
        s.thinDiscContacts = coin != 0;
        Physics::SetSettings(s);
    }
}
} // namespace

int main(int _argc, char** _argv) {
    Log::SetQuiet(true);
    float seconds = 8, settle = 4;
    bool carry = false, leversOff = false;
    std::vector<int> counts;
    for (int i = 1; i < _argc; ++i) {
        const std::string a = _argv[i];
        if (a == "--ride") {
            ride = true;
            pusherHalfDepth = tableHalfDepth;
        } else if (a == "--carry") {
            carry = true;
        } else if (a == "--levers-off") {
            leversOff = true;
        } else if (a == "--seconds" && i + 1 < _argc)
            seconds = std::stof(_argv[++i]);
        else if (a == "--settle" && i + 1 < _argc)
            settle = std::stof(_argv[++i]);
        else
            counts.push_back(std::atoi(a.c_str()));
    }
    if (counts.empty()) counts = {200, 400, 800};
    ApplySettingsFromEnvironment();
    if (leversOff) {
        PhysicsSettings settings = Physics::Settings();
        settings.DisableMachineLevers();
        Physics::SetSettings(settings);
    }
    if (carry) {
        PhysicsSettings settings = Physics::Settings();
        settings.carryRiders = true;
        Physics::SetSettings(settings);
    }
    const bool skipPlain = std::getenv("PILE_SKIP_PLAIN") != nullptr; // for tuning runs
    int failures = 0;
    for (int n : counts) {
        const PileLayout layout = MakeLayout(n);
        std::unique_ptr<physics_detail::PlainPile> plain;
        Runner plainRun, oursRun;
        if (!skipPlain) {
            plain = std::make_unique<physics_detail::PlainPile>(layout);
            plainRun.coins = plain->CoinCount();
            plainRun.position = [&](size_t c) { return plain->CoinPosition(c); };
            plainRun.step = [&](Vector3 p) { plain->Step(dt, p); };
        }
        OurPile ours(layout); // made last: it is the current scene
        oursRun.coins = ours.coins.size();
        oursRun.position = [&](size_t c) { return ours.coins[c]->transform->Position(); };
        oursRun.step = [&](Vector3 p) {
            ours.pusher->MovePosition(p);
            ours.scene.Frame(dt);
        };
        std::vector<Outcome> results;
        std::vector<Runner*> runners;
        if (!skipPlain) runners.push_back(&plainRun);
        runners.push_back(&oursRun);
        Run(runners, settle, seconds, results);
        const Outcome p = skipPlain ? Outcome{1, 0, 0, 0, 0} : results[0];
        const Outcome o = results.back();
        std::printf("coins=%d plain_ms=%.2f ours_ms=%.2f ratio=%.2f resting_speed=%.4f\n", n, p.msPerStep,
                    o.msPerStep, p.msPerStep / o.msPerStep, o.restingSpeed);
        std::fflush(stdout);
        std::fprintf(
            stderr, "coins=%d plain: resting_speed=%.4f through floor/wall/pusher %d/%d/%d; ours: %d/%d/%d\n",
            n, p.restingSpeed, p.throughFloor, p.throughWall, p.inPusher, o.throughFloor, o.throughWall,
            o.inPusher);
        failures += o.throughFloor + o.throughWall + o.inPusher;
    }
    return failures == 0 ? 0 : 1;
}
