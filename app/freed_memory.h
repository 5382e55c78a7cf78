#pragma once

namespace inkway {

// Hands the pages of freed heap blocks back to the system. glibc keeps them for later
// allocations, so what a one-off burst (the Game scene's build: its JSON document, the
// prefab's fields) freed would stay resident beside everything after it.
void ReturnFreedMemory();

}  // namespace inkway
