// Help and information: the document viewer, the information boxes and the
// printing of the order form.
#pragma once

#include <cstdint>

namespace fp {

int16_t viewDocument();
int16_t showAboutText();
int16_t showAboutVersion();
int16_t showOrdering();
int16_t showSiteLicenses();
int16_t printOrderForm();
int printerReady();

}  // namespace fp
