#pragma once
// Every call made on the two SOAP registries, in order, with the module that made it,
// so that what a module registered (and what was ignored) can be told afterwards.
#include <QList>
#include <QString>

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
    QString Name;    // registered name, method, parameter or property
    bool Accepted;   // false when the registry ignored it as a repeat
};

class TSoapRegistrationLog {
public:
    void Add(TSoapRegistrationKind Kind, const QString &Subject, const QString &Name, bool Accepted);
    QList<TSoapRegistration> Entries() const;
    QList<TSoapRegistration> Entries(const QString &Module) const;
    // Accepted registrations of a module, of one kind.
    int Count(const QString &Module, TSoapRegistrationKind Kind) const;
    int Count(const QString &Module) const;

    QString CurrentModule() const { return FModule; }
    void SetCurrentModule(const QString &Module) { FModule = Module; }

private:
    QList<TSoapRegistration> FEntries;
    QString FModule;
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
