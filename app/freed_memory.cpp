/*
 * Trims the heap with malloc_trim under glibc; elsewhere the call does nothing.
 */
#include "app/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace inkway {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace inkway
