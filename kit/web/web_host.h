// The browser host: the page on a canvas, keys and mouse from the page's
// events, waits as promises the browser resolves (ASYNCIFY), the bell through
// Web Audio, the printer as the browser's print dialog, and the program's
// folder in IndexedDB so that palvrd.ini outlives the page.
#pragma once

#include <memory>
#include <string>

#include "kit/host.h"

namespace kit {

// A web host with its screen closed; the canvas shows with setVideoMode(16).
std::unique_ptr<Host> makeWebHost();

namespace web {

// The folder kept in IndexedDB (mounted and filled before main runs) and the
// folder of the preloaded delivered files.
constexpr const char* kSaveDir = "/save";
constexpr const char* kDeliveredDir = "/delivered";

// Brings the files of `deliveredDir` into `saveDir` by the rule of every
// user's folder (kit/deliver.h) and makes `saveDir` the current folder, so
// that the program's bare file names find the delivered files and palvrd.ini
// beside them. Returns false when the folder cannot be entered.
bool enterProgramFolder(const std::string& deliveredDir, const std::string& saveDir);

}  // namespace web

}  // namespace kit
