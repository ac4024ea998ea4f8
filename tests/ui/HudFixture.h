#pragma once
// A scene with a screen of a known size and a canvas laid out for it, plus builders for the
// elements the HUD tests need.
#include "SceneFixture.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class HudFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetSize(540, 960);
    }
    void TearDown() override {
        SceneFixture::TearDown();
        Screen::SetSize(540, 960);
    }

    /// A canvas for the current screen, laid out at once.
    RectTransform* MakeCanvas(Vector2 _reference = {540, 960}, float _match = 0.5f, int _order = 0) {
        RectTransform* rt = RectTransform::Create("Canvas");
        auto* canvas = rt->gameObject->AddComponent<Canvas>();
        canvas->referenceResolution = _reference;
        canvas->matchWidthOrHeight = _match;
        canvas->sortingOrder = _order;
        canvas->UpdateLayout();
        return rt;
    }

    /// A button with a plain image, counting its clicks in *_clicks.
    Button* MakeButton(const char* _name, Transform* _parent, const RectSettings& _rect,
                       int* _clicks = nullptr) {
        RectTransform* rt = RectTransform::Create(_name, _parent, _rect);
        rt->gameObject->AddComponent<Image>();
        auto* button = rt->gameObject->AddComponent<Button>();
        if (_clicks) button->onClick.AddListener([_clicks] { ++*_clicks; });
        return button;
    }

    /// Settings for a rectangle of _size at _at, anchored at the parent's lower left corner.
    /// A content rectangle along the top of _parent, laid out as a grid of _columns cells.
    static GridLayout* TopGrid(Transform* _parent, Vector2 _cellSize, Vector2 _spacing, int _columns) {
        RectTransform* content =
            RectTransform::Create("content", _parent, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
        auto* grid = content->gameObject->AddComponent<GridLayout>();
        grid->cellSize = _cellSize;
        grid->spacing = _spacing;
        grid->columns = _columns;
        return grid;
    }
    static RectSettings At(Vector2 _at, Vector2 _size) {
        RectSettings s;
        s.anchorMin = s.anchorMax = {0, 0};
        s.pivot = {0, 0};
        s.sizeDelta = _size;
        s.anchoredPosition = _at;
        return s;
    }
};
