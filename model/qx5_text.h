#pragma once
// QX5_Text: reads and writes a label's text whichever text widget the label uses, the plain
// one or the rich one. The plain widget wins when an object has both. A plain object, not a
// component: make one per use and drop it.
#include "engine/ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx5 {
class GameObject;
class Text;
class RichTextLabel;
}

class QX5_Text {
public:
    // Calls Init.
    explicit QX5_Text(qx5::GameObject& transform);

    // The adapter over object, none when it has neither widget.
    [[nodiscard]] static std::optional<QX5_Text> GetQX5Text(qx5::GameObject& transform);
    // The first plain text on an active object at or below transform, else the first rich
    // text, else none.
    [[nodiscard]] static std::optional<QX5_Text> GetQX5TextInChildren(qx5::GameObject& transform);
    // Every text at or below transform on active objects, depth first, each object once.
    [[nodiscard]] static std::vector<QX5_Text> GetQX5TextsInChildren(qx5::GameObject& transform);

    // The plain widget's text, else the rich widget's, else the empty text.
    [[nodiscard]] std::string text() const;
    // Writes to the plain widget, else to the rich one, else nowhere.
    void SetText(std::string_view value);
    // Whether the text takes pointer hits; false without a widget.
    [[nodiscard]] bool raycastTarget() const;
    void SetRaycastTarget(bool value);
    // A component of kind T on the adapter's object, or none.
    template<class T>
    [[nodiscard]] T* GetComponent() const;
    [[nodiscard]] qx5::GameObject* Transform() const { return _transform.Get(); }

    // Looks both widgets up and sets isNull.
    void Init();

    // Neither widget is present.
    bool isNull { true };

private:
    qx5::Ref<qx5::GameObject> _transform;
    qx5::Ref<qx5::Text> _textComponent;
    qx5::Ref<qx5::RichTextLabel> _tmpComponent;
};

#include "engine/game_object.h"

template<class T>
T* QX5_Text::GetComponent() const
{
    qx5::GameObject* object = _transform.Get();
    return object ? object->GetComponent<T>() : nullptr;
}
