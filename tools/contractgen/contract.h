#pragma once
// The parsed form of one service-contract description file.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A namespace text: literal pieces and build-setting roots (${name}).
struct NsPiece {
    bool IsRoot = false;
    QString Text; // literal text, or the root's name
};
using NsValue = QList<NsPiece>;

struct Property {
    QString Name;
    QString Type;
    int Flags = 0;
    QString ItemName; // registered item name of an array property, or empty
    int Line = 0;
};

struct ClassDecl {
    QString Name;
    QString Base = QStringLiteral("TRemotable");
    QString XmlName;
    QString Ns; // namespace alias
    QString Element;
    QList<Property> Props;
    // A result envelope ("envelope") or page ("page") of the given type, written as one
    // line: its properties follow from the family's rule when the contract is checked.
    QString Family;
    QString FamilyOf;
    // A twin ("Alias.Class"): the properties of a class of another description, each
    // class, array or enumeration type taken as this module's type of the same XML name
    // and namespace.
    QString Like;
    int Line = 0;
};

struct ArrayDecl {
    QString Name;
    QString ItemType;
    QString XmlName;
    QString Ns;
    int Line = 0;
};

// A distinct string type: a text value registered under a name of its own.
struct TextDecl {
    QString Name;
    QString XmlName;
    QString Ns;
    int Line = 0;
};

struct EnumValue {
    QString Wire;
    QString Ident;
};

struct EnumDecl {
    QString Name;
    QString XmlName;
    QString Ns;
    QList<EnumValue> Values;
    QString Like; // "Alias.Enum": the values of an enumeration of another description
    int Line = 0;
};

struct ParamReg {
    bool Present = false;
    NsValue Ns; // empty: empty attribute text
    bool HasNs = false;
    QString ItemName;
    int Flags = -1; // -1: as the type says (0 for an enumeration or a byte stream, else 4)
};

struct Param {
    QString Mode; // "", "var" or "out"
    QString Name;
    QString Type;
    ParamReg Reg;
};

struct Operation {
    QString Name;
    QList<Param> Params;
    QString Result; // empty: a procedure
    ParamReg ResultReg;
    bool MethodInfo = true;
    int MethodFlags = 5;
    QString ReturnName; // result element and result parameter; default <Op>Result
    int Line = 0;
};

struct InterfaceDecl {
    QString Name;
    QString Guid;
    bool HasNamespace = false;
    NsValue Namespace;
    QString Encoding;
    bool HasSoapAction = false;
    NsValue SoapAction;
    QString Options; // empty: no invoke options registered
    bool MethodInfo = true;
    // "params bytype": a parameter or result without "[...]" is registered as its type says.
    bool ParamsByType = false;
    QList<Operation> Ops;
    int Line = 0;
};

struct Routine {
    QString Name;
    QStringList Entries;
};

struct Contract {
    QString Module;
    QString Source; // file name, for the generated banner
    QList<QPair<QString, NsValue>> Namespaces;
    // Descriptions whose classes twins copy: alias -> file path.
    QList<QPair<QString, QString>> Twins;
    QList<InterfaceDecl> Interfaces;
    QList<ArrayDecl> Arrays;
    QList<EnumDecl> Enums;
    QList<TextDecl> Texts;
    QList<ClassDecl> Classes;
    QList<Routine> Routines; // empty: the default order
    // Declaration order of the types (arrays, enumerations, texts, classes), by name.
    QStringList TypeOrder;
    // Every description read to make it (included files and twins' sources too).
    QStringList Files;
};

// Reads a description file (and what it includes); throws QString "file:line: why".
Contract ParseContract(const QString &Path);
// Checks names, types and the registration order; throws QString on a fault.
void CheckContract(Contract &C);
// Writes <module>.h and <module>.cpp into OutDir, and <module>.d naming the files read.
void WriteContract(const Contract &C, const QString &OutDir, const QString &BaseName);
