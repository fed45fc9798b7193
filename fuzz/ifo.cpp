// DVD title-set information files come from any disc or folder: every read must end with a
// result or an error text, whatever the bytes.
#include "model/disc/DvdIfo.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  for (const bool detail : {false, true}) {
    quillon::TIFOvtsParser ifo(QStringLiteral("VTS_01_0.IFO"));
    if (!ifo.ParseBytes(bytes, detail))
      continue;
    for (const auto &pgc : ifo.PGCs) {
      pgc->CalcVobIDDurations();
      pgc->GetAngleVobIDs(0);
    }
    for (int u = 0; u < ifo.MenuTable.LanguageUnitCount; ++u)
      if (const auto *unit = ifo.MenuTable.GetLanguageUnit(u))
        for (int m = 0; m < unit->MenuPGCCount; ++m)
          if (auto *menu = unit->GetMenuPGC(m))
            menu->CalcVobIDDurations();
  }
  return 0;
}
