// The printer of the desktop host: the default destination of the print
// system (CUPS), its state as the BIOS printer status byte, and the printer
// stream as one raw job. Without CUPS in the build the printer is always off
// line and takes nothing.
#pragma once

#include <cstddef>

namespace kit::desktop {

// kPrinterReady when the default destination is idle or processing and
// accepts jobs; kPrinterBusy when it does not accept jobs; kPrinterOffline
// when it is stopped, when there is no default destination or no server.
int printerStatus();

// Starts a raw job on the default destination. False when none can start.
bool printerOpen();

// Sends bytes of the open job; the count taken, 0 without an open job or
// when the server refuses them (the job is then abandoned).
size_t printerWrite(const char* bytes, size_t count);

// Ends the open job, which goes to the printer now. False when the server
// refused it: as the document ended, or at a write that abandoned it. A job
// refused at the end is cancelled, so that it does not wait in the queue.
// True without a job.
bool printerClose();

}  // namespace kit::desktop
