#pragma once
// Role of the components that fit a header widget's width to its text (the editor's input
// field and dropdown resizers). The dropdown input resizes through it before reading its value.
class I_QX5_DynamicResize {
public:
    virtual ~I_QX5_DynamicResize() = default;

    virtual void Resize() = 0;
};
