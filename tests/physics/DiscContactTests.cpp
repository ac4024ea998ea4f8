// The disc contacts' shortcuts: tilted neighbours parted by an axis, a coin leaning on another,
// and contacts kept while a pair barely moves. Each case runs with the shortcut on and off: the
// outcome must be the same.
#include "PhysicsFixture.h"

namespace {

struct Shortcuts {
    const char* name;
    bool on;
};

class DiscContactTests : public PhysicsFixture, public ::testing::WithParamInterface<Shortcuts> {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        PhysicsSettings s;
        s.sideDiscContacts = GetParam().on; // off by default: tested here all the same
        if (!GetParam().on) {
            s.discSeparationTest = false;
            s.tiltedDiscContacts = false;
            s.sideDiscContacts = false;
            s.contactReuseShare = 0;
        }
        Physics::SetSettings(s);
    }
    /// A coin tilted by _degrees about the x axis.
    Rigidbody* Tilted(const std::string& _name, Vector3 _position, float _degrees) {
        Rigidbody* c = Coin(_name, _position);
        c->transform->SetRotation(Math::Euler(_degrees, 0, 0));
        return c;
    }
};

// A coin held still (kinematic) over a floating flat one, tilted against it, their bounds
// overlapping: they touch only when their solids do.
TEST_P(DiscContactTests, TiltedNeighboursTouchOnlyWhenTheirSolidsDo) {
    struct Case {
        float tilt; // degrees
        float gap;  // from the tilted coin's lowest point down to the flat one's top face
        bool touches;
    };
    const Case cases[] = {{40, 0.03f, false}, {60, 0.03f, false}, {40, -0.005f, true}, {60, -0.005f, true}};
    for (const Case& c : cases) {
        scene = std::make_unique<Scene>();
        Rigidbody* flat = Coin("flat", {0, 1, 0});
        flat->useGravity = false;
        Recorder* seen = Add<Recorder>(flat->gameObject);
        const float s = std::sin(glm::radians(c.tilt)), k = std::cos(glm::radians(c.tilt));
        // Its lowest point lies 0.3 cos(tilt) off its centre: over the flat coin's face.
        Rigidbody* tilted = Tilted("tilted", {0, 1.04f + c.gap + 0.3f * s + 0.04f * k, 0}, c.tilt);
        tilted->isKinematic = true;
        Load();
        Step(3);
        EXPECT_EQ(!seen->collisionEnters.empty(), c.touches) << "tilt " << c.tilt << " gap " << c.gap;
    }
}

// Two coins side by side, one a little tilted (10 degrees about the line between them, so its
// rim reaches towards the other): they touch only when their solids do.
TEST_P(DiscContactTests, CoinsSideBySideALittleTiltedTouchOnlyWhenTheirSolidsDo) {
    for (const float gap : {0.02f, -0.005f}) {
        scene = std::make_unique<Scene>();
        Rigidbody* flat = Coin("flat", {0, 1, 0});
        flat->useGravity = false;
        Recorder* seen = Add<Recorder>(flat->gameObject);
        // Tilted about x, its rim nearest the flat coin lies 0.3 from its centre along z.
        const float tilt = 10, k = std::cos(glm::radians(tilt)), s = std::sin(glm::radians(tilt));
        Rigidbody* tilted = Tilted("tilted", {0, 1, 0.3f + gap + 0.3f * k + 0.04f * s}, tilt);
        tilted->isKinematic = true;
        Load();
        Step(3);
        EXPECT_EQ(!seen->collisionEnters.empty(), gap < 0) << "gap " << gap;
    }
}

// A tilted coin dropped on the edge of a flat one: it lands leaning on the flat coin's face and
// comes to rest there, the flat coin still on the floor.
TEST_P(DiscContactTests, ACoinDroppedTiltedOnAnotherRestsOnItsFace) {
    Floor();
    Rigidbody* flat = Coin("flat", {0, 0.04f, 0});
    Rigidbody* dropped = Tilted("dropped", {0, 0.4f, 0.3f}, 30);
    Load();
    Advance(3.f);
    EXPECT_GT(dropped->Position().y, 0.08f + 0.02f); // above the flat coin's top, not sunk into it
    EXPECT_LT(glm::length(dropped->Velocity()), 0.05f);
    EXPECT_NEAR(flat->Position().y, 0.04f, 0.01f);
}

// A coin drifting towards a wall moves less in a step than a kept contact tolerates, but its
// motion adds up: the wall is found again and stops it.
TEST_P(DiscContactTests, ASlowDriftAddsUpPastTheKeptContact) {
    Physics::gravity = Vector3(0);
    StaticBox("wall", {0.3f + 0.05f + 0.5f, 0, 0}, {1, 1, 1});
    Rigidbody* coin = Coin("coin", {0, 0, 0});
    coin->SetVelocity({0.14f, 0, 0}); // 0.0028 a step, awake
    Load();
    Step(150);
    EXPECT_LT(coin->Position().x, 0.05f + 0.01f);
    EXPECT_GT(coin->Position().x, 0.05f - 0.02f);
}

// A coin near the front edge of a table, as a coin at the pusher's edge: with its centre over the
// table it stays on it (a coin tipped over the edge rests on the edge and falls back flat, not
// into the table); with its centre beyond the edge it falls off onto the floor in front.
TEST_P(DiscContactTests, ACoinAtATablesEdgeStaysOnItOrFallsOffButNeverSinksIn) {
    struct Case {
        float behind; // the coin's centre behind the table's front edge
        float tilt;   // degrees, the coin's front down over the edge
        bool staysOn;
        bool coinFirst; // the pair's order: which body the contact's normal points at
    };
    const Case cases[] = {
        {0.3f, 15, true, false}, {0.3f, 15, true, true}, {0.3f, 0, true, false}, {-0.3f, 0, false, false}};
    const float r = 1, h = 0.28f, top = 1, edge = -3;
    for (const Case& c : cases) {
        scene = std::make_unique<Scene>();
        Floor();
        if (!c.coinFirst) StaticBox("table", {0, top * 0.5f, 0}, {6, top, 6});
        const float s = std::sin(glm::radians(c.tilt)), k = std::cos(glm::radians(c.tilt));
        // Its underside 0.01 over the edge (flat: over the table's top).
        const float z = edge + c.behind;
        const float y = c.tilt > 0 ? top + 0.01f + h * 0.5f * k + ((z + h * 0.5f * s - edge) / k) * s
                                   : top + 0.01f + h * 0.5f;
        Rigidbody* coin = Coin("coin", {0, y, z}, r, h);
        coin->transform->SetRotation(Math::Euler(-c.tilt, 0, 0));
        if (c.coinFirst) StaticBox("table", {0, top * 0.5f, 0}, {6, top, 6});
        Load();
        Advance(3.f);
        const Vector3 p = coin->Position();
        const std::string at = "behind " + std::to_string(c.behind) + " tilt " + std::to_string(c.tilt);
        EXPECT_FALSE(p.y < top && p.z > edge) << at << ": inside the table at " << p.y << " " << p.z;
        if (c.staysOn) {
            EXPECT_NEAR(p.y, top + h * 0.5f, 0.02f) << at;
            EXPECT_GT((coin->transform->Rotation() * Vector3(0, 1, 0)).y, 0.99f) << at;
        } else {
            EXPECT_LT(p.y, top) << at;
            EXPECT_LT(p.z, edge) << at;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, DiscContactTests,
                         ::testing::Values(Shortcuts{"On", true}, Shortcuts{"Off", false}),
                         [](const auto& _info) { return std::string(_info.param.name); });

} // namespace
