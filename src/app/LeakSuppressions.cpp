// Built with the asan preset (FLOORSHOT_LSAN_SUPPRESSIONS is the path of cmake/lsan.supp), every run of
// the program and of the tests reads that file, so a window run exits 0 instead of reporting the leaks
// of system libraries (D-Bus, Mesa, X11) as its own. Other builds compile nothing here.
#ifdef FLOORSHOT_LSAN_SUPPRESSIONS
extern "C" const char* __lsan_default_options() {
  return "suppressions=" FLOORSHOT_LSAN_SUPPRESSIONS;
}

// SDL loads X11, GL and the sound libraries with dlopen and closes them in SDL_Quit, before the leak
// check runs at exit: their allocations would then come from "<unknown module>" and no suppression could
// name them. In sanitizer builds nothing is unloaded, so every leak is reported with its library.
extern "C" int dlclose(void*) {
  return 0;
}
#endif
