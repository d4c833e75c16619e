#pragma once
// Every call made on the two SOAP registries, in order, with the module that made it,
// so that what a module registered (and what was ignored) can be told afterwards.
#include "platform/soap/soapindex.h"

#include <QList>
#include <QMutex>
#include <QString>

#include <vector>

struct TSoapRegStep;

enum class TSoapRegistrationKind : quint8 {
    Interface,        // RegisterInterface
    SOAPAction,       // RegisterDefaultSOAPAction
    InvokeOptions,    // RegisterInvokeOptions
    MethodInfo,       // RegisterMethodInfo
    ParamInfo,        // RegisterParamInfo
    XSInfo,           // RegisterXSInfo (arrays and enumerations)
    XSClass,          // RegisterXSClass
    ExternalPropName, // RegisterExternalPropName
};

struct TSoapRegistration {
    QString Module;
    TSoapRegistrationKind Kind;
    QString Subject; // type or interface name
    QString Name;    // registered name, method, "method.parameter" or property
    bool Accepted;   // false when the registry ignored it as a repeat
};

class TSoapRegistrationLog {
public:
    // Subject is the type information's own name (static text, kept as a pointer). A
    // parameter's entry gives its method as Owner, so no joined text is built at load.
    void Add(TSoapRegistrationKind Kind, const char *Subject, const QString &Name, bool Accepted,
             const QString &Owner = QString());
    // Room for Count more entries.
    void Reserve(int Count);
    QList<TSoapRegistration> Entries() const;
    QList<TSoapRegistration> Entries(const QString &Module) const;
    // Accepted registrations of a module, of one kind.
    int Count(const QString &Module, TSoapRegistrationKind Kind) const;
    int Count(const QString &Module) const;

    QString CurrentModule() const { return FModules[FModule]; }
    void SetCurrentModule(const QString &Module);
    // Modules by number, as the registries keep them beside their entries.
    quint16 CurrentModuleNumber() const { return FModule; }
    quint16 ModuleNumber(const QString &Module);
    QString ModuleName(quint16 Number) const;

private:
    // A record's texts are views (FTexts), mostly of the registries' own.
    struct TRecord {
        const char *Subject;
        QStringView Name;
        QStringView Owner;
        quint16 Module; // index into FModules
        TSoapRegistrationKind Kind;
        bool Accepted;
    };
    mutable QMutex FLock;
    std::vector<TRecord> FEntries;
    QList<QString> FModules{QString()};
    quint16 FModule = 0;
    TSoapTexts FTexts;

    int ModuleIndex(const QString &Module) const;
    // Under FLock.
    void Append(TSoapRegistrationKind Kind, const char *Subject, QStringView Name, bool Accepted, QStringView Owner)
    {
        FEntries.push_back({Subject, Name, Owner, FModule, Kind, Accepted});
    }
    friend void RunSoapRegistration(const TSoapRegStep *Steps, int Count);
    TSoapRegistration Expand(const TRecord &R) const;
};

TSoapRegistrationLog &SoapRegistrationLog();

// Marks the registrations made while it lives as the named module's.
class TSoapModuleScope {
public:
    explicit TSoapModuleScope(const QString &Module);
    ~TSoapModuleScope();
    TSoapModuleScope(const TSoapModuleScope &) = delete;
    TSoapModuleScope &operator=(const TSoapModuleScope &) = delete;

private:
    QString FPrevious;
};
