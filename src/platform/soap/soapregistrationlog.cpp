#include "platform/soap/soapregistrationlog.h"

#include "platform/data/sqlmemory.h"

#include <QMutex>

namespace {
QMutex LogLock;
}

void TSoapRegistrationLog::Add(TSoapRegistrationKind Kind, const char *Subject, const QString &Name, bool Accepted,
                               const QString &Owner)
{
    QMutexLocker Lock(&LogLock);
    FEntries.push_back({Subject, Name, Owner, FModule, Kind, Accepted});
}

void TSoapRegistrationLog::Reserve(int Count)
{
    QMutexLocker Lock(&LogLock);
    const size_t Needed = FEntries.size() + size_t(Count);
    if (Needed > FEntries.capacity())
        FEntries.reserve(Needed);
    // Filled to the end by the registrations that follow: mapped in one call.
    sqlmemory::Prefault(FEntries.data() + FEntries.size(), (FEntries.capacity() - FEntries.size()) * sizeof(TRecord));
}

int TSoapRegistrationLog::ModuleIndex(const QString &Module) const
{
    return int(FModules.indexOf(Module));
}

quint16 TSoapRegistrationLog::ModuleNumber(const QString &Module)
{
    QMutexLocker Lock(&LogLock);
    int I = ModuleIndex(Module);
    if (I < 0) {
        I = int(FModules.size());
        FModules.append(Module);
    }
    return quint16(I);
}

QString TSoapRegistrationLog::ModuleName(quint16 Number) const
{
    QMutexLocker Lock(&LogLock);
    return FModules[Number];
}

void TSoapRegistrationLog::SetCurrentModule(const QString &Module)
{
    const quint16 Number = ModuleNumber(Module);
    QMutexLocker Lock(&LogLock);
    FModule = Number;
}

TSoapRegistration TSoapRegistrationLog::Expand(const TRecord &R) const
{
    QString Name = R.Kind == TSoapRegistrationKind::ParamInfo ? R.Owner + QLatin1Char('.') + R.Name : R.Name;
    return {FModules[R.Module], R.Kind, QString::fromUtf8(R.Subject), Name, R.Accepted};
}

QList<TSoapRegistration> TSoapRegistrationLog::Entries() const
{
    QMutexLocker Lock(&LogLock);
    QList<TSoapRegistration> Result;
    Result.reserve(qsizetype(FEntries.size()));
    for (const TRecord &R : FEntries)
        Result.append(Expand(R));
    return Result;
}

QList<TSoapRegistration> TSoapRegistrationLog::Entries(const QString &Module) const
{
    QMutexLocker Lock(&LogLock);
    QList<TSoapRegistration> Result;
    const int M = ModuleIndex(Module);
    for (const TRecord &R : FEntries)
        if (R.Module == M)
            Result.append(Expand(R));
    return Result;
}

int TSoapRegistrationLog::Count(const QString &Module, TSoapRegistrationKind Kind) const
{
    QMutexLocker Lock(&LogLock);
    const int M = ModuleIndex(Module);
    int N = 0;
    for (const TRecord &R : FEntries)
        N += R.Accepted && R.Kind == Kind && R.Module == M;
    return N;
}

int TSoapRegistrationLog::Count(const QString &Module) const
{
    QMutexLocker Lock(&LogLock);
    const int M = ModuleIndex(Module);
    int N = 0;
    for (const TRecord &R : FEntries)
        N += R.Accepted && R.Module == M;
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
