#include "platform/soap/soapxmlwriter.h"

#include "platform/soap/remotabletyperegistry.h"

#include <QLocale>
#include <QXmlStreamReader>
#include <cmath>

namespace {
QString ClassURI(const TRemotableClass *Class, QString *XMLName = nullptr)
{
    QString URI, Name;
    RemClassRegistry()->TypeInfoToXSD(Class, URI, Name);
    if (XMLName)
        *XMLName = Name.isEmpty() ? QString::fromUtf8(Class->Name) : Name;
    return URI;
}

QString EnumText(const TTypeInfo *Type, qint64 Ordinal)
{
    const auto *E = static_cast<const TEnumInfo *>(Type);
    if (!E || Ordinal < 0 || Ordinal >= E->Count)
        return QString::number(Ordinal);
    return QString::fromUtf8(E->Values[Ordinal]);
}

QString DoubleText(double D)
{
    if (std::isnan(D))
        return QStringLiteral("NaN");
    if (std::isinf(D))
        return D < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return QString::number(D, 'g', QLocale::FloatingPointShortest);
}
} // namespace

QString SoapScalarText(TPropKind Kind, const TPropValue &Value, const TTypeInfo *Type)
{
    switch (Kind) {
    case TPropKind::String: return Value.Text;
    case TPropKind::Boolean: return Value.Bool ? QStringLiteral("true") : QStringLiteral("false");
    case TPropKind::Byte:
    case TPropKind::SmallInt:
    case TPropKind::Integer:
    case TPropKind::Int64: return QString::number(Value.Int);
    case TPropKind::Double: return DoubleText(Value.Real);
    case TPropKind::Enumeration: return EnumText(Type, Value.Int);
    case TPropKind::Variant: return Value.Var.toString();
    default: return QString();
    }
}

void TSoapXmlWriter::WriteNil(const QString &URI, const QString &Name)
{
    W.writeEmptyElement(URI, Name);
    W.writeAttribute(XMLSchemaInstanceNamespace(), QStringLiteral("nil"), QStringLiteral("true"));
}

void TSoapXmlWriter::WriteXSIType(const TRemotableClass *Declared, const TRemotable *Object)
{
    // A derived object in a place typed with its base says what it is.
    if (!Declared || Object->ClassType() == Declared)
        return;
    QString Name;
    const QString URI = ClassURI(Object->ClassType(), &Name);
    W.writeNamespace(URI, QStringLiteral("t"));
    W.writeAttribute(XMLSchemaInstanceNamespace(), QStringLiteral("type"), QStringLiteral("t:") + Name);
}

void TSoapXmlWriter::WriteObject(const TRemotable *Object, const QString &ElementName, const QString &Namespace)
{
    QString Name = ElementName, URI = Namespace;
    if (Object && (Name.isEmpty() || URI.isEmpty())) {
        QString XMLName;
        const QString ClassNs = ClassURI(Object->ClassType(), &XMLName);
        if (Name.isEmpty())
            Name = XMLName;
        if (URI.isEmpty())
            URI = ClassNs;
    }
    if (!Object) {
        WriteNil(URI, Name);
        return;
    }
    W.writeStartElement(URI, Name);
    WriteBody(Object);
    W.writeEndElement();
}

void TSoapXmlWriter::WriteBody(const TRemotable *Object)
{
    // Inherited elements come first: walk from the root class down.
    QList<const TRemotableClass *> Chain;
    for (const TRemotableClass *C = Object->ClassType(); C && C->Parent; C = C->Parent)
        Chain.prepend(C);
    for (const TRemotableClass *C : Chain) {
        if (!C->PropCount)
            continue;
        const QString URI = ClassURI(C);
        for (int I = 0; I < C->PropCount; ++I) {
            TPropValue Value;
            if (C->Read(Object, I, Value))
                WriteProperty(C, URI, C->Props[I], Value);
        }
    }
    if (const auto *DT = dynamic_cast<const TXSDateTime *>(Object))
        W.writeCharacters(DT->NativeToXS());
    else if (const auto *Dec = dynamic_cast<const TXSDecimal *>(Object))
        W.writeCharacters(Dec->NativeToXS());
}

void TSoapXmlWriter::WriteProperty(const TRemotableClass *Class, const QString &ClassNs, const TPropInfo &Prop,
                                   const TPropValue &Value)
{
    const QString Name = QString::fromUtf8(Prop.Name);
    const QString URI = (Prop.Flags & pfUnqualified) ? QString() : ClassNs;
    const bool Nillable = Prop.Flags & pfNillable;

    auto ItemNameAndNs = [&](QString &ItemName, QString &ItemNs, const QString &Fallback) {
        ItemName = RemClassRegistry()->ArrayItemName(Class, Name);
        QString ArrayName;
        if (Prop.Type)
            RemClassRegistry()->TypeInfoToXSD(Prop.Type, ItemNs, ArrayName);
        if (ItemName.isEmpty()) {
            const auto *A = static_cast<const TArrayInfo *>(Prop.Type);
            if (A && A->ItemType && A->ItemType->Kind == TTypeKind::Class)
                ClassURI(static_cast<const TRemotableClass *>(A->ItemType), &ItemName);
            else
                ItemName = Fallback;
        }
    };

    switch (Prop.Kind) {
    case TPropKind::DateTime:
    case TPropKind::Decimal:
    case TPropKind::Object:
        if (!Value.Object) {
            if (Nillable)
                WriteNil(URI, Name);
            else
                W.writeEmptyElement(URI, Name);
            return;
        }
        W.writeStartElement(URI, Name);
        if (Prop.Kind == TPropKind::Object)
            WriteXSIType(static_cast<const TRemotableClass *>(Prop.Type), Value.Object);
        WriteBody(Value.Object);
        W.writeEndElement();
        return;
    case TPropKind::ObjectArray: {
        QString ItemName, ItemNs;
        ItemNameAndNs(ItemName, ItemNs, QStringLiteral("item"));
        const auto *A = static_cast<const TArrayInfo *>(Prop.Type);
        const auto *ItemClass = A ? static_cast<const TRemotableClass *>(A->ItemType) : nullptr;
        W.writeStartElement(URI, Name);
        for (const TRemotable *Item : Value.Objects) {
            if (!Item) {
                WriteNil(ItemNs, ItemName);
                continue;
            }
            W.writeStartElement(ItemNs, ItemName);
            WriteXSIType(ItemClass, Item);
            WriteBody(Item);
            W.writeEndElement();
        }
        W.writeEndElement();
        return;
    }
    case TPropKind::StringArray:
    case TPropKind::IntegerArray:
    case TPropKind::VariantArray:
    case TPropKind::EnumArray: {
        const QString Fallback = Prop.Kind == TPropKind::StringArray ? QStringLiteral("string")
            : Prop.Kind == TPropKind::IntegerArray                   ? QStringLiteral("int")
            : Prop.Kind == TPropKind::VariantArray                   ? QStringLiteral("anyType")
                                                                     : QStringLiteral("item");
        QString ItemName, ItemNs;
        ItemNameAndNs(ItemName, ItemNs, Fallback);
        const auto *A = static_cast<const TArrayInfo *>(Prop.Type);
        W.writeStartElement(URI, Name);
        if (Prop.Kind == TPropKind::StringArray)
            for (const QString &S : Value.Texts)
                W.writeTextElement(ItemNs, ItemName, S);
        else if (Prop.Kind == TPropKind::IntegerArray)
            for (qint64 N : Value.Ints)
                W.writeTextElement(ItemNs, ItemName, QString::number(N));
        else if (Prop.Kind == TPropKind::EnumArray)
            for (qint64 N : Value.Ints)
                W.writeTextElement(ItemNs, ItemName, EnumText(A ? A->ItemType : nullptr, N));
        else
            for (const QVariant &V : Value.Vars)
                W.writeTextElement(ItemNs, ItemName, V.toString());
        W.writeEndElement();
        return;
    }
    case TPropKind::ByteArray: W.writeTextElement(URI, Name, QString::fromLatin1(Value.Bytes.toBase64())); return;
    case TPropKind::XMLDocument:
        if (!Value.Document) {
            if (Nillable)
                WriteNil(URI, Name);
            return;
        }
        WriteDocument(*Value.Document);
        return;
    default: W.writeTextElement(URI, Name, SoapScalarText(Prop.Kind, Value, Prop.Type)); return;
    }
}

void TSoapXmlWriter::WriteDocument(const TXMLDocument &Document)
{
    // A referenced document goes in as it is, element for element.
    QXmlStreamReader R(Document.XML());
    while (!R.atEnd()) {
        R.readNext();
        if (R.hasError())
            break;
        if (R.tokenType() != QXmlStreamReader::StartDocument && R.tokenType() != QXmlStreamReader::EndDocument &&
            R.tokenType() != QXmlStreamReader::DTD)
            W.writeCurrentToken(R);
    }
}

QString SoapObjectToXml(const TRemotable *Object, const QString &ElementName, const QString &Namespace)
{
    QString Out;
    QXmlStreamWriter W(&Out);
    W.writeStartDocument();
    W.writeNamespace(XMLSchemaInstanceNamespace(), QStringLiteral("xsi"));
    TSoapXmlWriter(W).WriteObject(Object, ElementName, Namespace);
    W.writeEndDocument();
    return Out;
}
