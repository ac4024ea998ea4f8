// Tweens: the eases at fixed times, delays and start values, ending with the target, punches,
// and callbacks that change the world under the tweens' feet.
#include "AllocationCounter.h"
#include "SceneFixture.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"

#include <optional>
#include <stdexcept>

namespace {
// Runs tweens in a real scene and checks the transforms, handles and running count they leave
// behind. A typical test makes a tween on the fixture's object, moves time on with Advance or
// Frame, and compares the result with a value worked out by hand. The small types here supply what
// a plain transform cannot: a float to fade, a routine that switches off its own object, and a
// system that makes a tween inside its fixed step. Frames last 0.02 s, so Advance(0.1f) is five of
// them, and several expected counts rest on that.
struct Value : Behaviour {
    float alpha = 1;
    int sets = 0;
};

// A banner that shrinks and is switched off before the shrink ends, as the pop-ups close.
struct Banner : Behaviour {
    bool completed = false;
    Routine Close() {
        // The shrink needs 0.25 s but the object goes inactive after 0.2 s, so the callback must
        // never get its turn.
        Tween::Scale(*transform, 0, 0.25f).SetEase(Ease::InCirc).OnComplete([this] { completed = true; });
        co_await Wait(0.2f);
        gameObject->SetActive(false);
    }
};

// An engine system whose fixed step reaches game code that makes the scene's first tween.
struct TweensInFixedStep : SceneSystem {
    Transform* target = nullptr;
    void FixedStep(float) override {
        // target stays null until the test sets it, and made limits this to one tween however many
        // fixed steps run.
        if (target && !made) {
            made = true;
            Tween::Scale(*target, 2, 0.1f);
        }
    }
    bool made = false;
};
} // namespace

class Tweens : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        obj = GameObject::Create("target");
        t = obj->transform;
        Load();
    }
    // Dereferences scene, so it must not be called after a test has reset it.
    size_t Running() const { return Tween::RunningCount(*scene); }
    GameObject* obj = nullptr;
    Transform* t = nullptr;
};

// ---------------------------------------------------------------- eases at fixed times

struct EaseCase {
    std::optional<Ease> ease; // none: the default
    float seconds;            // of a 1 s tween
    // May pass 1: OutBack at 0.5 s gives 1.0877, so a scale going from 2 to 4 stands at about
    // 4.175 before it comes back to 4.
    float share;              // of the way from start to end, worked out by hand
};

class EasesAtFixedTimes : public Tweens, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EasesAtFixedTimes, ScaleTweenStandsAtTheCurvesShare) {
    const EaseCase c = GetParam();
    t->SetLocalScale(Vector3(2));
    TweenHandle h = Tween::Scale(*t, 4, 1);
    // With no ease in the case SetEase is not called at all. Those rows follow 1 - (1 - x)², for
    // example 0.36 at 0.2 s, which is the OutQuad curve.
    if (c.ease) h.SetEase(*c.ease);
    Advance(c.seconds);
    // A share of 0.36 puts the scale at 2 + 2 * 0.36 = 2.72. The tolerance covers the rounding of
    // many small time steps.
    EXPECT_NEAR(t->LocalScale().x, 2 + 2 * c.share, 2e-5f);
    EXPECT_EQ(t->LocalScale().x, t->LocalScale().z);
}

// The shares come from the curve formulas. InCirc is 1 - sqrt(1 - x²), so 0.8 gives 1 - 0.6 = 0.4;
// InCubic is x³, so 0.8 gives 0.512; InSine is 1 - cos(x * pi / 2), so 0.5 gives 0.2929. The rows
// at 1 s check the landing on the end value.
INSTANTIATE_TEST_SUITE_P(
    Table, EasesAtFixedTimes,
    ::testing::Values(EaseCase{std::nullopt, 0.2f, 0.36f}, EaseCase{std::nullopt, 0.5f, 0.75f},
                      EaseCase{std::nullopt, 0.8f, 0.96f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{Ease::InCirc, 0.2f, 0.0202041f}, EaseCase{Ease::InCirc, 0.5f, 0.1339746f},
                      EaseCase{Ease::InCirc, 0.8f, 0.4f}, EaseCase{Ease::InCubic, 0.2f, 0.008f},
                      EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::InCubic, 0.8f, 0.512f},
                      EaseCase{Ease::InSine, 0.2f, 0.0489435f}, EaseCase{Ease::InSine, 0.5f, 0.2928932f},
                      EaseCase{Ease::InSine, 0.8f, 0.6909830f}, EaseCase{Ease::Linear, 0.5f, 0.5f},
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::OutBack, 0.8f, 1.0464506f},
                      EaseCase{Ease::InCirc, 1.0f, 1.0f}, EaseCase{Ease::OutBack, 1.0f, 1.0f}));

TEST(Easing, EveryCurveRunsFromZeroToOneAndClampsItsInput) {
    // Walks the enumerators by number, so it relies on them being consecutive from 0 with OutBack
    // last.
    for (int e = 0; e <= static_cast<int>(Ease::OutBack); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_EQ(Easing::Evaluate(ease, 0), 0.f) << e;
        EXPECT_EQ(Easing::Evaluate(ease, 1), 1.f) << e;
        EXPECT_EQ(Easing::Evaluate(ease, -3), 0.f) << e;
        EXPECT_EQ(Easing::Evaluate(ease, 7), 1.f) << e;
        // NaN fails every ordered comparison and can slip through a simple clamp, so it has its
        // own check: it counts as 0.
        EXPECT_EQ(Easing::Evaluate(ease, std::nanf("")), 0.f) << e;
        // The upper bound leaves room for OutBack, which is already at 1.0877 halfway.
        const float mid = Easing::Evaluate(ease, 0.5f);
        EXPECT_TRUE(mid > 0.f && mid < 1.1f) << e;
    }
    EXPECT_NEAR(Easing::Evaluate(Ease::InOutQuad, 0.5f), 0.5f, 1e-6f);
    // The first half of an in-out curve is the in curve at double speed and half height: InCirc at
    // 0.5 is 0.1339746, and half of that is 0.0669873.
    EXPECT_NEAR(Easing::Evaluate(Ease::InOutCirc, 0.25f), 0.0669873f, 1e-6f);
}

// ---------------------------------------------------------------- timing, delays, start values

TEST_F(Tweens, NoticeGrowsThenShrinksFromTheValueItHasWhenItsDelayEnds) {
    t->SetLocalScale(Vector3(0));
    Tween::Scale(*t, 1, 0.4f).SetEase(Ease::InCirc);
    // Both tweens drive the same scale. The first ends at 0.4 s and this one begins at 1 s, so
    // they never write in the same frame, and this one ends at 1.5 s.
    TweenHandle shrink = Tween::Scale(*t, 0, 0.5f).SetEase(Ease::InCirc).SetDelay(1);
    Advance(0.2f);
    EXPECT_NEAR(t->LocalScale().x, 0.1339746f, 1e-5f); // the waiting shrink writes nothing
    Advance(0.2f);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 1);
    Advance(0.6f);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 1);
    EXPECT_TRUE(shrink);
    Advance(0.2f);
    // 0.2 s into a 0.5 s shrink is x = 0.4, where InCirc gives 1 - sqrt(0.84) = 0.0835, leaving
    // 0.9165 of the starting scale.
    EXPECT_NEAR(t->LocalScale().x, 0.9165151f, 1e-5f); // started from 1, not from the 0 of its making
    Advance(0.3f);
    EXPECT_EQ(t->LocalScale(), Vector3(0));
    EXPECT_FALSE(shrink);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(Tweens, StartValueIsReadWhenTheTweenStartsNotWhenItIsMade) {
    TweenHandle h = Tween::MoveX(*t, 10, 1).SetEase(Ease::Linear);
    t->SetPosition(Vector3(5, 1, 2)); // set after the call, before the first update
    Advance(0.5f);
    // Halfway from 5 to 10. Had the start been read when the tween was made, at x = 0, this would
    // be 5.
    EXPECT_NEAR(t->Position().x, 7.5f, 1e-4f);
    EXPECT_EQ(t->Position().y, 1.f);
    // The late delay is ignored without ending the tween, which still arrives on time at 1 s.
    h.SetDelay(3); // too late: it already started
    EXPECT_TRUE(h);
    Advance(0.5f);
    EXPECT_EQ(t->Position(), Vector3(10, 1, 2));
}

TEST_F(Tweens, MadeInAFrameItEndsWithAWaitOfEqualLengthAndFollowsTheTimeScale) {
    struct Both : Behaviour {
        float scaleAtWaitEnd = -1;
        Routine Run() {
            Tween::Scale(*transform, 3, 0.4f).SetEase(Ease::Linear);
            co_await Wait(0.4f);
            scaleAtWaitEnd = transform->LocalScale().x; // the tween applies after the routines
        }
    };
    auto* b = obj->AddComponent<Both>();
    Frame();
    b->StartRoutine(b->Run());
    // 19 frames of 0.02 s, one short of the end of both the wait and the tween, so the scale is 1
    // + 2 * 0.95 = 2.9.
    Advance(0.38f);
    EXPECT_NEAR(t->LocalScale().x, 1 + 2 * (0.38f / 0.4f), 1e-4f);
    // In this 20th frame the routine wakes first and still reads 2.9, then the tween writes its
    // end value 3.
    Frame();
    EXPECT_NEAR(b->scaleAtWaitEnd, 1 + 2 * (0.38f / 0.4f), 1e-4f);
    EXPECT_EQ(t->LocalScale().x, 3.f);
    EXPECT_EQ(Running(), 0u);

    Time::SetScale(0.5f);
    Tween::MoveY(*t, 4, 1).SetEase(Ease::Linear);
    Advance(1); // one second of real time is half a second of game time
    EXPECT_NEAR(t->Position().y, 2, 1e-4f);
}

TEST_F(Tweens, TweensOnOneTargetRunAlongsideAndKeepToTheirAxesAndSpace) {
    GameObject* child = GameObject::Create("child", t);
    t->SetPosition(Vector3(10, 0, 0));
    child->transform->SetLocalPosition(Vector3(1, 1, 1));
    // The parent stands at x = 10 and the child at local x = 1, so this goes from world x 11 to
    // 20. It ends halfway through the y move, which must then leave x alone.
    Tween::MoveX(*child->transform, 20, 0.5f);
    Tween::MoveY(*child->transform, -2, 1);
    TweenHandle scale = Tween::Scale(*child->transform, 2, 0.5f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(child->transform->Position().x, 20); // world x
    EXPECT_FALSE(scale);
    Advance(0.5f);
    EXPECT_EQ(child->transform->Position(), Vector3(20, -2, 1));
    EXPECT_EQ(child->transform->LocalScale(), Vector3(2));

    // Parent and child move at once. The child's target is in local space, so the parent's motion
    // must not disturb it.
    Tween::LocalMove(*child->transform, Vector3(0, 3, 0), 0.2f);
    Tween::LocalMoveZ(*t, 5, 0.2f);
    Advance(0.2f);
    EXPECT_EQ(child->transform->LocalPosition(), Vector3(0, 3, 0));
    EXPECT_EQ(t->LocalPosition(), Vector3(10, 0, 5));
}

TEST_F(Tweens, OnCompleteRunsOnceAfterTheEndValueAndMayChainAnother) {
    int completions = 0;
    float seen = -1;
    // Runs while the tweens are being updated, so making another one here must not upset that
    // pass. The captured locals outlive both tweens.
    Tween::Scale(*t, 2, 0.2f).OnComplete([&] {
        ++completions;
        seen = t->LocalScale().x;
        Tween::Scale(*t, 1, 0.2f).SetEase(Ease::Linear);
    });
    Advance(0.2f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(seen, 2.f);
    EXPECT_EQ(t->LocalScale().x, 2.f); // the chained tween starts next frame
    // Half of the chained 0.2 s tween, linear from 2 to 1, gives 1.5.
    Advance(0.1f);
    EXPECT_NEAR(t->LocalScale().x, 1.5f, 1e-4f);
    Advance(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t->LocalScale().x, 1.f);
}

TEST_F(Tweens, FadeThroughTheGeneralFormReachesItsEnd) {
    auto* v = obj->AddComponent<Value>();
    // The first argument owns the tween, the getter supplies the start value, and the setter
    // receives each new value.
    Tween::Float(
        *v, [v] { return v->alpha; },
        [v](float _a) {
            v->alpha = _a;
            ++v->sets;
        },
        0, 0.1f);
    Advance(0.1f);
    EXPECT_EQ(v->alpha, 0.f);
    // 0.1 s at 0.02 s a frame is five writes, the last of them the end value.
    EXPECT_EQ(v->sets, 5); // one per frame
}

// ---------------------------------------------------------------- ending with the target

struct EndCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and get the objects as
    // arguments instead.
    void (*end)(GameObject& _parent, GameObject& _child, Value& _owner);
};

class TweensEndWithTheirTarget : public Tweens, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweensEndWithTheirTarget, NoWriteAfterItsObjectIsGone) {
    GameObject* child = GameObject::Create("child", t);
    auto* v = child->AddComponent<Value>();
    int sets = 0;
    // This tween belongs to a component and the next to the transform of the same object, so each
    // way of ending must reach both kinds of owner.
    TweenHandle fade = Tween::Float(
        *v, [v] { return v->alpha; },
        [v, &sets](float _a) {
            v->alpha = _a;
            ++sets;
        },
        0, 1);
    TweenHandle move = Tween::Move(*child->transform, Vector3(5), 1);
    bool completed = false;
    fade.OnComplete([&] { completed = true; });
    Advance(0.2f);
    const int setsBefore = sets;
    GetParam().end(*obj, *child, *v);
    // Destruction takes effect by the end of this frame, after which child and v may be gone. The
    // checks below use only the handles and locals.
    Frame();
    EXPECT_FALSE(fade);
    EXPECT_FALSE(move);
    EXPECT_LE(sets, setsBefore + 1); // destroying lets the object live to the end of its frame
    // Taken after the one frame in which a last write is allowed, so from here on the count must
    // not move at all.
    const int setsAfter = sets;
    Advance(1);
    EXPECT_EQ(sets, setsAfter);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Running(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TweensEndWithTheirTarget,
    ::testing::Values(
        EndCase{"DestroyObject", [](GameObject&, GameObject& c, Value&) { Destroy(&c); }},
        EndCase{"DestroyParent", [](GameObject& p, GameObject&, Value&) { Destroy(&p); }},
        EndCase{"DeactivateObject", [](GameObject&, GameObject& c, Value&) { c.SetActive(false); }},
        EndCase{"DeactivateParent", [](GameObject& p, GameObject&, Value&) { p.SetActive(false); }},
        EndCase{"KillAllOfTheObject", [](GameObject&, GameObject& c, Value&) { Tween::KillAll(c); }}),
    [](const auto& _info) { return std::string(_info.param.name); });

TEST_F(Tweens, DestroyingTheOwnerComponentEndsOnlyItsOwnTweens) {
    auto* v = obj->AddComponent<Value>();
    TweenHandle fade = Tween::Float(
        *v, [v] { return v->alpha; }, [v](float _a) { v->alpha = _a; }, 0, 1);
    // Same object as the fade but owned by the transform, so it must survive the removal of the
    // component.
    TweenHandle grow = Tween::Scale(*t, 3, 1);
    Destroy(v);
    Frame();
    EXPECT_FALSE(fade);
    EXPECT_TRUE(grow);
    Tween::KillAll(*t);
    // Killing takes effect at once, with no frame in between.
    EXPECT_FALSE(grow);
}

TEST_F(Tweens, BannerSwitchedOffMidShrinkStaysWhereItWasAndNeverCompletes) {
    auto* b = obj->AddComponent<Banner>();
    Frame();
    b->StartRoutine(b->Close());
    Advance(0.2f);
    EXPECT_FALSE(obj->ActiveInHierarchy());
    const float frozen = t->LocalScale().x;
    // The curve leaves a scale of 0.6 at 0.2 s and about 0.69 a frame earlier, so this holds
    // whether or not the tween still wrote in the frame that switched the object off.
    EXPECT_GT(frozen, 0.5f);
    // Switching the object on again must not revive the tween that ended when it went inactive.
    obj->SetActive(true);
    Advance(0.5f);
    EXPECT_EQ(t->LocalScale().x, frozen);
    EXPECT_FALSE(b->completed);
}

TEST_F(Tweens, KillEndsOneTweenWhereItIsAndTweensOnInactiveTargetsAreNotMade) {
    TweenHandle a = Tween::MoveX(*t, 10, 1).SetEase(Ease::Linear);
    TweenHandle b = Tween::MoveY(*t, 10, 1).SetEase(Ease::Linear);
    Advance(0.5f);
    // Stops x at 5, halfway, without jumping to the end, while the y tween goes on to 10.
    Tween::Kill(a);
    Tween::Kill(a); // twice is harmless
    Advance(0.5f);
    EXPECT_NEAR(t->Position().x, 5, 1e-4f);
    EXPECT_EQ(t->Position().y, 10.f);
    EXPECT_FALSE(Tween::IsRunning(b));

    obj->SetActive(false);
    // No tween is made for an inactive target, so the handle comes back empty.
    EXPECT_FALSE(Tween::Scale(*t, 2, 1));
    EXPECT_FALSE(TweenHandle{}.SetEase(Ease::InCirc).SetDelay(1)); // options on none are ignored
}

TEST_F(Tweens, HandlesOfAFreedSceneReadAsNone) {
    TweenHandle h = Tween::Scale(*t, 2, 1);
    EXPECT_TRUE(h);
    // Frees the objects too, so t and obj must not be used below. The handle has to notice by
    // itself that its scene is gone, and options or a kill on it must do nothing.
    scene.reset();
    EXPECT_FALSE(h);
    h.SetEase(Ease::InCubic);
    Tween::Kill(h);
}

// ---------------------------------------------------------------- punches

struct PunchCase {
    int vibrato;
    float elasticity;
    int crossings; // times the scale passes its start on the way
};

class Punches : public Tweens, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(Punches, ReachesItsStrengthSwingsByItsVibratoAndSettlesExactlyOnTheStart) {
    const PunchCase c = GetParam();
    // Different on each axis, so a punch that wrote one uniform scale instead of adding an offset
    // to the start would show.
    const Vector3 start(1.5f, 1, 0.5f);
    t->SetLocalScale(start);
    TweenHandle h = Tween::PunchScale(*t, Vector3(0.2f), 1, c.vibrato, c.elasticity);
    // Both begin outside the range a punch of 0.2 can reach, so the first frame replaces them.
    float highest = -1, lowest = 1;
    int crossings = 0;
    float previous = 0;
    // 50 frames of 0.02 s make up the full second of the punch, so it ends on the last pass.
    for (int i = 0; i < 50; ++i) {
        Frame();
        const float offset = t->LocalScale().x - start.x;
        EXPECT_NEAR(t->LocalScale().y - start.y, offset, 1e-5f);
        highest = std::max(highest, offset);
        lowest = std::min(lowest, offset);
        // Counts a change of sign against the last offset clearly away from zero. Offsets of 0.03,
        // 0 and -0.02 therefore make one crossing, and rounding noise around the start makes none.
        if ((offset > 1e-6f && previous < -1e-6f) || (offset < -1e-6f && previous > 1e-6f)) ++crossings;
        if (std::abs(offset) > 1e-6f) previous = offset;
    }
    EXPECT_FALSE(h);
    EXPECT_EQ(t->LocalScale(), start);
    EXPECT_NEAR(highest, 0.2f, 0.015f); // the frames straddle the first peak
    // Without elasticity the scale never dips below its start. With it the dip must grow with the
    // elasticity: at 0.5 it has to pass -0.025.
    if (c.elasticity == 0) {
        EXPECT_GE(lowest, -1e-6f);
    } else {
        EXPECT_LT(lowest, -0.05f * c.elasticity);
    }
    if (c.elasticity > 0) {
        EXPECT_EQ(crossings, c.crossings);
    }
}

// Halving the elasticity leaves the number of crossings at 9, since it changes the depth of the
// swings and not their count.
INSTANTIATE_TEST_SUITE_P(Table, Punches,
                         ::testing::Values(PunchCase{10, 1, 9}, PunchCase{4, 1, 3}, PunchCase{10, 0.5f, 9},
                                           PunchCase{10, 0, 0}, PunchCase{0, 1, 1}));

TEST_F(Tweens, AdButtonPunchOfTheGameSettlesOnOne) {
    t->SetLocalScale(Vector3(1));
    Tween::PunchScale(*t, Vector3(0.2f), 0.2f, 10, 1);
    Frame();
    EXPECT_GT(t->LocalScale().x, 1.f);
    // With the frame before, this runs one frame past the 0.2 s punch, so the start value must be
    // restored exactly.
    Advance(0.2f);
    EXPECT_EQ(t->LocalScale(), Vector3(1));
}

// ---------------------------------------------------------------- bad input and hostile callbacks

TEST_F(Tweens, NotANumberIsLoggedAndNothingBreaks) {
    // The count is shared by the whole program, so only its growth from here is compared.
    const int problems = Log::ProblemCount();
    EXPECT_FALSE(Tween::Move(*t, Vector3(std::nanf(""), 0, 0), 1));
    EXPECT_FALSE(Tween::Scale(*t, std::nanf(""), 1));
    EXPECT_EQ(Log::ProblemCount(), problems + 2);

    // Unlike a bad end value, a bad duration or delay does not refuse the tween. Each is logged
    // and taken as zero, so the scale jumps to 2 in the next frame.
    TweenHandle jump = Tween::Scale(*t, 2, std::nanf("")).SetDelay(std::nanf(""));
    EXPECT_EQ(Log::ProblemCount(), problems + 4);
    Frame();
    EXPECT_EQ(t->LocalScale(), Vector3(2));
    EXPECT_FALSE(jump);

    auto* v = obj->AddComponent<Value>();
    // The start value is NaN here, so there is nothing to blend from. The tween writes its end
    // value in the first frame although it was given a whole second.
    Tween::Float(
        *v, [] { return std::nanf(""); }, [v](float _a) { v->alpha = _a; }, 0.25f, 1);
    Frame();
    EXPECT_EQ(v->alpha, 0.25f);
    EXPECT_TRUE(Math::IsFinite(t->LocalScale()));
}

TEST_F(Tweens, CallbacksThatKillDestroyOrThrowEndOnlyTheirOwnTween) {
    auto* v = obj->AddComponent<Value>();
    // Declared before the tween is made, so that the setter can capture it by reference and kill
    // the very tween that is calling it.
    TweenHandle self;
    self = Tween::Float(
        *v, [] { return 0.f; }, [&](float) { Tween::Kill(self); }, 1, 1);
    // The exception must stay inside the tween update: the test's Advance returns normally and the
    // other tweens keep running.
    Tween::Float(
        *v, [] { return 0.f; }, [](float) { throw std::runtime_error("broken setter"); }, 1, 1);
    TweenHandle fine = Tween::MoveX(*t, 1, 0.1f).OnComplete([this] { Destroy(obj); });
    GameObject* other = GameObject::Create("other");
    TweenHandle otherMove = Tween::MoveX(*other->transform, 1, 1);
    // Ends before the move on obj does, and ends otherMove from inside another tween's callback by
    // switching off its target.
    Tween::Scale(*t, 2, 0.05f).OnComplete([other] { other->SetActive(false); });
    Advance(0.1f);
    EXPECT_FALSE(self);
    EXPECT_FALSE(fine);
    EXPECT_FALSE(otherMove);
    EXPECT_EQ(Running(), 0u);
    // Runs on after obj is destroyed, to show that nothing still reaches for it.
    Advance(0.1f);
}

TEST_F(Tweens, FirstTweenOfTheSceneMayComeFromAnEngineSystemsFixedStep) {
    // A fresh scene, so the tween system does not exist yet when the fixed step runs.
    scene.reset();
    // The objects from SetUp went with the old scene, so this test makes its own target below.
    scene = std::make_unique<Scene>();
    auto* sys = scene->AddSystem<TweensInFixedStep>();
    // Making the tween system during the first system's step can change the list of systems while
    // it is being walked.
    scene->AddSystem<SceneSystem>(); // one more after it, which the loop must still reach safely
    sys->target = GameObject::Create("pin")->transform;
    scene->Load();
    Step(1);
    EXPECT_TRUE(sys->made);
    Advance(0.2f);
    EXPECT_EQ(sys->target->LocalScale(), Vector3(2));
}

TEST_F(Tweens, SteadyFramesOfManyTweensAllocateNothing) {
    std::vector<GameObject*> coins;
    for (int i = 0; i < 100; ++i)
        coins.push_back(GameObject::Create("coin"));
    auto* v = obj->AddComponent<Value>();
    // The first round fills fresh storage with 201 tweens, and the second must manage with the
    // slots the first gave back.
    for (int round = 0; round < 2; ++round) {
        for (GameObject* c : coins) {
            Tween::Move(*c->transform, Vector3(1, 2, 3), 0.5f).SetEase(Ease::InSine);
            Tween::PunchScale(*c->transform, Vector3(0.2f), 0.5f);
        }
        Tween::Float(
            *v, [v] { return v->alpha; }, [v](float _a) { v->alpha = _a; }, 0, 0.5f);
        // Lets every tween start before counting begins, so that only the steady frames are
        // measured.
        Frame();
        AllocationCounter::Arm();
        // Together with the frame before, this reaches 0.22 s of 0.5 s, so no tween ends while
        // allocations are counted.
        for (int i = 0; i < 10; ++i)
            Frame();
        EXPECT_EQ(AllocationCounter::Disarm(), 0) << "round " << round;
        Advance(0.5f); // all end; their slots are reused in the next round
    }
    EXPECT_EQ(Running(), 0u);
}
