/* A libEGL.so.1 without EGL's entry points, put first on the library path
   to stand for an EGL the headless backend cannot use. */
int vt_egl_stub(void) { return 0; }
