#include "model/xml/XmlCharacters.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillon {

bool IsPlainXmlText(QStringView text) {
  const char16_t *chars = text.utf16();
  const qsizetype size = text.size();
  qsizetype i = 0;
  unsigned outside = 0;
#if defined(__SSE2__)
  // c - 0x20 taken unsigned is at least 0xD7E0 exactly for the characters outside; the sign bit
  // flipped, a signed compare tells it.
  const __m128i shift = _mm_set1_epi16(0x20);
  const __m128i sign = _mm_set1_epi16(short(0x8000));
  const __m128i limit = _mm_set1_epi16(short((0xD800 - 0x20 - 1) ^ 0x8000));
  __m128i any = _mm_setzero_si128();
  for (; i + 8 <= size; i += 8) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(chars + i));
    any = _mm_or_si128(any, _mm_cmpgt_epi16(_mm_xor_si128(_mm_sub_epi16(block, shift), sign), limit));
  }
  outside = unsigned(_mm_movemask_epi8(any));
#endif
  for (; i < size; ++i) outside |= unsigned(char16_t(chars[i] - 0x20) >= 0xD800 - 0x20);
  return outside == 0;
}

}  // namespace quillon
