#pragma once
// InitEngine: placed in the scene that starts the shell; every load of that scene replaces the
// root with a fresh one.
//   creation      an active "Velkor" left from before is logged ("Destroy Velkor") and
//                 destroyed (gone at the end of the frame)
//   first frame   a new root is made from the template at engineObj and named "Velkor"
#include "engine/component.h"

#include <string>

class InitEngine : public qx5::Component {
public:
    QX5_COMPONENT(InitEngine)

    void OnCreated() override;
    void OnFirstFrame() override;

    // Resource path of the root's template.
    std::string engineObj { "Velkor" };
};
