// A running HUD allocates nothing frame after frame: layout, drawing, hit tests and clicks reuse
// their storage. Counted through the program's operator new.
#include "HudFixture.h"
#include "OffscreenGl.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRenderer.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Under AddressSanitizer the sanitizer owns operator new; the count is not kept there. (gcc names
// the sanitizer with a macro, clang with a feature.)
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#if !defined(__SANITIZE_ADDRESS__) && !defined(UNDER_ADDRESS_SANITIZER)
namespace {
// Replaces the global operator new with one that counts, then runs a HUD for some frames and
// expects the count to stand still. The scene has a changing counter, a scrolling grid, a button
// and a slider, and one frame updates, clicks, drags and draws them. Uncounted frames run first to
// let storage grow, and a probe shows that the counter works before the measured ones. The counter
// is atomic because operator new may be called from any thread.
std::atomic<long> allocations{0};
}

// These are the program's own operator new and delete: malloc and free are their pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t _n) {
    ++allocations;
    // malloc(0) may return null, which would look like running out of memory, so at least one byte
    // is asked for.
    if (void* p = std::malloc(_n ? _n : 1)) return p;
    throw std::bad_alloc();
}
// Goes through the single form, so an array counts once.
void* operator new[](std::size_t _n) {
    return operator new(_n);
}
void operator delete(void* _p) noexcept {
    std::free(_p);
}
void operator delete[](void* _p) noexcept {
    std::free(_p);
}
// The sized forms are replaced too, so that memory from malloc goes back to free whichever delete
// the compiler picks.
void operator delete(void* _p, std::size_t) noexcept {
    operator delete(_p);
}
void operator delete[](void* _p, std::size_t) noexcept {
    operator delete(_p);
}
// Tells the test that its numbers mean something; without it the test skips.
#define COUNTS_ALLOCATIONS 1
#endif

class SteadyState : public HudFixture {};

TEST_F(SteadyState, AFrameOfTheHudAllocatesNothing) {
#if !defined(COUNTS_ALLOCATIONS)
    GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
#else
    RectTransform* canvas = MakeCanvas();
    auto coin = Sprite::Star({});
    RoundedRectSettings look;
    auto rounded = Sprite::RoundedRect(look);
    int clicks = 0;
    // Covers (400, 850) to (500, 930), so the taps at (450, 890) land in its middle and raise
    // clicks.
    Button* pause = MakeButton("pause", canvas->transform, At({400, 850}, {100, 80}), &clicks);
    pause->GetComponent<Image>()->sprite = rounded;
    RectTransform* counterRect =
        RectTransform::Create("counter", canvas->transform, At({20, 860}, {200, 60}));
    auto* counter = counterRect->gameObject->AddComponent<Text>();
    counter->outlineWidth = 3;
    counter->shadowOffset = {0, -2};
    RectTransform* view = RectTransform::Create("view", canvas->transform, At({20, 100}, {500, 500}));
    auto* scroll = view->gameObject->AddComponent<ScrollRect>();
    view->gameObject->AddComponent<CanvasGroup>()->alpha = 0.9f;
    RectTransform* content =
        RectTransform::Create("content", view->transform, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    content->gameObject->AddComponent<GridLayout>()->cellSize = {150, 150};
    scroll->content = content;
    for (int i = 0; i < 12; ++i) {
        Button* tile = MakeButton("tile", content->transform, {});
        tile->GetComponent<Image>()->sprite = rounded;
        RectTransform* icon = RectTransform::Create("icon", tile->transform, {});
        icon->gameObject->AddComponent<Image>()->sprite = coin;
        RectTransform* name = RectTransform::Create("name", tile->transform, {});
        name->gameObject->AddComponent<Text>()->text = "Robot";
    }
    RectTransform* volume = RectTransform::Create("volume", canvas->transform, At({20, 40}, {300, 40}));
    auto* slider = volume->gameObject->AddComponent<Slider>();
    slider->fillRect = RectTransform::Create("fill", volume->transform);
    slider->fillRect->gameObject->AddComponent<Image>();
    auto* events = scene->AddSystem<UiEventSystem>(*scene);
    OffscreenGl& gl = OffscreenGl::Shared();
    // Without a GL context the test still measures layout and input, and leaves out the drawing.
    std::unique_ptr<UiRenderer> renderer = gl.Ok() ? UiRenderer::Create() : nullptr;
    if (renderer) gl.Target(540, 960, Color::Black());
    Load();

    // Two texts of equal length, both already shown in the warm-up, so the change itself needs no
    // new storage.
    const char* counts[] = {"1250", "1251"};
    auto frame = [&](int _i) {
        counter->text = counts[_i % 2]; // a counter that changes every frame
        Frame();
        events->PointerDown({450, 890});
        events->PointerUp({450, 890});
        events->PointerDown({100, 300}); // a drag over the grid
        events->PointerMove({100, 340});
        events->PointerUp({100, 340});
        // Drags along the slider, whose track spans (20, 40) to (320, 80).
        events->PointerDown({100, 60});
        events->PointerMove({250, 60});
        events->PointerUp({250, 60});
        if (renderer) renderer->Draw(*scene, 540, 960);
    };
    // Warm-up: buffers and caches may still allocate in these frames.
    for (int i = 0; i < 4; ++i)
        frame(i);
    const long probe = allocations.load();
    int* live = new int(1); // the count is live
    // Makes the pointer look used; the compiler is otherwise allowed to drop a new and delete
    // pair, and the probe would count nothing.
    asm volatile("" : : "g"(live) : "memory");
    delete live;
    ASSERT_GT(allocations.load(), probe);
    // Read after the probe, which must not be part of the result.
    const long before = allocations.load();
    for (int i = 0; i < 20; ++i)
        frame(i);
    EXPECT_EQ(allocations.load() - before, 0);
    // One tap per frame: 4 in the warm-up and 20 measured. It proves that the input reached the
    // button.
    EXPECT_EQ(clicks, 24);
    if (renderer) {
        // Guards against a steady count that comes from drawing next to nothing.
        EXPECT_GT(renderer->LastFrame().quads, 30);
    }
#endif
}
