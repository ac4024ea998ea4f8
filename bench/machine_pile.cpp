// The real machine with a full field: the scene the game builds (its playfield, pusher stroke,
// coin size and catchers), loaded as a save loads it with 500, 1,000 and 1,500 resting coins,
// about half of them on the pusher's table. The resting layout is made once per count and seed:
// coins dropped in loose layers, settled for a few seconds with the pusher held, then saved as
// the save file would (their poses). Every run loads that layout into a fresh machine and plays
// the strokes, once per lever setting, one run after another (the game's managers belong to the
// current scene, so two machines cannot be stepped in turn); the order of the settings flips from
// seed to seed, so a drift in the machine's other load weighs on each alike.
//
// The pile is chaotic: one stroke decides which coins tip over the edge, so a lever is judged
// over several seeds, and beside each seed runs a control: the levers-off run again from the
// layout nudged by a hundredth of a millimetre. The spread of the control says how much of a
// difference in coins pushed off is only chaos.
//
// One line per count, lever setting and seed on standard output, then a mean per count and
// setting:
//   coins=1000 levers=on seed=1 ms5=1.90 ms60=1.20 phys5=1.70 awake=0.22 off_per_min=41.0
//     front_speed=0.0040 through=0
// ms per fixed step (the thread's CPU time of a whole frame of one fixed step: the pusher, the
// physics step, its events, the game's own behaviours) over the first 5 s and over the whole run;
// phys5 the physics step alone over the first 5 s (wall time); the mean awake share of the coins;
// coins pushed off the playfield per minute (into any catcher); the mean speed of the coins in
// the front part of the floor (path length over time); coins found through the floor, a wall or
// inside the pusher (any fails the run).
//
// Last run (60 s, 3 seeds, a shared machine, levers off / on): 500: ms5 3.77 / 3.06, ms60 1.33 /
// 1.11; 1000: ms5 11.05 / 8.42, ms60 2.65 / 2.01, off_per_min 172 / 157 (its control 182);
// 1500: ms5 18.44 / 15.82, ms60 4.56 / 3.60, off_per_min 265 / 296 (control 297). callgrind,
// 1000 coins, the first 2 s: 5.23 / 3.93 billion instructions. The coins then found inside the
// pusher were real: coins tipping over the table's front edge sank into it (the coin-on-box test
// had no contact for the edge); none since. 1000 coins, 60 s, 2 seeds, off / on / on+sleepload:
// ms5 8.37 / 7.25 / 7.09, ms60 2.48 / 1.71 / 1.73, off_per_min 169 / 141 / 154 (control 165). The
// loaded pile asleep saves little: the table's first stroke wakes its riders at once (500 and
// 1,500 coins, 20 s: ms5 2.37 / 2.37 and 10.93 / 11.17).
//
// Usage: machine_pile [--seconds S] [--seeds N] [--levers off,on,on+sleepload,on+it6] [--no-control]
//                     [count...]
//   (default: 60 s, 3 seeds, levers off,on, counts 500 1000 1500)
#include "Assets/MachineScene.h"
#include "Assets/Scripts/CoinCatcher.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/GameData.h"
#include "Assets/Scripts/MovingPlatform.h"
#include "Assets/Templates.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
// The playfield, as the machine builds it (MachineBuild.h's measures).
constexpr float halfWidth = 14.f, gutterWidth = 1.3f, floorFrontZ = -24.f, gutterStartZ = -20.f;
constexpr float pusherTop = 1.01f, pusherFrontOut = -12.f, backWallZ = 4.3f;
constexpr float pusherHalfWidth = 13.9f, pusherHalfHeight = 0.5f, pusherHalfDepth = 9.75f;
// The front part of the floor, whose coins' creep is measured.
constexpr float frontZ = -17.f;
constexpr float settleSeconds = 5.f;
constexpr float firstSeconds = 5.f;

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

/// A full field to settle, as a machine played a long time holds it: loose layers over the
/// whole playfield (the floor in front of the pusher and its table, about half the coins each),
/// each coin at a random spot of its layer, none overlapping another of its layer.
std::vector<CoinData> DropLayout(const Machine& _machine, int _count, uint32_t _seed) {
    std::mt19937 rng(_seed);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    const float r = Templates::coinRadius, h = Templates::coinThickness;
    const Vector3 lo = _machine.playfieldMin, hi = _machine.playfieldMax;
    const float x0 = lo.x + 1.6f * r, x1 = hi.x - 1.6f * r, z0 = lo.z + r + 0.3f, z1 = hi.z - r - 0.3f;
    std::vector<CoinData> coins;
    for (int layer = 0; int(coins.size()) < _count; ++layer) {
        std::vector<Vector3> placed;
        for (int tries = 0; tries < 6000 && int(coins.size()) < _count; ++tries) {
            // Each draw in its own statement: the order of the draws is fixed.
            const float x = x0 + (x1 - x0) * unit(rng);
            const float z = z0 + (z1 - z0) * unit(rng);
            const float yaw = 360.f * unit(rng);
            // Above whatever is there: the floor, or the pusher's table behind its front face.
            const float base = z > pusherFrontOut + r ? pusherTop : 0.f;
            const Vector3 p(x, base + h * 0.5f + 0.05f + float(layer) * (h + 0.06f), z);
            if (z > pusherFrontOut - r && z < pusherFrontOut + r) continue; // not on the face's edge
            bool free = true;
            for (const Vector3& q : placed)
                if (glm::length(Vector2(p.x - q.x, p.z - q.z)) < 2 * r + 0.05f) {
                    free = false;
                    break;
                }
            if (!free) continue;
            placed.push_back(p);
            coins.push_back({p, Math::Euler(0, yaw, 0), false});
        }
    }
    return coins;
}

/// One machine under test: the game's scene with a set of coins loaded as a save loads them.
struct Run {
    std::string levers;
    uint32_t seed = 0;
    bool control = false;
    std::unique_ptr<Scene> scene;
    Machine machine;
    std::vector<Ref<Transform>> coins;
    std::vector<Vector3> last;
    std::vector<double> path;
    std::vector<bool> front;
    std::set<const Transform*> through;
    int loaded = 0;
    double ms5 = 0, msAll = 0, phys5 = 0, awakeSum = 0;
    int steps5 = 0, steps = 0;
};

PhysicsSettings LeverSettings(const std::string& _levers) {
    // "off": the plain pile's tuning; "on": the world's defaults (the levers kept); either with
    // "+ride" (riders carried asleep), "+sleepload" (the loaded pile starts asleep), "+itN" (N solver
    // iterations), "+linV", "+angV", "+wakeV",
    // "+timeS" (the sleep speeds and time), "+reuseS" (the contact reuse share and angle), "+ccd"
    // (fast bodies swept), "+nobatch" and "+predN" (the broadphase's levers), "+noside" (side by
    // side discs take the general test).
    PhysicsSettings s;
    std::stringstream in(_levers);
    for (std::string token; std::getline(in, token, '+');) {
        if (token == "off")
            s.DisableMachineLevers();
        else if (token == "ride")
            s.carryRiders = true;
        else if (token == "sleepload")
            s.restedBodiesSleepAtOnce = true;
        else if (token.rfind("it", 0) == 0)
            s.solverIterations = std::atoi(token.c_str() + 2);
        else if (token.rfind("lin", 0) == 0)
            s.sleepLinearSpeed = std::stof(token.substr(3));
        else if (token.rfind("ang", 0) == 0)
            s.sleepAngularSpeed = std::stof(token.substr(3));
        else if (token.rfind("wake", 0) == 0)
            s.wakeSpeed = std::stof(token.substr(4));
        else if (token == "noside")
            s.sideDiscContacts = false;
        else if (token == "nobatch")
            s.batchedBroadphase = false;
        else if (token.rfind("pred", 0) == 0)
            s.broadphasePredictionSteps = std::stof(token.substr(4));
        else if (token == "ccd")
            s.continuousWhenFast = true;
        else if (token.rfind("reuse", 0) == 0)
            s.contactReuseShare = s.contactReuseAngle = std::stof(token.substr(5));
        else if (token.rfind("time", 0) == 0)
            s.sleepTime = std::stof(token.substr(4));
    }
    return s;
}

void Build(Run& _run, const std::vector<CoinData>* _coins, int _drop, bool _holdPusher) {
    Physics::SetSettings(LeverSettings(_run.levers));
    Random::InitState(_run.seed);
    _run.scene = std::make_unique<Scene>();
    MachineSceneSettings settings;
    settings.starterCoins = 0;
    _run.machine = BuildMachineScene(*_run.scene, settings);
    _run.scene->Load();
    if (_holdPusher) _run.machine.pusher->TogglePause();
    CoinManager* manager = CoinManager::Instance();
    manager->LoadCoins(_coins ? *_coins : DropLayout(_run.machine, _drop, _run.seed));
    _run.coins = manager->currentCoins;
    _run.loaded = int(_run.coins.size());
}

/// The coins' poses as a save keeps them, those still on the playfield.
std::vector<CoinData> Poses(const Run& _run) {
    std::vector<CoinData> out;
    for (const Ref<Transform>& t : _run.coins)
        if (t && t->Position().y > -0.3f) out.push_back({t->Position(), t->Rotation(), false});
    return out;
}

bool Through(const Vector3& _p, const Vector3& _pusher) {
    // Below the floor's top away from the front edge and the gutters.
    const bool overFloor = _p.z > gutterStartZ + 0.5f || std::abs(_p.x) < halfWidth - gutterWidth - 0.2f;
    if (_p.y < -0.35f && _p.z > floorFrontZ + 1.2f && overFloor && _p.y > -3) return true;
    if (std::abs(_p.x) > halfWidth + 0.1f && _p.y > -0.3f) return true;
    const Vector3 d = glm::abs(_p - _pusher);
    return d.x < pusherHalfWidth - 0.1f && d.y < pusherHalfHeight - 0.1f && d.z < pusherHalfDepth - 0.1f;
}

void Measure(Run* r, float _seconds) {
    {
        r->last.clear();
        r->front.clear();
        for (const Ref<Transform>& t : r->coins) {
            r->last.push_back(t->Position());
            r->front.push_back(t->Position().z < frontZ && t->Position().y > -0.3f);
        }
        r->path.assign(r->coins.size(), 0);
    }
    const int total = int(std::lround(_seconds / 0.02f));
    for (int i = 0; i < total; ++i) {
        const float dt = r->scene->FixedDeltaTime();
        const double t0 = ThreadMs();
        r->scene->Frame(dt);
        const double spent = ThreadMs() - t0;
        r->msAll += spent;
        ++r->steps;
        if (float(i) * dt < firstSeconds) {
            r->ms5 += spent;
            r->phys5 += Physics::LastStepMilliseconds();
            ++r->steps5;
        }
        int awake = 0, alive = 0;
        const Vector3 pusher = r->machine.pusher->transform->Position();
        for (size_t c = 0; c < r->coins.size(); ++c) {
            const Transform* t = r->coins[c].Get();
            if (!t) {
                r->front[c] = false;
                continue;
            }
            ++alive;
            auto* body = t->gameObject->GetComponent<Rigidbody>();
            if (body && !body->IsSleeping()) ++awake;
            const Vector3 p = t->Position();
            if (r->front[c]) {
                if (p.y < -0.3f)
                    r->front[c] = false;
                else
                    r->path[c] += glm::length(p - r->last[c]);
            }
            r->last[c] = p;
            if (i % 10 == 0 && Through(p, pusher) && r->through.insert(t).second)
                std::fprintf(stderr, "  through at %.2f %.2f %.2f (pusher z %.2f, t=%.1f)\n", p.x, p.y, p.z,
                             pusher.z, i * dt);
        }
        r->awakeSum += alive ? double(awake) / alive : 0;
        if (std::getenv("PILE_TRACE") && i % 25 == 0) {
            int onTable = 0, awakeOnTable = 0;
            for (const Ref<Transform>& t : r->coins)
                if (t && t->Position().y > pusherTop && t->Position().z > pusher.z - pusherHalfDepth) {
                    ++onTable;
                    if (!t->gameObject->GetComponent<Rigidbody>()->IsSleeping()) ++awakeOnTable;
                }
            std::fprintf(stderr, "  t=%.1f awake=%d/%d on table %d/%d pusher z %.2f\n", i * dt, awake, alive,
                         awakeOnTable, onTable, pusher.z);
        }
    }
}

struct Line {
    double ms5, msAll, phys5, awake, offPerMin, frontSpeed;
    int through;
};

Line Report(const Run& _r, int _count, float _seconds) {
    int alive = 0;
    for (const Ref<Transform>& t : _r.coins)
        if (t && t->Position().y > -0.3f) ++alive;
    double path = 0;
    int frontCoins = 0;
    for (size_t c = 0; c < _r.coins.size(); ++c)
        if (_r.front[c]) {
            path += _r.path[c];
            ++frontCoins;
        }
    Line l{_r.ms5 / std::max(1, _r.steps5),
           _r.msAll / std::max(1, _r.steps),
           _r.phys5 / std::max(1, _r.steps5),
           _r.awakeSum / std::max(1, _r.steps),
           double(_r.loaded - alive) * 60.0 / _seconds,
           frontCoins ? path / frontCoins / _seconds : 0,
           int(_r.through.size())};
    std::printf("coins=%d loaded=%d levers=%s%s seed=%u ms5=%.2f ms60=%.2f phys5=%.2f awake=%.2f "
                "off_per_min=%.1f front_speed=%.4f through=%d\n",
                _count, _r.loaded, _r.levers.c_str(), _r.control ? "-control" : "", _r.seed, l.ms5, l.msAll,
                l.phys5, l.awake, l.offPerMin, l.frontSpeed, l.through);
    std::fflush(stdout);
    return l;
}

std::vector<std::string> Split(const std::string& _s) {
    std::vector<std::string> out;
    std::stringstream in(_s);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) out.push_back(part);
    return out;
}
} // namespace

int main(int _argc, char** _argv) {
    Log::SetQuiet(true);
    // The machine saves as it plays: into a folder of its own, not the working directory.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "coinpusher-machine-pile";
    std::filesystem::create_directories(data);
    Application::SetPersistentDataPath(data.string());
    float seconds = 60;
    int seeds = 3;
    bool control = true;
    std::vector<std::string> levers = {"off", "on"};
    std::vector<int> counts;
    for (int i = 1; i < _argc; ++i) {
        const std::string a = _argv[i];
        if (a == "--seconds" && i + 1 < _argc)
            seconds = std::stof(_argv[++i]);
        else if (a == "--seeds" && i + 1 < _argc)
            seeds = std::max(1, std::atoi(_argv[++i]));
        else if (a == "--levers" && i + 1 < _argc)
            levers = Split(_argv[++i]);
        else if (a == "--no-control")
            control = false;
        else
            counts.push_back(std::atoi(a.c_str()));
    }
    if (counts.empty()) counts = {500, 1000, 1500};
    int failures = 0;
    for (int n : counts) {
        std::map<std::string, std::vector<Line>> lines;
        for (int s = 1; s <= seeds; ++s) {
            const uint32_t seed = uint32_t(s);
            // The resting layout, made once with the levers off (today's physics).
            Run settle;
            settle.levers = "off";
            settle.seed = seed;
            Build(settle, nullptr, n, true);
            for (int i = 0; i < int(settleSeconds / 0.02f); ++i)
                settle.scene->Frame(settle.scene->FixedDeltaTime());
            const std::vector<CoinData> rest = Poses(settle);
            settle.scene.reset();
            std::vector<CoinData> nudged = rest;
            for (size_t c = 0; c < nudged.size(); ++c)
                nudged[c].coinPos.x += (c % 2 ? 1e-5f : -1e-5f);
            std::vector<std::pair<std::string, bool>> plan;
            for (const std::string& l : levers)
                plan.push_back({l, false});
            if (control) plan.push_back({levers.front(), true});
            if (s % 2 == 0) std::reverse(plan.begin(), plan.end());
            for (const auto& [l, isControl] : plan) {
                Run r;
                r.levers = l;
                r.seed = seed;
                r.control = isControl;
                Build(r, isControl ? &nudged : &rest, 0, false);
                Measure(&r, seconds);
                const Line line = Report(r, n, seconds);
                lines[r.levers + (r.control ? "-control" : "")].push_back(line);
                failures += line.through;
            }
        }
        for (auto& [name, ls] : lines) {
            Line m{};
            double lo = 1e9, hi = 0;
            for (const Line& l : ls) {
                m.ms5 += l.ms5 / ls.size();
                m.msAll += l.msAll / ls.size();
                m.phys5 += l.phys5 / ls.size();
                m.awake += l.awake / ls.size();
                m.offPerMin += l.offPerMin / ls.size();
                m.frontSpeed += l.frontSpeed / ls.size();
                m.through += l.through;
                lo = std::min(lo, l.offPerMin);
                hi = std::max(hi, l.offPerMin);
            }
            std::printf("MEAN coins=%d levers=%s seeds=%zu ms5=%.2f ms60=%.2f phys5=%.2f awake=%.2f "
                        "off_per_min=%.1f (%.1f..%.1f) front_speed=%.4f through=%d\n",
                        n, name.c_str(), ls.size(), m.ms5, m.msAll, m.phys5, m.awake, m.offPerMin, lo, hi,
                        m.frontSpeed, m.through);
        }
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 1;
}
