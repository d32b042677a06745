// Built with the asan preset (FLOORSHOT_LSAN_SUPPRESSIONS is the path of cmake/lsan.supp), every run of
// the program and of the tests reads that file, so a window run exits 0 instead of reporting the leaks
// of system libraries (D-Bus, Mesa) as its own. Other builds compile nothing here.
#ifdef FLOORSHOT_LSAN_SUPPRESSIONS
extern "C" const char* __lsan_default_options() {
  return "suppressions=" FLOORSHOT_LSAN_SUPPRESSIONS;
}
#endif
