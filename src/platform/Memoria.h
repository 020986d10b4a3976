// How the process keeps the memory it frees.
#pragma once

namespace plataforma {

// Keeps freed memory in the process up to a few megabytes in place of handing it back to the
// system at every free: each statement allocates and frees its row buffers, and giving the top
// of the heap back (and taking it again) at every one of them cost more than the statement.
// Called once at start-up, before the first allocation that matters.
void AjustarMemoria();

} // namespace plataforma
