#include "platform/soap/soapregistrationlog.h"

#include <QMutex>

namespace {
QMutex LogLock;
}

void TSoapRegistrationLog::Add(TSoapRegistrationKind Kind, const QString &Subject, const QString &Name, bool Accepted)
{
    QMutexLocker Lock(&LogLock);
    FEntries.append({FModule, Kind, Subject, Name, Accepted});
}

QList<TSoapRegistration> TSoapRegistrationLog::Entries() const
{
    QMutexLocker Lock(&LogLock);
    return FEntries;
}

QList<TSoapRegistration> TSoapRegistrationLog::Entries(const QString &Module) const
{
    QMutexLocker Lock(&LogLock);
    QList<TSoapRegistration> Result;
    for (const TSoapRegistration &E : FEntries)
        if (E.Module == Module)
            Result.append(E);
    return Result;
}

int TSoapRegistrationLog::Count(const QString &Module, TSoapRegistrationKind Kind) const
{
    QMutexLocker Lock(&LogLock);
    int N = 0;
    for (const TSoapRegistration &E : FEntries)
        N += E.Accepted && E.Kind == Kind && E.Module == Module;
    return N;
}

int TSoapRegistrationLog::Count(const QString &Module) const
{
    QMutexLocker Lock(&LogLock);
    int N = 0;
    for (const TSoapRegistration &E : FEntries)
        N += E.Accepted && E.Module == Module;
    return N;
}

TSoapRegistrationLog &SoapRegistrationLog()
{
    static TSoapRegistrationLog Log;
    return Log;
}

TSoapModuleScope::TSoapModuleScope(const QString &Module) : FPrevious(SoapRegistrationLog().CurrentModule())
{
    SoapRegistrationLog().SetCurrentModule(Module);
}

TSoapModuleScope::~TSoapModuleScope()
{
    SoapRegistrationLog().SetCurrentModule(FPrevious);
}
