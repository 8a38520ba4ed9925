#pragma once
// QX5_NearestStack(object): the blocks stack on object or its nearest ancestor, as
// object.GetComponentInParent<I_QX5_BlocksStack>() finds it.
//
// Every instruction asks this at each pointer release, and the blocks of a program share most
// of their ancestors (bodies, sections, outer blocks). Answers for the objects a walk passed are
// kept while qx5::detail::gHierarchyEpoch stands: every change that could alter one (a parent,
// a component added or destroyed, an object destroyed) moves it.
namespace qx5 {
class GameObject;
}
class I_QX5_BlocksStack;

[[nodiscard]] I_QX5_BlocksStack* QX5_NearestStack(const qx5::GameObject& object);
