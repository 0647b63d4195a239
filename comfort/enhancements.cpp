// The choices of the program run, which every enhancement, comfort's texts and the language follow.
#include "comfort/enhancements.h"

namespace {
RunChoices chosen;
}  // namespace

void setRunChoices(const RunChoices& choices) { chosen = choices; }

const RunChoices& runChoices() { return chosen; }
