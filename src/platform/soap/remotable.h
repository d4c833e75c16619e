#pragma once
// Remotable base class of the SOAP client runtime and the type information that the
// contract classes publish: their properties in wire order, with kind, element flags,
// read access and stored test. Contract classes are generated; nothing here is
// specific to one service.
#include "platform/exceptions.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class TRemotable;

enum class TTypeKind : quint8 {
    Class,
    Array,
    Enumeration,
    Interface,
    Text // a string type of its own name (its values are plain text)
};

// Common head of every piece of type information the registries are given.
struct TTypeInfo {
    TTypeKind Kind;
    const char *Name;
};

enum class TPropKind : quint8 {
    String,
    Boolean,
    Byte,
    SmallInt,
    Integer,
    Int64,
    Double,
    Enumeration,
    Variant,
    DateTime,    // TXSDateTime object
    Decimal,     // TXSDecimal object
    Object,      // contract object
    ObjectArray, // array of contract objects
    StringArray,
    IntegerArray,
    VariantArray,
    EnumArray,
    ByteArray,   // byte stream
    XMLDocument, // counted reference to an XML document
};

// Element flags carried in a property's index value.
enum : quint8 {
    pfOptional = 1,
    pfUnbounded = 2,
    pfNillable = 4,
    pfUnqualified = 8,
    pfReference = 128,
};

struct TEnumInfo : TTypeInfo {
    const char *const *Values; // wire names, UTF-8, in ordinal order
    int Count;
};

struct TArrayInfo : TTypeInfo {
    TPropKind ItemKind;
    const TTypeInfo *ItemType; // class or enumeration of the items, else null
};

struct TPropInfo {
    const char *Name;
    TPropKind Kind;
    quint8 Flags;
    const TTypeInfo *Type; // class, enumeration or array type; null for built-ins
};

class TXMLDocument;
using IXMLDocument = std::shared_ptr<TXMLDocument>;

// One property's value as the writer sees it.
struct TPropValue {
    QString Text;
    qint64 Int = 0;
    double Real = 0;
    bool Bool = false;
    QVariant Var;
    const TRemotable *Object = nullptr;
    bool IsNilArray = false;
    QList<const TRemotable *> Objects;
    QStringList Texts;
    QList<qint64> Ints;
    QVariantList Vars;
    QByteArray Bytes;
    IXMLDocument Document;
};

// Class information of a remotable class (the metaclass).
struct TRemotableClass : TTypeInfo {
    const TRemotableClass *Parent;
    TRemotable *(*Create)();
    const TPropInfo *Props; // own properties in wire order
    int PropCount;
    // Fills Value with property Index (own numbering) and answers its stored test.
    bool (*Read)(const TRemotable *Object, int Index, TPropValue &Value);

    bool InheritsFrom(const TRemotableClass *Other) const;
};

class TRemotable {
public:
    TRemotable();
    virtual ~TRemotable();
    TRemotable(const TRemotable &) = delete;
    TRemotable &operator=(const TRemotable &) = delete;

    const TRemotableClass *ClassType() const { return FClassType; }
    QString ClassName() const { return QString::fromUtf8(FClassType->Name); }
    bool InheritsFrom(const TRemotableClass *Class) const { return FClassType->InheritsFrom(Class); }

    static const TRemotableClass ClassInfo;

    // Called at the end of every remotable's destruction; lets a caller follow how a
    // tree is taken down. Null unless someone watches.
    using TDestroyHook = void (*)(const TRemotable *Object, const TRemotableClass *Class);
    static TDestroyHook OnDestroy;

protected:
    // Each class's constructor names itself, so the most derived one wins.
    const TRemotableClass *FClassType;

private:
    friend void TakePlace(TRemotable *, const void *);
    friend void LeavePlace(TRemotable *, const void *);
    // The property or array storage that holds the object (and will free it), or null.
    const void *FPlace = nullptr;
};

// An object held in a second place would be freed twice.
class ERemotablePlacement : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ERemotablePlacement"); }
};

// Marks Item as held by Place; raises ERemotablePlacement, changing nothing, when
// another place holds it already. A null Item is fine anywhere.
void TakePlace(TRemotable *Item, const void *Place);
// Unmarks Item if Place holds it: it is the caller's again.
void LeavePlace(TRemotable *Item, const void *Place);

// An object property's field: the object it holds belongs to its contract object.
// Storing an object that another property or array holds raises instead of setting
// up a double free; storing over an object hands the earlier one back to the caller
// (nothing is freed).
template <class T>
class THeld {
public:
    THeld() = default;
    THeld(const THeld &) = delete;
    THeld &operator=(const THeld &) = delete;
    ~THeld()
    {
        if (P)
            LeavePlace(P, this);
    }
    operator T *() const { return P; }
    T *operator->() const { return P; }
    T *Get() const { return P; }
    THeld &operator=(T *Item)
    {
        if (Item != P) {
            TakePlace(Item, this);
            if (P)
                LeavePlace(P, this);
            P = Item;
        }
        return *this;
    }
    // Empties the field; the object is the caller's.
    T *Take()
    {
        T *Item = P;
        if (Item)
            LeavePlace(Item, this);
        P = nullptr;
        return Item;
    }

private:
    T *P = nullptr;
};

// Dynamic, zero-based, shared array: every holder refers to the same slots, and the
// storage goes away with its last holder.
template <class T>
class TDynArray {
public:
    TDynArray() = default;
    explicit TDynArray(int Length) { SetLength(Length); }
    TDynArray(std::initializer_list<T> Items)
    {
        if (Items.size())
            D = std::make_shared<std::vector<T>>(Items);
    }
    int Length() const { return D ? int(D->size()) : 0; }
    bool IsNil() const { return !D; }
    void SetLength(int Length)
    {
        if (Length <= 0)
            D.reset();
        else if (D)
            D->resize(size_t(Length), T());
        else
            D = std::make_shared<std::vector<T>>(size_t(Length), T());
    }
    T &operator[](int Index) { return (*D)[size_t(Index)]; }
    const T &operator[](int Index) const { return (*D)[size_t(Index)]; }
    void Release() { D.reset(); }
    bool SharesWith(const TDynArray &Other) const { return D && D == Other.D; }

private:
    std::shared_ptr<std::vector<T>> D;
};

using TByteDynArray = TDynArray<quint8>;

// Every array of objects shares one implementation; the typed array on top only
// casts, so that a module's many array types cost the compiler next to nothing.
class TObjectArrayBase {
public:
    int Length() const { return D ? int(D->size()) : 0; }
    bool IsNil() const { return !D; }
    void SetLength(int Length);
    void Release() { D.reset(); }
    bool SharesWith(const TObjectArrayBase &Other) const { return D && D == Other.D; }
    TRemotable *At(int Index) const { return (*D)[size_t(Index)]; }
    // The storage holds its objects: one held by a property or by another array is
    // refused (ERemotablePlacement); the object replaced goes back to the caller.
    void SetAt(int Index, TRemotable *Item);
    // Empties a slot, marks untouched (its object is about to be freed).
    TRemotable *TakeAt(int Index);

private:
    std::shared_ptr<std::vector<TRemotable *>> D;
};

template <class T>
class TDynArray<T *> : public TObjectArrayBase {
public:
    // A writable slot of the array.
    class TSlot {
    public:
        TSlot(TObjectArrayBase *Array, int Index) : A(Array), I(Index) {}
        operator T *() const { return static_cast<T *>(A->At(I)); }
        T *operator->() const { return static_cast<T *>(A->At(I)); }
        TSlot &operator=(T *Item)
        {
            A->SetAt(I, Item);
            return *this;
        }

    private:
        TObjectArrayBase *A;
        int I;
    };

    TDynArray() = default;
    explicit TDynArray(int Length) { SetLength(Length); }
    TDynArray(std::initializer_list<T *> Items)
    {
        SetLength(int(Items.size()));
        int I = 0;
        for (T *Item : Items)
            SetAt(I++, Item);
    }
    TSlot operator[](int Index) { return TSlot(this, Index); }
    T *operator[](int Index) const { return static_cast<T *>(At(Index)); }
};

// The destructor steps of an owning contract class: each slot emptied and its object
// freed, first to last, then the array released. An object found in two slots is
// freed once.
void FreeObjectArray(TObjectArrayBase &Array);

template <class T>
inline void FreeObject(THeld<T> &Field)
{
    delete Field.Take();
}

// XML schema dateTime.
class TXSDateTime : public TRemotable {
public:
    TXSDateTime();
    explicit TXSDateTime(const QDateTime &Value);
    static const TRemotableClass ClassInfo;

    QDateTime AsDateTime() const { return FValue; }
    void SetAsDateTime(const QDateTime &Value) { FValue = Value; }
    QString NativeToXS() const;
    // Reads an XML dateTime; false leaves the value as it was.
    bool XSToNative(const QString &Text);

private:
    QDateTime FValue;
};

// XML schema decimal, held as its text so that no digit is lost.
class TXSDecimal : public TRemotable {
public:
    TXSDecimal();
    explicit TXSDecimal(const QString &Text);
    static const TRemotableClass ClassInfo;

    QString DecimalString() const { return FText; }
    QString NativeToXS() const { return FText; }
    // Accepts the schema's lexical form only; false leaves the value as it was.
    bool XSToNative(const QString &Text);

private:
    QString FText;
};

// An XML document held by reference (the platform's document interface).
class TXMLDocument {
public:
    explicit TXMLDocument(QString Xml = {}) : FXml(std::move(Xml)) {}
    QString XML() const { return FXml; }
    void SetXML(const QString &Xml) { FXml = Xml; }

private:
    QString FXml;
};

// Base of every invokable interface.
class IInvokable {
public:
    virtual ~IInvokable() = default;
};

struct TInterfaceInfo : TTypeInfo {
    const char *GUID;
};

// Lexical form of the schema's decimal type.
bool IsXSDecimal(const QString &Text);
