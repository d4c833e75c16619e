#include "platform/soap/invokableclassregistry.h"

#include "platform/soap/soapregistrationlog.h"

const TMethodRegEntry *TIntfRegEntry::Method(const QString &Name) const
{
    for (const TMethodRegEntry &M : Methods)
        if (M.Name == Name)
            return &M;
    return nullptr;
}

TIntfRegEntry *TInvokableClassRegistry::Find(const TInterfaceInfo *Info)
{
    const auto It = FByInfo.constFind(Info);
    return It == FByInfo.constEnd() ? nullptr : &FEntries[*It];
}

void TInvokableClassRegistry::RegisterInterface(const TInterfaceInfo *Info, const QString &Namespace,
                                                const QString &WSDLEncoding, const QString &Doc, const QString &ExtName)
{
    bool Accepted = false;
    {
        QMutexLocker Lock(&FLock);
        if (!Find(Info)) {
            TIntfRegEntry E;
            E.Info = Info;
            E.Name = QString::fromUtf8(Info->Name);
            E.GUID = QString::fromLatin1(Info->GUID);
            E.Namespace = Namespace;
            E.WSDLEncoding = WSDLEncoding;
            E.Documentation = Doc;
            E.ExtName = ExtName;
            FByInfo.insert(Info, int(FEntries.size()));
            FEntries.append(E);
            Accepted = true;
        }
    }
    SoapRegistrationLog().Add(TSoapRegistrationKind::Interface, Info->Name, Namespace, Accepted);
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const TInterfaceInfo *Info, const QString &DefSOAPAction)
{
    bool Accepted = false;
    {
        QMutexLocker Lock(&FLock);
        if (TIntfRegEntry *E = Find(Info)) {
            E->SOAPAction = DefSOAPAction;
            E->InvokeOptions |= ioHasDefaultSOAPAction;
            Accepted = true;
        }
    }
    SoapRegistrationLog().Add(TSoapRegistrationKind::SOAPAction, Info->Name, DefSOAPAction, Accepted);
}

void TInvokableClassRegistry::RegisterInvokeOptions(const TInterfaceInfo *Info, TIntfInvokeOptions Options)
{
    bool Accepted = false;
    {
        QMutexLocker Lock(&FLock);
        if (TIntfRegEntry *E = Find(Info)) {
            E->InvokeOptions |= Options;
            Accepted = true;
        }
    }
    SoapRegistrationLog().Add(TSoapRegistrationKind::InvokeOptions, Info->Name, QString::number(Options), Accepted);
}

void TInvokableClassRegistry::RegisterMethodInfo(const TInterfaceInfo *Info, const QString &InternalName,
                                                 const QString &ExternalName, const QString &ReturnName, int XMLOptions)
{
    bool Accepted = false;
    {
        QMutexLocker Lock(&FLock);
        TIntfRegEntry *E = Find(Info);
        if (E && !E->Method(InternalName)) {
            E->Methods.append({InternalName, ExternalName, ReturnName, XMLOptions, {}});
            Accepted = true;
        }
    }
    SoapRegistrationLog().Add(TSoapRegistrationKind::MethodInfo, Info->Name, InternalName, Accepted);
}

void TInvokableClassRegistry::RegisterParamInfo(const TInterfaceInfo *Info, const QString &MethodName,
                                                const QString &InternalParamName, const QString &ExternalParamName,
                                                const QString &Namespace, int XMLOptions)
{
    bool Accepted = false;
    {
        QMutexLocker Lock(&FLock);
        TIntfRegEntry *E = Find(Info);
        if (E) {
            // Parameters follow their method: the last one is looked at first. A method
            // registered only through its parameters gets an entry of its own.
            TMethodRegEntry *M = !E->Methods.isEmpty() && E->Methods.last().Name == MethodName
                ? &E->Methods.last()
                : const_cast<TMethodRegEntry *>(E->Method(MethodName));
            if (!M) {
                E->Methods.append({MethodName, QString(), QString(), 0, {}});
                M = &E->Methods.last();
            }
            bool Known = false;
            for (const TParamRegEntry &P : M->Params)
                Known = Known || P.Name == InternalParamName;
            if (!Known) {
                M->Params.append({InternalParamName, ExternalParamName, Namespace, XMLOptions});
                Accepted = true;
            }
        }
    }
    SoapRegistrationLog().Add(TSoapRegistrationKind::ParamInfo, Info->Name, InternalParamName, Accepted, MethodName);
}

bool TInvokableClassRegistry::GetInterfaceEntry(const TInterfaceInfo *Info, TIntfRegEntry &Entry) const
{
    QMutexLocker Lock(&FLock);
    const auto It = FByInfo.constFind(Info);
    if (It == FByInfo.constEnd())
        return false;
    Entry = FEntries[*It];
    return true;
}

bool TInvokableClassRegistry::GetInterfaceEntry(const QString &GUID, TIntfRegEntry &Entry) const
{
    QMutexLocker Lock(&FLock);
    for (const TIntfRegEntry &E : FEntries)
        if (E.GUID.compare(GUID, Qt::CaseInsensitive) == 0) {
            Entry = E;
            return true;
        }
    return false;
}

QString TInvokableClassRegistry::GetActionURIOfInfo(const TInterfaceInfo *Info, const QString &MethodName) const
{
    TIntfRegEntry E;
    if (!GetInterfaceEntry(Info, E))
        return QString();
    QString Action = E.SOAPAction;
    return Action.replace(QStringLiteral("%operationName%"), MethodName);
}

int TInvokableClassRegistry::InterfaceCount() const
{
    QMutexLocker Lock(&FLock);
    return int(FEntries.size());
}

TInvokableClassRegistry *InvRegistry()
{
    static TInvokableClassRegistry Registry;
    return &Registry;
}
