#include "epub_xml.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <optional>
#include <stdexcept>

QString EpubXmlElement::attribute(const QString &name) const
{
    for (const QXmlStreamAttribute &a : attributes)
        if (a.qualifiedName() == name)
            return a.value().toString();
    return QString();
}

bool EpubXmlElement::hasAttribute(const QString &name) const
{
    for (const QXmlStreamAttribute &a : attributes)
        if (a.qualifiedName() == name)
            return true;
    return false;
}

QString EpubXmlElement::attributeNs(const QString &ns, const QString &localName) const
{
    return attributes.value(ns, localName).toString();
}

void EpubXmlElement::collect(const std::function<bool(const EpubXmlElement &)> &match,
                             std::vector<const EpubXmlElement *> &out) const
{
    // Iterative: the depth is bounded at parse time, but a walk needs no stack of its own.
    std::vector<const EpubXmlElement *> pending{this};
    while (!pending.empty()) {
        const EpubXmlElement *e = pending.back();
        pending.pop_back();
        if (match(*e))
            out.push_back(e);
        for (auto it = e->children.rbegin(); it != e->children.rend(); ++it)
            pending.push_back(it->get());
    }
}

std::vector<const EpubXmlElement *> EpubXmlElement::descendantsNamed(const QString &qualifiedName) const
{
    std::vector<const EpubXmlElement *> out;
    collect([&](const EpubXmlElement &e) { return e.qualifiedName == qualifiedName; }, out);
    return out;
}

const EpubXmlElement *EpubXmlElement::firstNamed(const QString &qualifiedName) const
{
    const auto all = descendantsNamed(qualifiedName);
    return all.empty() ? nullptr : all.front();
}

std::vector<const EpubXmlElement *> EpubXmlElement::descendantsNs(const QString &ns, const QString &localName) const
{
    std::vector<const EpubXmlElement *> out;
    collect([&](const EpubXmlElement &e) { return e.namespaceUri == ns && e.localName == localName; }, out);
    return out;
}

const EpubXmlElement *EpubXmlElement::firstNs(const QString &ns, const QString &localName) const
{
    const auto all = descendantsNs(ns, localName);
    return all.empty() ? nullptr : all.front();
}

std::vector<const EpubXmlElement *> EpubXmlElement::childrenNs(const QString &ns, const QString &localName) const
{
    std::vector<const EpubXmlElement *> out;
    for (const auto &child : children)
        if (child->namespaceUri == ns && child->localName == localName)
            out.push_back(child.get());
    return out;
}

std::optional<QString> epubDecodeUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

EpubXmlDocument EpubXmlDocument::parse(const QByteArray &bytes, const QString &entry, bool namespaces,
                                       const EpubLimits &limits)
{
    const std::optional<QString> text = epubDecodeUtf8(bytes);
    if (!text)
        throw std::runtime_error((entry + QStringLiteral(": 不是有效的 UTF-8 文本")).toStdString());
    QXmlStreamReader reader(*text);
    reader.setNamespaceProcessing(namespaces);
    EpubXmlDocument document;
    std::vector<EpubXmlElement *> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            if (!reader.entityDeclarations().isEmpty()
                || reader.text().toString().contains(QStringLiteral("<!ENTITY"), Qt::CaseInsensitive))
                throw EpubRefusal(EpubRefusalReason::unsafeStructure, entry + QStringLiteral(": 文档类型声明了实体"));
            break;
        case QXmlStreamReader::StartElement: {
            if (int(open.size()) >= limits.maxXmlDepth)
                throw EpubRefusal(EpubRefusalReason::unsafeStructure,
                                  entry + QStringLiteral(": 元素嵌套超过 %1 层").arg(limits.maxXmlDepth));
            auto element = std::make_unique<EpubXmlElement>();
            element->qualifiedName = reader.qualifiedName().toString();
            element->namespaceUri = reader.namespaceUri().toString();
            element->localName = namespaces ? reader.name().toString() : element->qualifiedName;
            element->attributes = reader.attributes();
            EpubXmlElement *raw = element.get();
            if (open.empty()) {
                document.m_root = std::move(element);
            } else {
                open.back()->children.push_back(std::move(element));
            }
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.empty())
                open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            for (EpubXmlElement *e : open)
                e->innerText += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        throw std::runtime_error(QStringLiteral("%1: XML 错误 (第 %2 行): %3")
                                     .arg(entry)
                                     .arg(reader.lineNumber())
                                     .arg(reader.errorString())
                                     .toStdString());
    if (!document.m_root)
        throw std::runtime_error((entry + QStringLiteral(": 没有根元素")).toStdString());
    return document;
}
