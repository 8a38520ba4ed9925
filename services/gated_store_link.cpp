#include "gated_store_link.h"

#include "promote_engine.h"

#include "engine/url_handler.h"
#include "shell/parent_gate_popup.h"

#include <utility>

namespace {
std::string& WaitingLink()
{
    static std::string link;
    return link;
}

void ShowGate()
{
    if (ParentGatePopup::instance)
        ParentGatePopup::instance->showPopup(ParentGatePopup::ACTION_PROMOTE);
}
} // namespace

void GatedStoreLink::OpenPromotion()
{
    WaitingLink().clear();
    ShowGate();
}

void GatedStoreLink::Open(std::string link)
{
    WaitingLink() = std::move(link);
    ShowGate();
}

void GatedStoreLink::RunGateAction()
{
    std::string link = std::exchange(WaitingLink(), {});
    if (!link.empty())
        qx5::UrlHandler::Current().Open(link);
    else if (PromoteEngine::sInstance)
        PromoteEngine::sInstance->openAppStoreUrl();
}
