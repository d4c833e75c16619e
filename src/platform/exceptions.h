#pragma once
// The exception family the system's code raises and catches. Every failure is one of
// these; Qt never sees them (the handler guard in ui/ turns them into the
// application's exception handler call).
#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : Message(std::move(message)), utf8_(Message.toUtf8()) {}
    const char *what() const noexcept override { return utf8_.constData(); }
    virtual QString ClassName() const { return QStringLiteral("Exception"); }
    QString Message;

private:
    QByteArray utf8_;
};

// The silent abort: ends an operation without any message.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
    QString ClassName() const override { return QStringLiteral("EAbort"); }
};

class EDatabaseError : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EDatabaseError"); }
};

class EInOutError : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EInOutError"); }
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EConvertError"); }
};

// Raises the silent abort (the platform's Abort procedure).
[[noreturn]] inline void Abort()
{
    throw EAbort();
}
