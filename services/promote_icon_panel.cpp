/*
 * Shows and hides the promotion panel by scaling it, and sends icon taps to GatedStoreLink, not
 * straight to onIconClick.
 */
#include "promote_icon_panel.h"

#include "gated_store_link.h"
#include "promote_engine.h"

#include "engine/game_object.h"
#include "ui/button.h"

void PromoteIconPanel::OnCreated()
{
    // Bound on the live copy: listeners of the template's button would point at the template.
    if (auto* button = Owner().GetComponentInChildren<qx5::Button>()) {
        // A handle instead of this: the button can outlive the panel, so each tap tests the handle
        // first.
        qx5::Ref<PromoteIconPanel> self(this);
        button->onClick.Add([self] {
            if (self)
                self->onIconTap();
        });
    }
}

void PromoteIconPanel::show() { Owner().SetLocalScale({ 1, 1, 0 }); }

void PromoteIconPanel::hide() { Owner().SetLocalScale({ 0, 0, 0 }); }

void PromoteIconPanel::onIconClick()
{
    if (PromoteEngine::sInstance)
        PromoteEngine::sInstance->openAppStoreUrl();
}

void PromoteIconPanel::onIconTap()
{
    GatedStoreLink::OpenPromotion();
}
