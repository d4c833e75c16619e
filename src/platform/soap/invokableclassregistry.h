#pragma once
// The invokable-interface registry: what the runtime needs to call an interface's
// operations (namespace, SOAP action, message style, return names, parameter
// namespaces). Nothing here sends a message.
#include "platform/soap/remotable.h"
#include "platform/soap/soapindex.h"

#include <QMutex>

struct TSoapRegStep;

enum TIntfInvokeOption : quint8 {
    ioDefault = 0,
    ioDocument = 1,
    ioLiteral = 2,
    ioHasDefaultSOAPAction = 4
};
using TIntfInvokeOptions = quint8;

struct TParamRegEntry {
    QString Name;
    QString ExternalName;
    QString Namespace; // attribute text
    int XMLOptions;
};
Q_DECLARE_TYPEINFO(TParamRegEntry, Q_RELOCATABLE_TYPE);

struct TMethodRegEntry {
    QString Name;
    QString ExternalName;
    QString ReturnName; // attribute text
    int XMLOptions;
    QList<TParamRegEntry> Params;
};
Q_DECLARE_TYPEINFO(TMethodRegEntry, Q_RELOCATABLE_TYPE);

struct TIntfRegEntry {
    const TInterfaceInfo *Info;
    QString Name;
    QString GUID;
    QString Namespace;
    QString WSDLEncoding;
    QString Documentation;
    QString ExtName;
    QString SOAPAction;
    TIntfInvokeOptions InvokeOptions = 0;
    QList<TMethodRegEntry> Methods;
    const TMethodRegEntry *Method(const QString &Name) const;
};

class TInvokableClassRegistry {
public:
    void RegisterInterface(const TInterfaceInfo *Info, const QString &Namespace = QString(),
                           const QString &WSDLEncoding = QString(), const QString &Doc = QString(),
                           const QString &ExtName = QString());
    void RegisterDefaultSOAPAction(const TInterfaceInfo *Info, const QString &DefSOAPAction);
    void RegisterInvokeOptions(const TInterfaceInfo *Info, TIntfInvokeOptions Options);
    void RegisterMethodInfo(const TInterfaceInfo *Info, const QString &InternalName, const QString &ExternalName,
                            const QString &ReturnName, int XMLOptions = 0);
    void RegisterParamInfo(const TInterfaceInfo *Info, const QString &MethodName, const QString &InternalParamName,
                           const QString &ExternalParamName, const QString &Namespace, int XMLOptions = 0);

    // The registration of an interface type, or of the first interface with that GUID.
    bool GetInterfaceEntry(const TInterfaceInfo *Info, TIntfRegEntry &Entry) const;
    bool GetInterfaceEntry(const QString &GUID, TIntfRegEntry &Entry) const;
    // The SOAP action of one operation.
    QString GetActionURIOfInfo(const TInterfaceInfo *Info, const QString &MethodName) const;
    int InterfaceCount() const;

    // Room for Methods more methods and Params more parameters.
    void Reserve(int Methods, int Params);

private:
    // The interfaces' operations and parameters in two lists, each chained per owner, so a
    // registration appends to a list made large enough once instead of growing one per owner.
    struct TParam {
        QStringView Name;
        QStringView ExternalName;
        QStringView Namespace;
        int XMLOptions;
        int Next; // the method's next parameter, or -1
    };
    struct TMethod {
        QStringView Name;
        QStringView ExternalName;
        QStringView ReturnName;
        int XMLOptions;
        int FirstParam;
        int Next;  // the interface's next method, or -1
        int Owner; // the interface's number
    };
    struct TIntf {
        TIntfRegEntry Entry; // without its methods
        int FirstMethod, LastMethod;
    };

    mutable QMutex FLock;
    std::vector<TIntf> FEntries;
    std::vector<TMethod> FMethods;
    std::vector<TParam> FParams;
    TSoapIndex FByInfo;
    TSoapIndex FByMethod; // interface and method name -> method
    TSoapTexts FTexts;

    TIntf *Find(const TInterfaceInfo *Info);
    const TIntf *Find(const TInterfaceInfo *Info) const;
    size_t MethodHash(const TIntf &Intf, QStringView Name) const;
    int FindMethod(const TIntf &Intf, QStringView Name, size_t Hash) const;
    int AppendMethod(TIntf &Intf, TMethod Method, size_t Hash);
    TIntfRegEntry Expand(const TIntf &Intf) const;
    // The registrations themselves, under FLock; viewed texts must outlive the registry.
    bool AddInterface(const TInterfaceInfo *Info, const QString &Namespace, const QString &WSDLEncoding,
                      const QString &Doc, const QString &ExtName);
    bool AddSOAPAction(const TInterfaceInfo *Info, const QString &DefSOAPAction);
    bool AddInvokeOptions(const TInterfaceInfo *Info, TIntfInvokeOptions Options);
    bool AddMethod(const TInterfaceInfo *Info, QStringView InternalName, QStringView ExternalName,
                   QStringView ReturnName, int XMLOptions);
    bool AddParam(const TInterfaceInfo *Info, QStringView MethodName, QStringView InternalParamName,
                  QStringView ExternalParamName, QStringView Namespace, int XMLOptions);
    friend void RunSoapRegistration(const TSoapRegStep *Steps, int Count);
};

TInvokableClassRegistry *InvRegistry();
