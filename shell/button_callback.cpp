/*
 * Opens the social links: each handler passes a pointer to one of Velkor's string members to
 * OpenLink, which reads it from the live root at click time.
 */
#include "shell/button_callback.h"

#include "engine/log.h"
#include "engine/url_handler.h"
#include "shell/velkor.h"

#include <string>

namespace {

void OpenLink(std::string Velkor::*link)
{
    Velkor* root = Velkor::sInstance.Get();
    if (!root) {
        qx5::Log::Warning("ButtonCallback: no Velkor root; nothing is opened");
        return;
    }
    qx5::UrlHandler::Current().Open(root->*link);
}

} // namespace

void ButtonCallback::OnFacebookBtn() { OpenLink(&Velkor::urlFb); }

void ButtonCallback::OnTwitterBtn() { OpenLink(&Velkor::urlTw); }

void ButtonCallback::OnGoogleBtn() { OpenLink(&Velkor::urlGp); }
