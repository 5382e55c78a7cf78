#include "app/app_runner.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Pictures are painted, uploaded and let go in blocks of hundreds of kilobytes. glibc would
  // raise its mmap threshold past them after the first is freed and keep the rest in a heap
  // it never gives back; a fixed threshold returns each block when it goes.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // The workers (pictures painted ahead, sounds synthesized, settings opened) hand what they
  // make to the main thread, which frees it later: with an arena per thread those frees land
  // in the workers' arenas, where no one reuses them. One arena lets every thread reuse them.
  mallopt(M_ARENA_MAX, 1);
#endif
  return inkway::RunFromCommandLine(argc, argv);
}
