#pragma once
// Store links that wait behind the parental gate's promotion action. The promotion icon and the
// desktop review request both end in a store page; a child reaches neither without the gate.
#include <string>

class GatedStoreLink {
public:
    // Shows the gate; a right answer opens the promotion engine's store link.
    static void OpenPromotion();
    // Shows the gate; a right answer opens link (once).
    static void Open(std::string link);
    // The gate's promotion action: the waiting link, else the promotion engine's.
    static void RunGateAction();
};
