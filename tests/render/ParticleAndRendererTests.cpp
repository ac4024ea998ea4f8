// Effects and renderers without a window: bursts play out in scaled game time, renderers share
// meshes and materials and swap them as the game's behaviours do.
#include "SceneFixture.h"

#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

class ParticleTest : public SceneFixture {
protected:
    ParticleSystem* MakeEffect() {
        GameObject* go = scene->CreateObject("fx");
        go->transform->SetPosition({1, 2, 3});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->burst.count = 20;
        ps->burst.lifetime = 0.5f;
        ps->burst.lifetimeSpread = 0.2f;
        ps->burst.speed = 2;
        ps->burst.drag = 0;
        ps->burst.gravity = {0, -10, 0};
        return ps;
    }
    static Vector3 Mean(const ParticleSystem& _ps) {
        std::vector<ParticleSystem::Particle> out(100);
        const int n = _ps.Evaluate(out.data(), 100);
        Vector3 sum(0);
        for (int i = 0; i < n; ++i)
            sum += out[size_t(i)].position;
        return n ? sum / float(n) : sum;
    }
};

TEST_F(ParticleTest, ABurstLivesForItsLifetimeInGameTime) {
    ParticleSystem* ps = MakeEffect();
    Load();
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 20);
    Advance(0.38f); // every speck lives at least 0.4 s
    EXPECT_EQ(ps->ParticleCount(), 20);
    Advance(0.1f);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_LT(ps->ParticleCount(), 20);
    Time::SetScale(0); // a paused game holds its effects
    Advance(5);
    EXPECT_TRUE(ps->IsPlaying());
    Time::SetScale(1);
    Advance(0.2f); // past the longest life, 0.6 s
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, SpecksFlyOutFromWhereTheBurstStartedAndFall) {
    ParticleSystem* ps = MakeEffect();
    Load();
    ps->Play();
    ps->transform->SetPosition({50, 50, 50}); // moving the emitter afterwards does not drag the specks
    const Vector3 start = Mean(*ps);
    EXPECT_NEAR(glm::length(start - Vector3(1, 2, 3)), 0.f, 0.06f);
    Advance(0.3f);
    const Vector3 later = Mean(*ps);
    // Thrown all round at 2 units/s, then pulled down: the middle of the cloud falls by g t^2 / 2.
    EXPECT_NEAR(later.y, 2 - 0.5f * 10 * 0.09f, 0.35f);
    EXPECT_LT(glm::length(Vector2(later.x, later.z) - Vector2(1, 3)), 0.5f);
}

TEST_F(ParticleTest, StopAndDeactivationEndTheBurstAndOverlappingBurstsAreKept) {
    ParticleSystem* ps = MakeEffect();
    Load();
    ps->Play();
    Advance(0.1f);
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 40);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    ps->gameObject->SetActive(false);
    ps->gameObject->SetActive(true);
    EXPECT_FALSE(ps->IsPlaying());
    for (int i = 0; i < 6; ++i)
        ps->Play(); // at most four at once: the oldest give way
    EXPECT_EQ(ps->ParticleCount(), 80);
}

TEST_F(ParticleTest, TwoRunsGiveTheSameSpecksAndNonsenseSettingsAreTamed) {
    std::vector<Vector3> runs[2];
    for (auto& run : runs) {
        scene.reset();
        scene = std::make_unique<Scene>();
        ParticleSystem* ps = MakeEffect();
        Load();
        Advance(0.2f);
        ps->Play();
        Advance(0.1f);
        run.push_back(Mean(*ps));
    }
    EXPECT_EQ(runs[0], runs[1]);

    ParticleSystem* ps = MakeEffect();
    ps->burst.count = 1 << 30;
    ps->burst.lifetime = std::nanf("");
    ps->burst.speed = std::numeric_limits<float>::infinity();
    ps->burst.gravity = {std::nanf(""), 0, 0};
    ps->Play();
    EXPECT_LE(ps->ParticleCount(), 1000);
    EXPECT_TRUE(Math::IsFinite(Mean(*ps)));
}

class MeshRendererTest : public SceneFixture {};

TEST_F(MeshRendererTest, SetMaterialFillsEverySlotAndSharedMaterialsStayShared) {
    auto twoPart = Mesh::Merge({{Mesh::Box({1, 1, 1}), Matrix4(1)}, {Mesh::Sphere(0.5f), Matrix4(1)}}, true);
    auto gold = Material::Make("Gold", {1, 0.8f, 0.3f, 1}, 1, 0.8f);
    auto red = Material::Make("Red", {1, 0, 0, 1});
    GameObject* a = scene->CreateObject("a");
    auto* ra = a->AddComponent<MeshRenderer>();
    ra->mesh = twoPart;
    ra->materials = {red};
    EXPECT_EQ(ra->MaterialFor(1), red); // a missing slot uses the last material given
    ra->SetMaterial(gold);
    ASSERT_EQ(ra->materials.size(), 2u);
    EXPECT_EQ(ra->materials[0], gold);
    EXPECT_EQ(ra->materials[1], gold);
    EXPECT_EQ(ra->SharedMaterial(), gold);

    Load();
    GameObject* b = scene->Instantiate(*a);
    auto* rb = b->GetComponent<MeshRenderer>();
    EXPECT_EQ(rb->mesh, twoPart);
    EXPECT_EQ(rb->SharedMaterial(), gold);
    gold->color = {0, 1, 0, 1}; // the machine's colour changes: both see it
    EXPECT_EQ(rb->SharedMaterial()->color, ra->SharedMaterial()->color);
    rb->SetMaterial(red); // a swap on one leaves the other alone
    EXPECT_EQ(ra->SharedMaterial(), gold);
}

TEST_F(MeshRendererTest, WorldBoundsFollowThePose) {
    GameObject* go = scene->CreateObject("box");
    go->transform->SetPosition({10, 0, 0});
    go->transform->SetRotation(Math::Euler(0, 0, 90));
    go->transform->SetLocalScale({2, 1, 1});
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Box({1, 2, 3});
    const Bounds b = r->WorldBounds();
    EXPECT_NEAR(b.Size().x, 2.f, 1e-4f); // the 2-high box lies on its side
    EXPECT_NEAR(b.Size().y, 2.f, 1e-4f); // the 1-wide side, scaled by 2, now stands up
    EXPECT_NEAR(b.Size().z, 3.f, 1e-4f);
    EXPECT_NEAR(b.Center().x, 10.f, 1e-4f);
}
