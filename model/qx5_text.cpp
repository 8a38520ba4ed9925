/*
 * Puts one interface over two kinds of text widget, for the text and for the pointer-hit flag.
 * Init looks both widgets up and the accessors use the references it stored, so run Init again
 * after widgets on the object change. isNull is likewise a snapshot from the last Init.
 */
#include "model/qx5_text.h"

#include "ui/rich_text_label.h"
#include "ui/text_widget.h"

using namespace qx5;

namespace {

void CollectTexts(GameObject& object, std::vector<QX5_Text>& out)
{
    // Returning here skips the whole subtree, not just this object.
    if (!object.ActiveInHierarchy())
        return;
    if (object.GetComponent<qx5::Text>() || object.GetComponent<RichTextLabel>())
        out.emplace_back(object);
    for (auto& child : object.Children())
        CollectTexts(*child, out);
}

} // namespace

QX5_Text::QX5_Text(GameObject& transform) : _transform(&transform)
{
    Init();
}

std::optional<QX5_Text> QX5_Text::GetQX5Text(GameObject& transform)
{
    QX5_Text adapter(transform);
    if (adapter.isNull)
        return std::nullopt;
    return adapter;
}

std::optional<QX5_Text> QX5_Text::GetQX5TextInChildren(GameObject& transform)
{
    // Plain text is searched through the whole subtree first, so one on a deep child beats a rich
    // text on transform itself.
    if (auto* plain = transform.GetComponentInChildren<qx5::Text>())
        return QX5_Text(plain->Owner());
    // The adapter wraps the widget's owner, so its Transform() may be a descendant of the
    // argument.
    if (auto* rich = transform.GetComponentInChildren<RichTextLabel>())
        return QX5_Text(rich->Owner());
    return std::nullopt;
}

std::vector<QX5_Text> QX5_Text::GetQX5TextsInChildren(GameObject& transform)
{
    std::vector<QX5_Text> texts;
    CollectTexts(transform, texts);
    return texts;
}

void QX5_Text::Init()
{
    // Without an object both widgets become null, which leaves isNull true.
    GameObject* object = _transform.Get();
    _textComponent = object ? object->GetComponent<qx5::Text>() : nullptr;
    _tmpComponent = object ? object->GetComponent<RichTextLabel>() : nullptr;
    isNull = !_textComponent && !_tmpComponent;
}

std::string QX5_Text::text() const
{
    if (auto* plain = _textComponent.Get())
        return plain->GetText();
    if (auto* rich = _tmpComponent.Get())
        return rich->GetText();
    return {};
}

void QX5_Text::SetText(std::string_view value)
{
    if (auto* plain = _textComponent.Get())
        plain->SetText(std::string(value));
    else if (auto* rich = _tmpComponent.Get())
        rich->SetText(std::string(value));
}

bool QX5_Text::raycastTarget() const
{
    if (auto* plain = _textComponent.Get())
        return plain->RaycastTarget();
    if (auto* rich = _tmpComponent.Get())
        return rich->RaycastTarget();
    return false;
}

void QX5_Text::SetRaycastTarget(bool value)
{
    // With both widgets present the rich one keeps its flag, matching what raycastTarget reads.
    if (auto* plain = _textComponent.Get())
        plain->SetRaycastTarget(value);
    else if (auto* rich = _tmpComponent.Get())
        rich->SetRaycastTarget(value);
}
