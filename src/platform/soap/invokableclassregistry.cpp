/*
 * Keeps interfaces, their methods and their parameters for lookup by type information, GUID or
 * method name. A public registration takes FLock, lets a private Add function check and store the
 * data, and reports the outcome to the registration log once the lock is released. The three kinds
 * sit in three vectors and refer to each other by index, with -1 ending a chain, while two hash
 * indexes find interfaces and methods. An interface must be registered before anything can be
 * attached to it. Readers get an assembled entry, not a pointer into the vectors.
 */
#include "platform/soap/invokableclassregistry.h"

#include "platform/soap/soapregistrationlog.h"

#include <utility>

// Compares names exactly, case included, and answers null when none matches. The pointer leads
// into Methods, so it is good only while this entry and its list stay unchanged.
const TMethodRegEntry *TIntfRegEntry::Method(const QString &Name) const
{
    for (const TMethodRegEntry &M : Methods)
        if (M.Name == Name)
            return &M;
    return nullptr;
}

// Call with FLock held. The result points into FEntries and may dangle after the next
// AddInterface, whose push_back can move the vector.
const TInvokableClassRegistry::TIntf *TInvokableClassRegistry::Find(const TInterfaceInfo *Info) const
{
    // The address only selects candidates; the comparison with the stored Info decides, so two
    // addresses that share a hash are not confused.
    const int Found =
        FByInfo.Find(TSoapIndex::Address(Info), [&](int I) { return FEntries[size_t(I)].Entry.Info == Info; });
    return Found < 0 ? nullptr : &FEntries[size_t(Found)];
}

TInvokableClassRegistry::TIntf *TInvokableClassRegistry::Find(const TInterfaceInfo *Info)
{
    return const_cast<TIntf *>(std::as_const(*this).Find(Info));
}

// Intf must be an element of FEntries, not a copy, since its number comes from pointer
// subtraction. With that seed, equal method names in interfaces 0 and 1 normally hash apart.
size_t TInvokableClassRegistry::MethodHash(const TIntf &Intf, QStringView Name) const
{
    // The interface's number seeds the name's hash.
    return qHash(Name, size_t(&Intf - FEntries.data()));
}

// Hash must come from MethodHash for the same interface and name. Owner is compared as well as the
// name, because one index serves the methods of every interface.
int TInvokableClassRegistry::FindMethod(const TIntf &Intf, QStringView Name, size_t Hash) const
{
    const int Owner = int(&Intf - FEntries.data());
    return FByMethod.Find(Hash, [&](int M) {
        const TMethod &Method = FMethods[size_t(M)];
        return Method.Owner == Owner && Method.Name == Name;
    });
}

// Links the method to the end of its interface's chain, so Expand lists methods in registration
// order. If interface 0 has method 0 as its last and FMethods holds 5 entries, the new one gets
// index 5, method 0's Next becomes 5 and LastMethod becomes 5. Method must arrive with Next at -1,
// which ends the chain.
int TInvokableClassRegistry::AppendMethod(TIntf &Intf, TMethod Method, size_t Hash)
{
    const int Index = int(FMethods.size());
    Method.Owner = int(&Intf - FEntries.data());
    (Intf.LastMethod < 0 ? Intf.FirstMethod : FMethods[size_t(Intf.LastMethod)].Next) = Index;
    Intf.LastMethod = Index;
    FByMethod.Insert(Hash, Index);
    FMethods.push_back(Method);
    return Index;
}

// Turns the chained indexes back into nested lists for a caller. It reads all three vectors, so
// FLock must be held until it returns.
TIntfRegEntry TInvokableClassRegistry::Expand(const TIntf &Intf) const
{
    TIntfRegEntry E = Intf.Entry;
    for (int M = Intf.FirstMethod; M >= 0; M = FMethods[size_t(M)].Next) {
        const TMethod &Method = FMethods[size_t(M)];
        TMethodRegEntry &R = E.Methods.emplace_back(TMethodRegEntry{TSoapTexts::Text(Method.Name),
                                                                    TSoapTexts::Text(Method.ExternalName),
                                                                    TSoapTexts::Text(Method.ReturnName),
                                                                    Method.XMLOptions,
                                                                    {}});
        // A method without parameters has FirstParam -1 and keeps an empty list.
        for (int P = Method.FirstParam; P >= 0; P = FParams[size_t(P)].Next) {
            const TParam &Param = FParams[size_t(P)];
            R.Params.append({TSoapTexts::Text(Param.Name), TSoapTexts::Text(Param.ExternalName),
                             TSoapTexts::Text(Param.Namespace), Param.XMLOptions});
        }
    }
    return E;
}

// Both counts are added to what is already stored, so it can be called again before a further
// batch.
void TInvokableClassRegistry::Reserve(int Methods, int Params)
{
    QMutexLocker Lock(&FLock);
    FMethods.reserve(FMethods.size() + size_t(Methods));
    FByMethod.Reserve(FMethods.size() + size_t(Methods));
    FParams.reserve(FParams.size() + size_t(Params));
}

// The first registration of a type stands: a repeat returns false and changes none of its texts.
bool TInvokableClassRegistry::AddInterface(const TInterfaceInfo *Info, const QString &Namespace,
                                           const QString &WSDLEncoding, const QString &Doc, const QString &ExtName)
{
    if (Find(Info))
        return false;
    TIntfRegEntry E;
    E.Info = Info;
    E.Name = QString::fromUtf8(Info->Name);
    E.GUID = QString::fromLatin1(Info->GUID);
    E.Namespace = Namespace;
    E.WSDLEncoding = WSDLEncoding;
    E.Documentation = Doc;
    E.ExtName = ExtName;
    // The index gets the size before push_back, which is the number the new entry is about to
    // have. The two -1 values below mark an empty method chain.
    FByInfo.Insert(TSoapIndex::Address(Info), int(FEntries.size()));
    FEntries.push_back({E, -1, -1});
    return true;
}

// A later call replaces the action, while the flag is merged into the options: 3 (document and
// literal) becomes 7.
bool TInvokableClassRegistry::AddSOAPAction(const TInterfaceInfo *Info, const QString &DefSOAPAction)
{
    TIntf *I = Find(Info);
    if (!I)
        return false;
    I->Entry.SOAPAction = DefSOAPAction;
    I->Entry.InvokeOptions |= ioHasDefaultSOAPAction;
    return true;
}

// Options accumulate and cannot be cleared here: ioDocument followed by ioLiteral gives 3.
bool TInvokableClassRegistry::AddInvokeOptions(const TInterfaceInfo *Info, TIntfInvokeOptions Options)
{
    TIntf *I = Find(Info);
    if (!I)
        return false;
    I->Entry.InvokeOptions |= Options;
    return true;
}

// Stores the views as they are, so the caller must keep their texts alive as long as the registry.
// An unknown interface or a name it already has is refused.
bool TInvokableClassRegistry::AddMethod(const TInterfaceInfo *Info, QStringView InternalName, QStringView ExternalName,
                                        QStringView ReturnName, int XMLOptions)
{
    TIntf *I = Find(Info);
    if (!I)
        return false;
    const size_t Hash = MethodHash(*I, InternalName);
    if (FindMethod(*I, InternalName, Hash) >= 0)
        return false;
    AppendMethod(*I, {InternalName, ExternalName, ReturnName, XMLOptions, -1, -1, -1}, Hash);
    return true;
}

bool TInvokableClassRegistry::AddParam(const TInterfaceInfo *Info, QStringView MethodName,
                                       QStringView InternalParamName, QStringView ExternalParamName,
                                       QStringView Namespace, int XMLOptions)
{
    TIntf *I = Find(Info);
    if (!I)
        return false;
    // Parameters follow their method: the last one is looked at first. A method registered
    // only through its parameters gets an entry of its own.
    int M = I->LastMethod;
    // The hash lookup is needed only when the parameter belongs to a method other than the last
    // one registered. An interface with no methods has M at -1, which must be tested before
    // indexing FMethods.
    if (M < 0 || FMethods[size_t(M)].Name != MethodName) {
        const size_t Hash = MethodHash(*I, MethodName);
        M = FindMethod(*I, MethodName, Hash);
        if (M < 0)
            M = AppendMethod(*I, {MethodName, {}, {}, 0, -1, -1, -1}, Hash);
    }
    return AppendUnlessNamed(FParams, FMethods[size_t(M)].FirstParam,
                             {InternalParamName, ExternalParamName, Namespace, XMLOptions, -1});
}

void TInvokableClassRegistry::RegisterInterface(const TInterfaceInfo *Info, const QString &Namespace,
                                                const QString &WSDLEncoding, const QString &Doc, const QString &ExtName)
{
    bool Accepted;
    {
        // The inner block ends the lock before the log is called. The Add functions do not lock by
        // themselves, and must not: FLock is not recursive, so a second lock on this thread would
        // hang.
        QMutexLocker Lock(&FLock);
        Accepted = AddInterface(Info, Namespace, WSDLEncoding, Doc, ExtName);
    }
    SoapRegistrationLog().Add(TSoapRegistrationKind::Interface, Info->Name, Namespace, Accepted);
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const TInterfaceInfo *Info, const QString &DefSOAPAction)
{
    bool Accepted;
    {
        QMutexLocker Lock(&FLock);
        Accepted = AddSOAPAction(Info, DefSOAPAction);
    }
    SoapRegistrationLog().Add(TSoapRegistrationKind::SOAPAction, Info->Name, DefSOAPAction, Accepted);
}

void TInvokableClassRegistry::RegisterInvokeOptions(const TInterfaceInfo *Info, TIntfInvokeOptions Options)
{
    bool Accepted;
    {
        QMutexLocker Lock(&FLock);
        Accepted = AddInvokeOptions(Info, Options);
    }
    SoapRegistrationLog().Add(TSoapRegistrationKind::InvokeOptions, Info->Name, QString::number(Options), Accepted);
}

void TInvokableClassRegistry::RegisterMethodInfo(const TInterfaceInfo *Info, const QString &InternalName,
                                                 const QString &ExternalName, const QString &ReturnName, int XMLOptions)
{
    bool Accepted;
    {
        QMutexLocker Lock(&FLock);
        Accepted = AddMethod(Info, TSoapTexts::View(InternalName), TSoapTexts::View(ExternalName),
                             TSoapTexts::View(ReturnName), XMLOptions);
        // The stored method only views these strings, so they are held under the same lock, before
        // a reader can reach the method. A refused call stored no views and needs nothing held.
        if (Accepted)
            FTexts.Hold(InternalName, ExternalName, ReturnName);
    }
    SoapRegistrationLog().Add(TSoapRegistrationKind::MethodInfo, Info->Name, InternalName, Accepted);
}

void TInvokableClassRegistry::RegisterParamInfo(const TInterfaceInfo *Info, const QString &MethodName,
                                                const QString &InternalParamName, const QString &ExternalParamName,
                                                const QString &Namespace, int XMLOptions)
{
    bool Accepted;
    {
        QMutexLocker Lock(&FLock);
        Accepted = AddParam(Info, TSoapTexts::View(MethodName), TSoapTexts::View(InternalParamName),
                            TSoapTexts::View(ExternalParamName), TSoapTexts::View(Namespace), XMLOptions);
        // A new method's entry views its name too: held with the parameter it came with.
        if (Accepted)
            FTexts.Hold(MethodName, InternalParamName, ExternalParamName, Namespace);
    }
    SoapRegistrationLog().Add(TSoapRegistrationKind::ParamInfo, Info->Name, InternalParamName, Accepted, MethodName);
}

// Entry is a snapshot that later registrations do not alter. It is left untouched when the result
// is false.
bool TInvokableClassRegistry::GetInterfaceEntry(const TInterfaceInfo *Info, TIntfRegEntry &Entry) const
{
    QMutexLocker Lock(&FLock);
    const TIntf *I = Find(Info);
    if (!I)
        return false;
    Entry = Expand(*I);
    return true;
}

bool TInvokableClassRegistry::GetInterfaceEntry(const QString &GUID, TIntfRegEntry &Entry) const
{
    QMutexLocker Lock(&FLock);
    // Goes through the interfaces in registration order. Only letter case is ignored, so braces
    // and hyphens must match the registered text.
    for (const TIntf &I : FEntries)
        if (I.Entry.GUID.compare(GUID, Qt::CaseInsensitive) == 0) {
            Entry = Expand(I);
            return true;
        }
    return false;
}

// Fills the method name into the interface's action pattern: "urn:x#%operationName%" with "Get"
// gives "urn:x#Get". The name is not checked against the registered methods, and an unknown
// interface gives a null string.
QString TInvokableClassRegistry::GetActionURIOfInfo(const TInterfaceInfo *Info, const QString &MethodName) const
{
    QString Action;
    {
        QMutexLocker Lock(&FLock);
        const TIntf *I = Find(Info);
        if (!I)
            return QString();
        // Taken out under the lock so that the replacement works on a local string and the stored
        // pattern stays intact.
        Action = I->Entry.SOAPAction;
    }
    return Action.replace(QStringLiteral("%operationName%"), MethodName);
}

int TInvokableClassRegistry::InterfaceCount() const
{
    QMutexLocker Lock(&FLock);
    return int(FEntries.size());
}

// Built on the first call, which makes it usable from other units' static initializers whatever
// their order.
TInvokableClassRegistry *InvRegistry()
{
    static TInvokableClassRegistry Registry;
    return &Registry;
}
