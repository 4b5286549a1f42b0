/* Preloaded into a game process by bench_startup: writes one marker line to stderr when the
   first frame has been presented, so the benchmark can time process start to the first frame
   of any build of the game (the earlier build included) without changing it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <unistd.h>

void SDL_GL_SwapWindow(void* window) {
  static void (*real)(void*) = 0;
  static int presented = 0;
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  real(window);
  if (!presented) {
    static const char line[] = "\nRWD_FIRST_PRESENT\n";
    presented = 1;
    if (write(2, line, sizeof line - 1) < 0) presented = 1;
  }
}
