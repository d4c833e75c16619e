#include "platform/soap/invokableclassregistry.h"

#include "platform/soap/soapregistrationlog.h"

#include <utility>

const TMethodRegEntry *TIntfRegEntry::Method(const QString &Name) const
{
    for (const TMethodRegEntry &M : Methods)
        if (M.Name == Name)
            return &M;
    return nullptr;
}

const TInvokableClassRegistry::TIntf *TInvokableClassRegistry::Find(const TInterfaceInfo *Info) const
{
    const int Found =
        FByInfo.Find(TSoapIndex::Address(Info), [&](int I) { return FEntries[size_t(I)].Entry.Info == Info; });
    return Found < 0 ? nullptr : &FEntries[size_t(Found)];
}

TInvokableClassRegistry::TIntf *TInvokableClassRegistry::Find(const TInterfaceInfo *Info)
{
    return const_cast<TIntf *>(std::as_const(*this).Find(Info));
}

int TInvokableClassRegistry::FindMethod(const TIntf &Intf, const QString &Name) const
{
    for (int I = Intf.FirstMethod; I >= 0; I = FMethods[size_t(I)].Next)
        if (FMethods[size_t(I)].Name == Name)
            return I;
    return -1;
}

int TInvokableClassRegistry::AddMethod(TIntf &Intf, TMethod Method)
{
    const int Index = int(FMethods.size());
    (Intf.LastMethod < 0 ? Intf.FirstMethod : FMethods[size_t(Intf.LastMethod)].Next) = Index;
    Intf.LastMethod = Index;
    FMethods.push_back(Method);
    return Index;
}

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
        for (int P = Method.FirstParam; P >= 0; P = FParams[size_t(P)].Next) {
            const TParam &Param = FParams[size_t(P)];
            R.Params.append({TSoapTexts::Text(Param.Name), TSoapTexts::Text(Param.ExternalName),
                             TSoapTexts::Text(Param.Namespace), Param.XMLOptions});
        }
    }
    return E;
}

void TInvokableClassRegistry::Reserve(int Methods, int Params)
{
    QMutexLocker Lock(&FLock);
    FMethods.reserve(FMethods.size() + size_t(Methods));
    FParams.reserve(FParams.size() + size_t(Params));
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
            FByInfo.Insert(TSoapIndex::Address(Info), int(FEntries.size()));
            FEntries.push_back({E, -1, -1});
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
        if (TIntf *I = Find(Info)) {
            I->Entry.SOAPAction = DefSOAPAction;
            I->Entry.InvokeOptions |= ioHasDefaultSOAPAction;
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
        if (TIntf *I = Find(Info)) {
            I->Entry.InvokeOptions |= Options;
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
        TIntf *I = Find(Info);
        if (I && FindMethod(*I, InternalName) < 0) {
            AddMethod(*I,
                      {FTexts.Keep(InternalName), FTexts.Keep(ExternalName), FTexts.Keep(ReturnName), XMLOptions, -1,
                       -1, -1});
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
        if (TIntf *I = Find(Info)) {
            // Parameters follow their method: the last one is looked at first. A method
            // registered only through its parameters gets an entry of its own.
            int M = I->LastMethod >= 0 && FMethods[size_t(I->LastMethod)].Name == MethodName
                ? I->LastMethod
                : FindMethod(*I, MethodName);
            if (M < 0)
                M = AddMethod(*I, {FTexts.Keep(MethodName), {}, {}, 0, -1, -1, -1});
            TMethod &Method = FMethods[size_t(M)];
            bool Known = false;
            for (int P = Method.FirstParam; P >= 0 && !Known; P = FParams[size_t(P)].Next)
                Known = FParams[size_t(P)].Name == InternalParamName;
            if (!Known) {
                const int Index = int(FParams.size());
                (Method.LastParam < 0 ? Method.FirstParam : FParams[size_t(Method.LastParam)].Next) = Index;
                Method.LastParam = Index;
                FParams.push_back({FTexts.Keep(InternalParamName), FTexts.Keep(ExternalParamName),
                                   FTexts.Keep(Namespace), XMLOptions, -1});
                Accepted = true;
            }
        }
    }
    SoapRegistrationLog().Add(TSoapRegistrationKind::ParamInfo, Info->Name, InternalParamName, Accepted, MethodName);
}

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
    for (const TIntf &I : FEntries)
        if (I.Entry.GUID.compare(GUID, Qt::CaseInsensitive) == 0) {
            Entry = Expand(I);
            return true;
        }
    return false;
}

QString TInvokableClassRegistry::GetActionURIOfInfo(const TInterfaceInfo *Info, const QString &MethodName) const
{
    QString Action;
    {
        QMutexLocker Lock(&FLock);
        const TIntf *I = Find(Info);
        if (!I)
            return QString();
        Action = I->Entry.SOAPAction;
    }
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
