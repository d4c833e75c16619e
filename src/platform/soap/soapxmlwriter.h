#pragma once
// Writes a contract object as XML, the way the runtime's envelope writer does: each
// class's properties in wire order, each only when its stored test answers true,
// children qualified with the namespace of the class that declares them.
#include "platform/soap/remotable.h"

#include <QXmlStreamWriter>

class TSoapXmlWriter {
public:
    explicit TSoapXmlWriter(QXmlStreamWriter &Writer) : W(Writer) {}
    // Writes Object as one element; by default named and qualified as its class is
    // registered. A null object is written as a nil element.
    void WriteObject(const TRemotable *Object, const QString &ElementName = QString(),
                     const QString &Namespace = QString());

private:
    QXmlStreamWriter &W;
    void WriteBody(const TRemotable *Object);
    void WriteProperty(const TRemotableClass *Class, const QString &URI, const TPropInfo &Prop,
                       const TPropValue &Value);
    void WriteNil(const QString &URI, const QString &Name);
    void WriteXSIType(const TRemotableClass *Declared, const TRemotable *Object);
    void WriteDocument(const TXMLDocument &Document);
};

// The whole document as text (UTF-8 declaration, no formatting).
QString SoapObjectToXml(const TRemotable *Object, const QString &ElementName = QString(),
                        const QString &Namespace = QString());

// Text of a scalar value in the schema's lexical form.
QString SoapScalarText(TPropKind Kind, const TPropValue &Value, const TTypeInfo *Type);
