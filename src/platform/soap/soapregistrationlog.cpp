/*
 * Records registration calls in order, each stamped with the module current at that moment, and
 * answers listings and counts from them. Module names are stored once and referred to by number, 0
 * being the unnamed module in force until another is set. Records hold views of their texts;
 * strings are made only when a listing is asked for.
 */
#include "platform/soap/soapregistrationlog.h"

#include "platform/data/sqlmemory.h"

void TSoapRegistrationLog::Add(TSoapRegistrationKind Kind, const char *Subject, const QString &Name, bool Accepted,
                               const QString &Owner)
{
    QMutexLocker Lock(&FLock);
    Append(Kind, Subject, FTexts.Keep(Name), Accepted, FTexts.Keep(Owner));
}

void TSoapRegistrationLog::Reserve(int Count)
{
    QMutexLocker Lock(&FLock);
    const size_t Needed = FEntries.size() + size_t(Count);
    if (Needed > FEntries.capacity())
        FEntries.reserve(Needed);
    // Filled to the end by the registrations that follow: mapped in one call.
    sqlmemory::Prefault(FEntries.data() + FEntries.size(), (FEntries.capacity() - FEntries.size()) * sizeof(TRecord));
}

// Needs FLock held. An unknown module gives -1, which no record carries, so its listings come out
// empty and its counts 0.
int TSoapRegistrationLog::ModuleIndex(const QString &Module) const
{
    return int(FModules.indexOf(Module));
}

quint16 TSoapRegistrationLog::ModuleNumber(const QString &Module)
{
    QMutexLocker Lock(&FLock);
    int I = ModuleIndex(Module);
    if (I < 0) {
        I = int(FModules.size());
        // Modules are only appended, so a number handed out keeps its meaning.
        FModules.append(Module);
    }
    return quint16(I);
}

// Number must come from this log; it is not checked against the list.
QString TSoapRegistrationLog::ModuleName(quint16 Number) const
{
    QMutexLocker Lock(&FLock);
    return FModules[Number];
}

void TSoapRegistrationLog::SetCurrentModule(const QString &Module)
{
    // ModuleNumber locks FLock itself and the mutex is not recursive, so it has to finish before
    // the lock below.
    const quint16 Number = ModuleNumber(Module);
    QMutexLocker Lock(&FLock);
    FModule = Number;
}

// Needs FLock held. A parameter "A" of method "Add" becomes "Add.A".
TSoapRegistration TSoapRegistrationLog::Expand(const TRecord &R) const
{
    const QString Name = R.Kind == TSoapRegistrationKind::ParamInfo
        ? TSoapTexts::Text(R.Owner) + QLatin1Char('.') + TSoapTexts::Text(R.Name)
        : TSoapTexts::Text(R.Name);
    return {FModules[R.Module], R.Kind, QString::fromUtf8(R.Subject), Name, R.Accepted};
}

QList<TSoapRegistration> TSoapRegistrationLog::Entries() const
{
    QMutexLocker Lock(&FLock);
    QList<TSoapRegistration> Result;
    Result.reserve(qsizetype(FEntries.size()));
    for (const TRecord &R : FEntries)
        Result.append(Expand(R));
    return Result;
}

QList<TSoapRegistration> TSoapRegistrationLog::Entries(const QString &Module) const
{
    QMutexLocker Lock(&FLock);
    QList<TSoapRegistration> Result;
    const int M = ModuleIndex(Module);
    for (const TRecord &R : FEntries)
        if (R.Module == M)
            Result.append(Expand(R));
    return Result;
}

// Refused repeats are left out here, though Entries lists them.
int TSoapRegistrationLog::Count(const QString &Module, TSoapRegistrationKind Kind) const
{
    QMutexLocker Lock(&FLock);
    const int M = ModuleIndex(Module);
    int N = 0;
    for (const TRecord &R : FEntries)
        N += R.Accepted && R.Kind == Kind && R.Module == M;
    return N;
}

int TSoapRegistrationLog::Count(const QString &Module) const
{
    QMutexLocker Lock(&FLock);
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

// Scopes nest: when "b" ends inside "a", registrations count as "a" again. The current module is
// shared by all threads.
TSoapModuleScope::TSoapModuleScope(const QString &Module) : FPrevious(SoapRegistrationLog().CurrentModule())
{
    SoapRegistrationLog().SetCurrentModule(Module);
}

TSoapModuleScope::~TSoapModuleScope()
{
    SoapRegistrationLog().SetCurrentModule(FPrevious);
}
