#pragma once
// Named statement parameters and connection-parameter lists of records.
#include "sqlconnection.h"
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class TField;

enum TParamType {
    ptUnknown,
    ptInput,
    ptOutput,
    ptInputOutput,
    ptResult
};

class TParam {
public:
    TParam() = default;
    TParam(const QString &name, TFieldType type = ftUnknown, TParamType paramType = ptInput)
        : name_(name), dataType_(type), paramType_(paramType)
    {}

    const QString &Name() const { return name_; }
    void SetName(const QString &name) { name_ = name; }
    TFieldType DataType() const { return dataType_; }
    // Changing the type converts the value held.
    void SetDataType(TFieldType type);
    TParamType ParamType() const { return paramType_; }
    void SetParamType(TParamType t) { paramType_ = t; }

    // Setting a value through a typed setter also sets the data type.
    QString AsString() const;
    void SetAsString(const QString &v);
    int AsInteger() const;
    void SetAsInteger(qint64 v);
    double AsFloat() const;
    void SetAsFloat(double v);
    double AsCurrency() const { return AsFloat(); }
    void SetAsCurrency(double v);
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime &v);
    void SetAsDate(const QDateTime &v);
    bool AsBoolean() const;
    void SetAsBoolean(bool v);
    QByteArray AsBlob() const;
    void SetAsBlob(const QByteArray &v);
    // The value kept in its own type; without a data type the value's kind gives one.
    const QVariant &Value() const { return value_; }
    void SetValue(const QVariant &v);
    QVariant AsVariant() const { return value_; }
    void SetAsVariant(const QVariant &v) { SetValue(v); }

    // Null, keeping the data type (a cleared parameter binds NULL).
    void Clear()
    {
        value_ = QVariant();
        bound_ = dataType_ != ftUnknown;
    }
    bool IsNull() const { return value_.isNull(); }
    // True once a value or a type was given: an unbound parameter cannot be sent.
    bool Bound() const { return bound_; }

    // Value and type of a field (master-detail, update statements).
    void AssignField(const TField *field);
    void Assign(const TParam &other);

private:
    QString name_;
    TFieldType dataType_ = ftUnknown;
    TParamType paramType_ = ptInput;
    QVariant value_;
    bool bound_ = false;
};

class TParams {
public:
    TParams() = default;
    TParams(const TParams &other) { Assign(other); }
    TParams &operator=(const TParams &other)
    {
        Assign(other);
        return *this;
    }

    int Count() const { return int(items_.size()); }
    TParam *Items(int index) const;
    TParam *operator[](int index) const { return Items(index); }
    // Without regard to case; ParamByName raises EDatabaseError when there is none.
    TParam *FindParam(const QString &name) const;
    TParam *ParamByName(const QString &name) const;
    TParam *CreateParam(TFieldType type, const QString &name, TParamType paramType = ptInput);
    void Clear() { items_.clear(); }
    void Assign(const TParams &other);
    // Takes the values of same-named parameters of other (names without regard to case).
    void AssignValues(const TParams &other);
    // The parameter names of the statement, in order, each once (SqlParamNames).
    void ParseSQL(const QString &sql);

    // What the connection receives. Raises EDatabaseError for an unbound parameter.
    QVector<SqlParam> ToSqlParams(const QString &owner = QString()) const;

    // Component name used in messages.
    QString OwnerName;

private:
    std::vector<std::unique_ptr<TParam>> items_;
};
