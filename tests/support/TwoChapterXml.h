// A chapter XML of one edition with two chapters, "A" at 0 and "B" at one minute (UIDs 111 and
// 222), for tests that load a small file into an editor.
#pragma once

namespace quillon::test {

inline constexpr char kTwoChapterXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Chapters><EditionEntry><EditionUID>123456789</EditionUID>"
    "<ChapterAtom><ChapterUID>111</ChapterUID><ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>"
    "<ChapterDisplay><ChapterString>A</ChapterString></ChapterDisplay></ChapterAtom>"
    "<ChapterAtom><ChapterUID>222</ChapterUID><ChapterTimeStart>00:01:00.000000000</ChapterTimeStart>"
    "<ChapterDisplay><ChapterString>B</ChapterString></ChapterDisplay></ChapterAtom>"
    "</EditionEntry></Chapters>\n";

}  // namespace quillon::test
