// Test helper, preloaded into the program under the leak checker: dlclose leaves every library
// mapped. The leak checker looks at the program's memory as it exits, after SDL has unloaded the
// graphics libraries it loaded (EGL, the Mesa driver behind it); what they still held then has no
// library left to name it by, and no suppression can tell it from the program's own. Kept mapped,
// their memory is still theirs.
extern "C" int dlclose(void*) { return 0; }
