// libgettextpo is built without frame pointers, so the quick unwinder stops inside it and the
// leak suppression, which names the library's own parse routine, could not tell the library's
// leaks from ours. This test program, which reads .po files, records full allocation stacks.
extern "C" const char *__asan_default_options() {
  return "fast_unwind_on_malloc=0";
}
