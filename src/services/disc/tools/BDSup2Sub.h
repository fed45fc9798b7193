// BDSup2Sub: converts DVD and Blu-ray bitmap subtitles. It comes as a Java archive
// ("BDSup2Sub.jar", run as "java -jar <jar>") or as a native build. The caller adds the
// program's parameters and runs it piped (the output is pumped and searched for errors and
// forced captions) or not piped (its own window opens and the run waits until it is closed).
#pragma once

#include "services/disc/tools/DiscToolProcess.h"

#include <QString>

namespace quillon {

class TBDSup2Sub : public TDiscToolProcess {
public:
  // Class-wide settings (sections "BDSup2Sub" and "JAVA").
  static QString Folder();
  // Nothing happens when the folder equals the stored one. Otherwise it is stored and the
  // Java form is chosen exactly when "BDSup2Sub.jar" lies in it.
  static void SetFolder(const QString &folder);
  // The stored choice of the Java form (key "JavaVersion"); reading the settings sets it after
  // the folder, so the stored choice replaces what SetFolder decided.
  static bool JavaVersion();
  static void SetJavaVersion(bool on);
  static QString JavaFolder();
  static void SetJavaFolder(const QString &folder);

  // The form that is really run, derived from the program: the Java form only when it was
  // chosen and the jar is there; otherwise the native build, which is never given "-jar".
  // Callers pick their form-dependent options ("--fps-target" or "--language") by this.
  static bool UsesJava();
  static QString JarPath();
  // The program a run starts: java (Java form) or the native build.
  static TToolProgram Program();

  // Starts the program: in the Java form "-jar" and the jar come before Arguments. Piped: the
  // output is read by Pump. Not piped: waits until the program (its window) is closed, with
  // the output still drained; the caller judges nothing but the files it left.
  bool Run(bool piped);

  // True when the output reports forced captions ("Detected N forced captions.", N > 0) and
  // lists more caption lines than that: DVD lines "# n", Blu-ray lines "#< n " or "#> n ".
  static bool ForcedCaptionsFound(const QString &output, bool bluray);
};

}  // namespace quillon
