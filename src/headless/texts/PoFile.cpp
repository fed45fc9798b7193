#include "headless/texts/PoFile.h"

#include "headless/texts/TextCatalogue.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringDecoder>

#include <gettext-po.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace quillon {

namespace {

// libgettextpo reports problems through plain function pointers and keeps global state, so
// one reader at a time collects them here.
QMutex readerMutex;
QStringList *collectedErrors = nullptr;

QString located(size_t line, const char *message) {
  const QString text = QString::fromUtf8(message ? message : "");
  if (line == static_cast<size_t>(-1) || line == 0)
    return text;
  return GetDlgText(Dlg::PoLineReason).arg(line).arg(text);
}

// Warnings (for example a missing header) do not make a file unusable; errors do. The
// library asks a handler not to return on fatal errors, but it only raises them after the
// whole file has been parsed, and returning there simply ends the read: we record the error
// and reject the file afterwards.
void onProblem(int severity, po_message_t, const char *, size_t line, size_t, int, const char *message) {
  if (severity >= PO_SEVERITY_ERROR && collectedErrors)
    collectedErrors->append(located(line, message));
}

void onTwoProblems(int severity, po_message_t, const char *, size_t line1, size_t, int, const char *message1,
                   po_message_t, const char *, size_t line2, size_t, int, const char *message2) {
  if (severity >= PO_SEVERITY_ERROR && collectedErrors)
    collectedErrors->append(located(line1, message1) + QStringLiteral("; ") + located(line2, message2));
}

const po_xerror_handler problemHandler = {onProblem, onTwoProblems};

struct PoFileCloser {
  void operator()(po_file *file) const { po_file_free(file); }
};
struct FreeCopy {
  void operator()(const char *text) const { std::free(const_cast<char *>(text)); }
};
struct IteratorCloser {
  void operator()(struct po_message_iterator *iterator) const { po_message_iterator_free(iterator); }
};

// The character set named in the header's Content-Type; the template placeholder "CHARSET"
// and a missing header mean UTF-8.
QByteArray charsetOf(po_file_t file) {
  // Both the header and the field are copies the caller frees.
  std::unique_ptr<const char, FreeCopy> header(po_file_domain_header(file, nullptr));
  if (!header)
    return "UTF-8";
  std::unique_ptr<char, FreeCopy> contentType(po_header_field(header.get(), "Content-Type"));
  if (!contentType)
    return "UTF-8";
  static const QRegularExpression charsetPattern(QStringLiteral("charset=([A-Za-z0-9_.:+-]+)"),
                                                 QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = charsetPattern.match(QString::fromLatin1(contentType.get()));
  if (!match.hasMatch() || match.captured(1).compare(QStringLiteral("CHARSET"), Qt::CaseInsensitive) == 0)
    return "UTF-8";
  return match.captured(1).toLatin1();
}

class TextConverter {
public:
  explicit TextConverter(const QByteArray &charset) : m_charset(charset), m_decoder(charset.constData()) {}
  bool isValid() const { return m_decoder.isValid(); }
  bool convert(const char *bytes, QString &text, QString &errorText) {
    text = m_decoder.decode(QByteArrayView(bytes ? bytes : ""));
    if (m_decoder.hasError()) {
      errorText = GetDlgText(Dlg::PoTextNotValidCharset).arg(text, QString::fromLatin1(m_charset));
      m_decoder.resetState();
      return false;
    }
    return true;
  }

private:
  QByteArray m_charset;
  QStringDecoder m_decoder;
};

bool convertEntry(po_message_t message, TextConverter &converter, PoEntry &entry, QString &errorText) {
  if (const char *context = po_message_msgctxt(message)) {
    if (!converter.convert(context, entry.context, errorText))
      return false;
  }
  if (!converter.convert(po_message_msgid(message), entry.msgid, errorText) ||
      !converter.convert(po_message_msgstr(message), entry.msgstr, errorText))
    return false;
  for (int i = 0;; ++i) {
    po_filepos_t position = po_message_filepos(message, i);
    if (!position)
      break;
    QString reference;
    if (!converter.convert(po_filepos_file(position), reference, errorText))
      return false;
    entry.references.append(reference);
  }
  entry.fuzzy = po_message_is_fuzzy(message) != 0;
  return true;
}

}  // namespace

bool ReadPoFile(const QString &path, PoFile &file, QString &errorText) {
  file.entries.clear();
  errorText.clear();
  const auto failWith = [&](const QString &reason) {
    file.entries.clear();
    errorText = GetDlgText(Dlg::TranslationFileCannotBeUsed).arg(path, reason);
    return false;
  };

  // Only plain files go to the library: it reports a folder through a fatal error whose text
  // it never frees.
  const QFileInfo info(path);
  if (!info.exists())
    return failWith(GetDlgText(Dlg::ItDoesNotExist));
  if (!info.isFile())
    return failWith(GetDlgText(Dlg::ItIsNotAFile));

  QMutexLocker locker(&readerMutex);
  QStringList errors;
  collectedErrors = &errors;
  errno = 0;
  std::unique_ptr<po_file, PoFileCloser> poFile(
      po_file_read(QFile::encodeName(path).constData(), &problemHandler));
  const int readErrno = errno;
  collectedErrors = nullptr;
  if (!poFile)
    return failWith(readErrno ? qt_error_string(readErrno) : GetDlgText(Dlg::ItCouldNotBeRead));
  if (!errors.isEmpty())
    return failWith(errors.join(QStringLiteral("; ")));

  const QByteArray charset = charsetOf(poFile.get());
  TextConverter converter(charset);
  if (!converter.isValid())
    return failWith(GetDlgText(Dlg::UnknownCharacterSet).arg(QString::fromLatin1(charset)));

  std::unique_ptr<struct po_message_iterator, IteratorCloser> iterator(
      po_message_iterator(poFile.get(), nullptr));
  while (po_message_t message = po_next_message(iterator.get())) {
    const char *msgid = po_message_msgid(message);
    const bool isHeader = msgid && *msgid == '\0' && !po_message_msgctxt(message);
    if (isHeader || po_message_is_obsolete(message) || po_message_msgid_plural(message))
      continue;
    PoEntry entry;
    QString reason;
    if (!convertEntry(message, converter, entry, reason))
      return failWith(reason);
    file.entries.push_back(std::move(entry));
  }
  return true;
}

}  // namespace quillon
