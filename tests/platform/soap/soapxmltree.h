#pragma once
// Reads the writer's output back into a small tree, so that tests look at elements,
// namespaces and attributes rather than at prefixes.
#include <QList>
#include <QString>
#include <QXmlStreamReader>

struct XNode {
    QString Ns;
    QString Name;
    QString Text;
    QList<QPair<QString, QString>> Attrs; // "{ns}name" -> value
    QList<XNode> Children;

    QStringList ChildNames() const
    {
        QStringList N;
        for (const XNode &C : Children)
            N << C.Name;
        return N;
    }
    const XNode *Child(const QString &Name) const
    {
        for (const XNode &C : Children)
            if (C.Name == Name)
                return &C;
        return nullptr;
    }
    QString Attr(const QString &Key) const
    {
        for (const auto &A : Attrs)
            if (A.first == Key)
                return A.second;
        return QString();
    }
    bool IsNil() const
    {
        return Attr(QStringLiteral("{http://www.w3.org/2001/XMLSchema-instance}nil")) == QLatin1String("true");
    }
};

inline XNode ReadXNode(QXmlStreamReader &R)
{
    XNode N;
    N.Ns = R.namespaceUri().toString();
    N.Name = R.name().toString();
    for (const QXmlStreamAttribute &A : R.attributes())
        N.Attrs.append({QLatin1Char('{') + A.namespaceUri().toString() + QLatin1Char('}') + A.name().toString(),
                        A.value().toString()});
    while (!R.atEnd()) {
        R.readNext();
        if (R.isStartElement())
            N.Children.append(ReadXNode(R));
        else if (R.isCharacters())
            N.Text += R.text();
        else if (R.isEndElement())
            break;
    }
    return N;
}

// The document element of Xml; an empty node when the text is no well-formed XML.
inline XNode ParseXml(const QString &Xml)
{
    QXmlStreamReader R(Xml);
    while (!R.atEnd()) {
        R.readNext();
        if (R.isStartElement()) {
            XNode N = ReadXNode(R);
            while (!R.atEnd())
                R.readNext();
            return R.hasError() ? XNode() : N;
        }
    }
    return XNode();
}
