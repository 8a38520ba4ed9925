/*
 * Stores size overrides and hands them out unchanged, while a setting that really changes raises
 * the shared layout epoch, the sign that layout has to run again. The setters go through Update,
 * so writing an equal value leaves the epoch alone. Switching the component on or off raises it as
 * well.
 */
#pragma once
// LayoutElement: overrides the sizes an object reports to its layout group (values below 0
// leave the property to the object's other elements), or takes it out of the layout.
#include "ui/layout_interfaces.h"

namespace qx5 {

class LayoutElement final : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    QX5_COMPONENT(LayoutElement)

    [[nodiscard]] bool IgnoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { Update(_ignoreLayout, ignore); }
    [[nodiscard]] float MinWidth() const override { return _minWidth; }
    [[nodiscard]] float PreferredWidth() const override { return _preferredWidth; }
    [[nodiscard]] float FlexibleWidth() const override { return _flexibleWidth; }
    [[nodiscard]] float MinHeight() const override { return _minHeight; }
    [[nodiscard]] float PreferredHeight() const override { return _preferredHeight; }
    [[nodiscard]] float FlexibleHeight() const override { return _flexibleHeight; }
    [[nodiscard]] int LayoutPriority() const override { return _layoutPriority; }
    void SetMinWidth(float v) { Update(_minWidth, v); }
    void SetPreferredWidth(float v) { Update(_preferredWidth, v); }
    void SetFlexibleWidth(float v) { Update(_flexibleWidth, v); }
    void SetMinHeight(float v) { Update(_minHeight, v); }
    void SetPreferredHeight(float v) { Update(_preferredHeight, v); }
    void SetFlexibleHeight(float v) { Update(_flexibleHeight, v); }
    void SetLayoutPriority(int priority) { Update(_layoutPriority, priority); }

protected:
    // The settings stay as they are here, but whether they count changes, so the layout has to be
    // worked out again.
    void OnEnabled() override { ++qx5::detail::gLayoutEpoch; }
    void OnDisabled() override { ++qx5::detail::gLayoutEpoch; }

private:
    // Layout reruns only after a change it reads.
    template<class T>
    void Update(T& setting, T value)
    {
        if (setting == value)
            return;
        setting = value;
        ++qx5::detail::gLayoutEpoch;
    }

    // Below zero from the start: a new element overrides no size until a setter is called.
    float _minWidth { -1 }, _preferredWidth { -1 }, _flexibleWidth { -1 };
    float _minHeight { -1 }, _preferredHeight { -1 }, _flexibleHeight { -1 };
    // Above the interface's default of 0, so a width of 50 set here beats a larger one reported by
    // an element that keeps that default.
    int _layoutPriority { 1 };
    bool _ignoreLayout { false };
};

} // namespace qx5
