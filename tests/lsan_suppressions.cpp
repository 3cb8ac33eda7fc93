// Leaks inside system libraries that live until the process ends are not ours to free;
// LeakSanitizer reads this list at start-up in every test program.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libdbus-1.so\n";
}
