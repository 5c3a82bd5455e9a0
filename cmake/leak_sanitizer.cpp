// Linked only into programs built with AddressSanitizer, so that the leaks it reports are ours.

/// Once a graphics or sound driver is unloaded, whatever its globals held looks leaked, from an unknown
/// module that no suppression can name. So nothing is unloaded.
extern "C" int dlclose(void* /*library*/) noexcept { return 0; }

/// SDL leaves its connection to the desktop's message bus open.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
