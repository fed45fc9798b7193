/*
 * Puts the menu settings and the MKVToolNix folder back to their defaults around each test, makes
 * the sample films, and reads files back through the JSON of mkvmerge so that tests can compare
 * what was really written.
 */
#include "services/mkvtools/menu/MenuLinkingTestSupport.h"

#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/mkvtools/menu/MenuSettings.h"

#include <QDir>

namespace quillon::test {

void MenuLinkingTest::SetUp() {
  QuillonHomeTest::SetUp();
  MenuSettings() = TMenuSettings{};
  SetMKVToolNixFolder(QString());
}

void MenuLinkingTest::TearDown() {
  MenuSettings() = TMenuSettings{};
  SetMKVToolNixFolder(QString());
  QuillonHomeTest::TearDown();
}

QString MenuLinkingTest::makeThreeFilms(const QString &chaptersA, const QString &chaptersB,
                                        const QString &chaptersC) {
  const QString folder = homeFile(QStringLiteral("films"));
  QDir().mkpath(folder);
  FilmOptions a = withChapters(chaptersA);
  // The three lengths differ, so a duration taken from the wrong film does not match.
  a.seconds = 4;
  FilmOptions b = withChapters(chaptersB);
  b.seconds = 5;
  FilmOptions c = withChapters(chaptersC);
  c.seconds = 6;
  makeFilm(folder, QStringLiteral("A.mkv"), a);
  makeFilm(folder, QStringLiteral("B.mkv"), b);
  makeFilm(folder, QStringLiteral("C.mkv"), c);
  return folder;
}

nlohmann::json identify(const QString &file) {
  QByteArray output;
  EXPECT_EQ(runProgram(QStringLiteral("mkvmerge"), {QStringLiteral("-J"), file}, &output), 0);
  // Without exceptions, unparsable output gives a discarded value instead of throwing.
  return nlohmann::json::parse(output.toStdString(), nullptr, false);
}

QString containerProperty(const QString &file, const char *name) {
  const nlohmann::json root = identify(file);
  const auto properties = root["container"]["properties"];
  if (!properties.is_object() || !properties.contains(name))
    return {};
  // Only text properties work here, as get throws on a number; upper-case UIDs must be lowered
  // before comparing.
  return QString::fromStdString(properties[name].get<std::string>()).toLower();
}

QStringList attachmentDescriptions(const QString &file) {
  // An attachment without a description adds an empty entry, so the list also shows how many there
  // are.
  QStringList descriptions;
  const nlohmann::json root = identify(file);
  if (root.contains("attachments"))
    for (const auto &attachment : root["attachments"])
      descriptions << QString::fromStdString(attachment.value("description", std::string()));
  return descriptions;
}

}  // namespace quillon::test
