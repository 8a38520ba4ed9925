/*
 * Defines the handle that the web-view hook tests before use.
 */
#include "webview_engine.h"

qx5::Ref<WebviewEngine> WebviewEngine::sInstance;
