#include "kit/sdl/printer_cups.h"

#include <string>

#include "kit/kit.h"

#ifdef FP_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace kit::desktop {

#ifdef FP_HAVE_CUPS

namespace {

// The destination of the job under way; empty while none is.
std::string gJobDestination;
int gJobId = 0;
// The job since the last printerOpen was abandoned at a write.
bool gJobAbandoned = false;

const char* option(const cups_dest_t* dest, const char* name) {
  return cupsGetOption(name, dest->num_options, dest->options);
}

// The default destination, or null when there is none or no server answers.
// Free it with cupsFreeDests(1, dest).
cups_dest_t* defaultDestination() { return cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr); }

}  // namespace

int printerStatus() {
  cups_dest_t* dest = defaultDestination();
  if (dest == nullptr) return kPrinterOffline;
  const std::string state = option(dest, "printer-state") ? option(dest, "printer-state") : "";
  const char* accepting = option(dest, "printer-is-accepting-jobs");
  const bool accepts = accepting != nullptr && std::string(accepting) == "true";
  cupsFreeDests(1, dest);
  // 3 idle, 4 processing, 5 stopped (a disabled queue, a printer that failed).
  if (state != "3" && state != "4") return kPrinterOffline;
  return accepts ? kPrinterReady : kPrinterBusy;
}

bool printerOpen() {
  if (!gJobDestination.empty()) printerClose();
  gJobAbandoned = false;
  cups_dest_t* dest = defaultDestination();
  if (dest == nullptr) return false;
  const std::string name = dest->name;
  cupsFreeDests(1, dest);

  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.c_str(), "Fingerpalaver", 0, nullptr);
  if (job <= 0) return false;
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.c_str(), job, "Fingerpalaver", CUPS_FORMAT_RAW,
                        1) != HTTP_STATUS_CONTINUE) {
    cupsCancelJob2(CUPS_HTTP_DEFAULT, name.c_str(), job, 0);
    return false;
  }
  gJobDestination = name;
  gJobId = job;
  return true;
}

size_t printerWrite(const char* bytes, size_t count) {
  if (gJobDestination.empty()) return 0;
  if (count == 0) return 0;
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes, count) != HTTP_STATUS_CONTINUE) {
    // The request is broken off; what the server has will not print whole.
    cupsFinishDocument(CUPS_HTTP_DEFAULT, gJobDestination.c_str());
    cupsCancelJob2(CUPS_HTTP_DEFAULT, gJobDestination.c_str(), gJobId, 0);
    gJobDestination.clear();
    gJobId = 0;
    gJobAbandoned = true;
    return 0;
  }
  return count;
}

bool printerClose() {
  if (gJobDestination.empty()) {
    const bool abandoned = gJobAbandoned;
    gJobAbandoned = false;
    return !abandoned;
  }
  // The server answers the whole document only now: a queue that stopped
  // taking jobs, a job cancelled meanwhile, a document too large.
  const ipp_status_t status = cupsFinishDocument(CUPS_HTTP_DEFAULT, gJobDestination.c_str());
  const bool taken = status <= IPP_STATUS_OK_EVENTS_COMPLETE;
  if (!taken) cupsCancelJob2(CUPS_HTTP_DEFAULT, gJobDestination.c_str(), gJobId, 0);
  gJobDestination.clear();
  gJobId = 0;
  return taken;
}

#else  // no print system in this build

int printerStatus() { return kPrinterOffline; }
bool printerOpen() { return false; }
size_t printerWrite(const char*, size_t) { return 0; }
bool printerClose() { return true; }

#endif

}  // namespace kit::desktop
