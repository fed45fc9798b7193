/*
 * Restores the start values by calling the tool settings' own reset and assigning a newly
 * constructed object to each of the three model settings.
 */
#include "services/disc/DiscSettingsReset.h"

#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/disc/model/BlurayModel.h"
#include "services/disc/model/DvdModel.h"
#include "services/disc/tools/DiscToolSettings.h"

namespace quillon {

void ResetDiscSettings() {
  ResetDiscToolSettings();
  Disc2mkvSettings() = TDisc2mkvSettings();
  DVD2mkvSettings() = TDVD2mkvSettings();
  BD2mkvSettings() = TBD2mkvSettings();
}

}  // namespace quillon
