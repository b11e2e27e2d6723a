#pragma once

#include "modules/epub_reader/services/epub_limits.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>

#include <functional>
#include <memory>
#include <vector>

// One element of a parsed EPUB document (container, package, table of contents).
struct EpubXmlElement
{
    QString qualifiedName; // as written, prefix included
    QString namespaceUri;  // empty when the document was read without namespaces
    QString localName;
    QXmlStreamAttributes attributes;
    // All descendant text joined, not trimmed.
    QString innerText;
    std::vector<std::unique_ptr<EpubXmlElement>> children;

    // The attribute written as `name` (prefix included), or an empty text.
    QString attribute(const QString &name) const;
    bool hasAttribute(const QString &name) const;
    // The attribute `localName` in namespace `ns`.
    QString attributeNs(const QString &ns, const QString &localName) const;

    // This element and every element below it, in document order, that `match` accepts.
    void collect(const std::function<bool(const EpubXmlElement &)> &match, std::vector<const EpubXmlElement *> &out) const;
    // By qualified name exactly as written.
    std::vector<const EpubXmlElement *> descendantsNamed(const QString &qualifiedName) const;
    const EpubXmlElement *firstNamed(const QString &qualifiedName) const;
    // By namespace and local name.
    std::vector<const EpubXmlElement *> descendantsNs(const QString &ns, const QString &localName) const;
    const EpubXmlElement *firstNs(const QString &ns, const QString &localName) const;
    // Direct children by namespace and local name.
    std::vector<const EpubXmlElement *> childrenNs(const QString &ns, const QString &localName) const;
};

// A document read by QXmlStreamReader within the limits: no entity is ever fetched (the reader
// loads no external entity), a document type that declares entities is refused, Qt's expansion
// limit stays at its default, and nesting deeper than `maxXmlDepth` is refused.
class EpubXmlDocument
{
public:
    // Decodes `bytes` as UTF-8 (malformed bytes fail) and parses them. `entry` names the document
    // in errors. `namespaces` off reads names literally (the fallback's way). Throws EpubRefusal for
    // an unsafe document and std::runtime_error for anything else that is wrong.
    static EpubXmlDocument parse(const QByteArray &bytes, const QString &entry, bool namespaces,
                                 const EpubLimits &limits = EpubLimits::current());

    const EpubXmlElement &root() const { return *m_root; }

private:
    std::unique_ptr<EpubXmlElement> m_root;
};

namespace EpubXmlNs {
inline const QString container = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:container");
inline const QString opf = QStringLiteral("http://www.idpf.org/2007/opf");
inline const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
inline const QString ncx = QStringLiteral("http://www.daisy.org/z3986/2005/ncx/");
inline const QString xhtml = QStringLiteral("http://www.w3.org/1999/xhtml");
inline const QString ops = QStringLiteral("http://www.idpf.org/2007/ops");
} // namespace EpubXmlNs

// Strict UTF-8 decoding: nothing when the bytes are not valid UTF-8.
std::optional<QString> epubDecodeUtf8(const QByteArray &bytes);
